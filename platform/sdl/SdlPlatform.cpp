// The desktop platform: data folder, locale, link opener, sound and resident memory.
#include "platform/sdl/SdlPlatform.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "platform/sdl/SdlUrlOpener.h"

namespace platform {

SdlPlatform::SdlPlatform(Settings settings)
    : dataFolder_(settings.dataFolder.empty() ? DefaultDataFolder() : settings.dataFolder),
      language_(settings.language.empty() ? LanguageFromLocale(CurrentLocale())
                                          : host::SystemLanguageFromName(settings.language)),
      audio_(std::make_unique<SdlAudio>()) {}

std::filesystem::path SdlPlatform::DefaultDataFolder() {
    // A variable set to an empty string counts as unset, here and for HOME below.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / host::kApplicationId;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" /
           host::kApplicationId;
}

std::string SdlPlatform::CurrentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v && *v) return v;
    }
    return {};
}

host::SystemLanguage SdlPlatform::LanguageFromLocale(const std::string& locale) {
    const std::string tag = locale.substr(0, locale.find_first_of(".@"));
    // The three Traditional tags must be tested before the general zh_ prefix below, which would
    // take them as Simplified: zh_TW.UTF-8 is cut to zh_TW and stops here.
    if (tag == "zh_TW" || tag == "zh_HK" || tag == "zh_MO") {
        return host::SystemLanguage::ChineseTraditional;
    }
    if (tag == "zh" || tag.rfind("zh_", 0) == 0) return host::SystemLanguage::ChineseSimplified;
    if (tag.rfind("en", 0) == 0 || tag.empty() || tag == "C" || tag == "POSIX") {
        return host::SystemLanguage::English;
    }
    return host::SystemLanguage::Other;
}

// The desktop's own opener, run by us rather than through SDL, whose helper process always
// reports success whatever the opener made of the link.
std::shared_ptr<host::UrlOpening> SdlPlatform::OpenUrl(const std::string& url) {
#ifdef __APPLE__
    return RunUrlOpener("open", url);
#else
    return RunUrlOpener("xdg-open", url);
#endif
}

void SdlPlatform::StartVoice(const host::AudioVoice& voice, double) {
    audio_->Start(voice);
}
void SdlPlatform::SetVoiceVolume(uint64_t id, float volume, double) {
    audio_->SetVolume(id, volume);
}
void SdlPlatform::StopVoice(uint64_t id, double) {
    audio_->Stop(id);
}

}  // namespace platform

namespace platform {

// Linux tells it in /proc; elsewhere the desktop does not say.
std::size_t SdlPlatform::ResidentMemoryBytes() const {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long long total = 0, resident = 0;
    const bool read = std::fscanf(statm, "%llu %llu", &total, &resident) == 2;
    std::fclose(statm);
    // statm counts in pages: a resident count of 2560 with 4096-byte pages gives 10485760 bytes.
    const long page = sysconf(_SC_PAGESIZE);
    return read && page > 0 ? static_cast<std::size_t>(resident * page) : 0;
}

}  // namespace platform
