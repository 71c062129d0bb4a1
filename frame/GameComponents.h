// RegisterGameComponents: the game's own components made known to templates.
#pragma once

namespace host {
class ComponentRegistry;
}

// Makes the game's own template components known by type name, whichever folder they live in:
// the UI's widgets (UIButton, UIText, LocalizationLanguage, SetTextFontSize, Gradient, the page
// view, the text outline), the board's cells and pieces and the effects. Part of the scene's
// composition: RegisterComponentTypes (frame/Main.h) calls it.
void RegisterGameComponents(host::ComponentRegistry& registry);
