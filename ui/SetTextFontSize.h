// SetTextFontSize: a text's size, and optionally its font, by device language.
#pragma once

#include "host/scene/Component.h"
#include "persistence/EAppLanguage.h"

namespace host {
class TextWidget;
}
class UIText;

// Adapts a text's size (and optionally its font) to the device language.
class SetTextFontSize : public host::Component {
  public:
    // Template fields ("uitext" and "text" are node references to the text widgets).
    ::UIText* uitext = nullptr;
    host::TextWidget* text = nullptr;
    int ChineseFontSize = 0;
    int EnglishFontSize = 0;
    bool IsSetFont = false;
    bool IsSetFontSize = true;
    EAppLanguage CurrentLanguage = EAppLanguage::English;

    void ChangeLanguage();
    void SetFontSize();
    void SetFont();

  protected:
    void OnCreated() override;
};
