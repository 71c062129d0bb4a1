// SdlPlatform: the desktop platform on SDL.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/core/Platform.h"
#include "platform/sdl/SdlAudio.h"

namespace platform {

// The desktop platform: SDL's audio, the desktop's link opener, the user's data folder, the
// locale.
class SdlPlatform : public host::Platform {
  public:
    struct Settings {
        std::filesystem::path dataFolder;  // empty: the user's data folder for the game
        std::string language;              // empty: from the locale
    };

    explicit SdlPlatform(Settings settings);

    std::string Name() const override { return "Desktop"; }
    host::SystemLanguage Language() const override { return language_; }
    std::filesystem::path DataFolder() const override { return dataFolder_; }
    std::size_t ResidentMemoryBytes() const override;
    std::shared_ptr<host::UrlOpening> OpenUrl(const std::string& url) override;

    void StartVoice(const host::AudioVoice& voice, double time) override;
    void SetVoiceVolume(uint64_t id, float volume, double time) override;
    void StopVoice(uint64_t id, double time) override;

    SdlAudio& Audio() { return *audio_; }

    // $XDG_DATA_HOME, else ~/.local/share, then the game's folder.
    static std::filesystem::path DefaultDataFolder();
    // "zh_CN.UTF-8" and the like: zh_CN, zh_SG and plain zh are Simplified Chinese, zh_TW and
    // zh_HK Traditional; anything else is the language named, as far as the game cares.
    static host::SystemLanguage LanguageFromLocale(const std::string& locale);
    // The locale the user runs under: LC_ALL, LC_MESSAGES, LANG, in that order.
    static std::string CurrentLocale();

  private:
    std::filesystem::path dataFolder_;
    host::SystemLanguage language_;
    std::unique_ptr<SdlAudio> audio_;
};

}  // namespace platform
