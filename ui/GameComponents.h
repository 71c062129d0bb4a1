#pragma once

namespace host {
class ComponentRegistry;
}

// Makes the game's own template components known by type name: UIButton, UIText,
// LocalizationLanguage, SetTextFontSize, Gradient and the text outline.
void RegisterGameComponents(host::ComponentRegistry& registry);
