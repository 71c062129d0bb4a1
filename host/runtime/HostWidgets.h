// RegisterHostWidgets: the host's widgets made known to templates, and their field readers.
#pragma once

namespace host {

class ButtonWidget;
class ComponentRegistry;
class FieldReader;
class ImageWidget;
class TextWidget;

// Makes the host's widgets and the animation player known to templates by type name:
// ImageWidget, TextWidget, ButtonWidget, ToggleWidget, GroupOpacity, HorizontalScrollView,
// VerticalScrollView, ClipRect, LayoutSize, VerticalList, WindowFill, AnimationPlayer. Their fields
// are in docs/widgets.md.
void RegisterHostWidgets(ComponentRegistry& registry);

// The field readers, for the game's own widgets derived from these.
void ReadImageFields(ImageWidget& widget, FieldReader& reader);
void ReadTextFields(TextWidget& widget, FieldReader& reader);
void ReadButtonFields(ButtonWidget& widget, FieldReader& reader);

}  // namespace host
