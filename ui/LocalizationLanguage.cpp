// Switching a node's text, font or sprite to the device language (LocalizationLanguage.h).
#include "ui/LocalizationLanguage.h"

#include <cerrno>
#include <cstdlib>

#include "board/CommonFunction.h"
#include "frame/ResourceManager.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "persistence/PlayerData.h"
#include "ui/UIText.h"

// Finds the widget that the type field selects when the component is created, then switches it to
// the device language. ChangeLanguage does the work: it compares the device language with the last
// one applied, picks a font through LoadFont, and sets a sprite from GetSprite or a text from
// GetText, both found by key.
void LocalizationLanguage::OnCreated() {
    switch (type) {
        case LocalizationComType::Text:
            text = GetNode().GetComponent<host::TextWidget>();
            break;
        case LocalizationComType::UIText:
            UItext = GetNode().GetComponent<::UIText>();
            break;
        case LocalizationComType::Image:
            image = GetNode().GetComponent<host::ImageWidget>();
            break;
    }
    ChangeLanguage();
}

void LocalizationLanguage::ChangeLanguage() {
    const EAppLanguage language = DeviceLanguage();
    if (currentLanguae == language) return;
    // Has to be set before LoadFont, which chooses the font and size by this field.
    currentLanguae = language;
    LoadFont();
    if (type == LocalizationComType::Image) {
        if (!image) return;
        image->SetSprite(GetSprite());
        image->SetNativeSize();
        return;
    }
    host::TextWidget* widget = type == LocalizationComType::UIText ? UItext : text;
    if (!widget) return;
    // With no font loaded the widget keeps its own font and size, and just the text changes.
    if (textFont) {
        widget->SetFont(textFont);
        widget->SetFontSize(static_cast<float>(fontSize));
    }
    widget->SetText(GetText());
}

void LocalizationLanguage::LoadFont() {
    // An empty Chinese font name turns font switching off for both languages, so the English font
    // is not loaded either.
    if (type == LocalizationComType::Image || ChineseFontName.empty()) return;
    const bool chinese = currentLanguae == EAppLanguage::Chinese;
    textFont = ResourceManager::Instance()->LoadFont(chinese ? ChineseFontName : EnglishFontName);
    fontSize = chinese ? ChineseFontSize : EnglishFontSize;
}

std::string LocalizationLanguage::GetText() const {
    // strtoull accepts a leading sign and wraps negative numbers round, so a key that starts with
    // one is refused first.
    if (key.empty() || key[0] == '-' || key[0] == '+') return {};
    // strtoull sets errno on overflow but does not clear it on success, so a value left from
    // earlier would reject a good key.
    errno = 0;
    char* end = nullptr;
    const unsigned long long id = std::strtoull(key.c_str(), &end, 10);
    // The whole key must be a number that fits 32 bits: "12" gives id 12, while "12a" stops at the
    // letter and "4294967296" is one too large, so both give an empty text.
    if (errno != 0 || *end != '\0' || id > 0xFFFFFFFFULL) return {};
    return CommonFunction::GetConstString(static_cast<uint32_t>(id), DeviceLanguage());
}

std::shared_ptr<const host::ImageAsset> LocalizationLanguage::GetSprite() const {
    return ResourceManager::Instance()->LoadSprite(
        CommonFunction::GetSpriteNameByType(key, DeviceLanguage()));
}
