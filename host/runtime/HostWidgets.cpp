// The host widgets' template fields and their registration by type name (HostWidgets.h).
#include "host/runtime/HostWidgets.h"

#include <utility>

#include "host/motion/AnimationPlayer.h"
#include "host/runtime/WindowFit.h"
#include "host/scene/ClipRect.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/GroupOpacity.h"
#include "host/widgets/ButtonWidget.h"
#include "host/widgets/HorizontalScrollView.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "host/widgets/ToggleWidget.h"
#include "host/widgets/VerticalList.h"
#include "host/widgets/VerticalScrollView.h"

namespace host {

// Fills widgets from template fields and registers each widget class under its type name with the
// reader that does so. Public members are read in place; state behind accessors goes through a
// local that starts from the widget's current value and is then handed to the setter, so whatever
// the reader leaves untouched is written back unchanged. The image, text and button readers are
// also callable from outside, so derived widgets can read the base fields first and then their
// own.
void ReadImageFields(ImageWidget& w, FieldReader& r) {
    std::string sprite;
    r.Read("sprite", sprite);
    // An empty name never reaches the setter, so a template can replace the sprite the widget
    // already has but not clear it this way.
    if (!sprite.empty()) w.SetSpriteName(std::move(sprite));
    Color color = w.GetColor();
    r.Read("color", color);
    w.SetColor(color);
    r.Read("raycastTarget", w.raycastTarget);
    r.Read("filled", w.filled);
    r.Read("fillAmount", w.fillAmount);
}

void ReadTextFields(TextWidget& w, FieldReader& r) {
    // The text starts from the widget's own and is always set, so an empty text can be applied;
    // the font starts empty and is set only when a name was read.
    std::string text = w.Text(), font;
    r.Read("text", text);
    w.SetText(std::move(text));
    r.Read("font", font);
    if (!font.empty()) w.SetFontName(std::move(font));
    float size = w.FontSize();
    r.Read("fontSize", size);
    w.SetFontSize(size);
    Color color = w.GetColor();
    r.Read("color", color);
    w.SetColor(color);
    using A = TextAlignment;
    // Only these nine spellings are mapped; a new TextAlignment value needs its row here before
    // templates can name it.
    r.ReadEnum("alignment", w.alignment,
               {{"UpperLeft", A::UpperLeft},
                {"UpperCenter", A::UpperCenter},
                {"UpperRight", A::UpperRight},
                {"MiddleLeft", A::MiddleLeft},
                {"MiddleCenter", A::MiddleCenter},
                {"MiddleRight", A::MiddleRight},
                {"LowerLeft", A::LowerLeft},
                {"LowerCenter", A::LowerCenter},
                {"LowerRight", A::LowerRight}});
    r.Read("lineSpacing", w.lineSpacing);
    r.Read("wrap", w.wrap);
    r.Read("raycastTarget", w.raycastTarget);
}

void ReadButtonFields(ButtonWidget& w, FieldReader& r) {
    r.Read("interactable", w.interactable);
    r.ReadComponent("targetGraphic", w.targetGraphic);
    r.Read("normalColor", w.normalColor);
    r.Read("pressedColor", w.pressedColor);
    r.Read("disabledColor", w.disabledColor);
}

namespace {
// Takes the ScrollView base, so one reader serves both directions; the content is a reference to a
// node, not a value.
void ReadScrollFields(ScrollView& v, FieldReader& r) {
    r.ReadNode("content", v.content);
}
// Either direction's view, read as the scroll view it is.
template <class View>
void ReadScrollView(View& v, FieldReader& r) {
    ReadScrollFields(v, r);
}
}  // namespace

void RegisterHostWidgets(ComponentRegistry& registry) {
    registry.Register<ImageWidget>("ImageWidget", ReadImageFields);
    registry.Register<TextWidget>("TextWidget", ReadTextFields);
    registry.Register<ButtonWidget>("ButtonWidget", ReadButtonFields);
    registry.Register<ToggleWidget>("ToggleWidget", [](ToggleWidget& w, FieldReader& r) {
        // A toggle is a button too: its base fields come from the shared reader, so a field added
        // there reaches toggles without a change here.
        ReadButtonFields(w, r);
        bool on = w.IsOn();
        r.Read("isOn", on);
        w.SetIsOn(on, false);
        r.ReadNode("checkmark", w.checkmark);
    });
    registry.Register<GroupOpacity>("GroupOpacity", [](GroupOpacity& g, FieldReader& r) {
        float alpha = g.Alpha();
        r.Read("alpha", alpha);
        g.SetAlpha(alpha);
        r.Read("blocksRaycasts", g.blocksRaycasts);
    });
    // ReadScrollView is a template; its View is deduced from the callback type that Register
    // expects for this class.
    registry.Register<HorizontalScrollView>("HorizontalScrollView", ReadScrollView);
    registry.Register<VerticalScrollView>("VerticalScrollView", ReadScrollView);
    registry.Register<ClipRect>("ClipRect");
    registry.Register<LayoutSize>("LayoutSize", [](LayoutSize& e, FieldReader& r) {
        r.Read("preferredWidth", e.preferredWidth);
        r.Read("preferredHeight", e.preferredHeight);
    });
    registry.Register<FitToText>(
        "FitToText", [](FitToText& f, FieldReader& r) { r.Read("padding", f.padding); });
    registry.Register<VerticalList>("VerticalList", [](VerticalList& l, FieldReader& r) {
        r.Read("spacing", l.spacing);
        r.Read("paddingLeft", l.paddingLeft);
        r.Read("paddingRight", l.paddingRight);
        r.Read("paddingTop", l.paddingTop);
        r.Read("paddingBottom", l.paddingBottom);
        r.Read("stretchWidth", l.stretchWidth);
    });
    // Needs no reader: WindowFill takes its base size from the node's size delta the first time it
    // fits.
    registry.Register<WindowFill>("WindowFill");
    registry.Register<AnimationPlayer>("AnimationPlayer", [](AnimationPlayer& p, FieldReader& r) {
        r.Read("playOnEnable", p.playOnEnable);
    });
}

}  // namespace host
