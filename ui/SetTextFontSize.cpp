// Setting a text's size and font for the device language (SetTextFontSize.h).
#include "ui/SetTextFontSize.h"

#include "board/CommonFunction.h"
#include "host/widgets/TextWidget.h"
#include "persistence/PlayerData.h"
#include "ui/UIText.h"

// Fits up to two text widgets to the device language when the component is created. If that
// language equals CurrentLanguage, the template's own size and font stay.
void SetTextFontSize::OnCreated() {
    if (CurrentLanguage != DeviceLanguage()) ChangeLanguage();
}

void SetTextFontSize::ChangeLanguage() {
    if (IsSetFontSize) SetFontSize();
    if (IsSetFont) SetFont();
}

void SetTextFontSize::SetFontSize() {
    // Every language other than Chinese takes the English size.
    const int size = DeviceLanguage() == EAppLanguage::Chinese ? ChineseFontSize : EnglishFontSize;
    if (uitext) uitext->SetFontSize(static_cast<float>(size));
    if (text) text->SetFontSize(static_cast<float>(size));
}

void SetTextFontSize::SetFont() {
    const auto font = CommonFunction::GetFontByLanguage(DeviceLanguage());
    if (uitext) uitext->SetFont(font);
    if (text) text->SetFont(font);
}
