// LocalizationLanguage: a node's text, font or sprite in the device language.
#pragma once

#include <memory>
#include <string>

#include "host/assets/Asset.h"
#include "host/scene/Component.h"
#include "persistence/EAppLanguage.h"

namespace host {
class ImageWidget;
class TextWidget;
}  // namespace host
class UIText;

enum class LocalizationComType { Text = 0, UIText = 1, Image = 2 };

// Switches its node's text, font or sprite to the device language. Templates are authored in
// English, so on an English device nothing changes.
class LocalizationLanguage : public host::Component {
  public:
    // Template fields.
    std::string ChineseFontName = "mljxx";
    std::string EnglishFontName = "showcardgothic";
    int ChineseFontSize = 0;
    int EnglishFontSize = 0;
    std::string key;
    LocalizationComType type = LocalizationComType::Text;

    void ChangeLanguage();
    void LoadFont();
    std::string GetText() const;
    std::shared_ptr<const host::ImageAsset> GetSprite() const;

    EAppLanguage CurrentLanguage() const { return currentLanguae; }

  protected:
    void OnCreated() override;

  private:
    ::UIText* UItext = nullptr;
    host::TextWidget* text = nullptr;
    host::ImageWidget* image = nullptr;
    std::shared_ptr<const host::FontAsset> textFont;
    int fontSize = 0;
    EAppLanguage currentLanguae = EAppLanguage::English;
};
