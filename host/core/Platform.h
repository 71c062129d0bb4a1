// Platform: what the host needs from the machine; also the app's id and the system languages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "host/core/UrlOpening.h"

namespace host {

class AudioClipAsset;

// The game's package name: the store page's id and the name of the player's data folder.
inline constexpr const char* kApplicationId = "org.concentric.game";

// The languages a platform can report; the game only tells Chinese ones from the rest.
enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Other
};

const char* SystemLanguageName(SystemLanguage language);
// "English", "ChineseSimplified"...; Unknown for anything else.
SystemLanguage SystemLanguageFromName(const std::string& name);

// One sound playing on the platform's output. A synthesised clip may not be rendered yet: a
// platform that plays samples asks for them (and may render them off its game thread).
struct AudioVoice {
    uint64_t id = 0;
    std::string clipName;
    std::shared_ptr<const AudioClipAsset> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
};

// What the host needs from the machine it runs on. A backend (headless, desktop, web) implements
// this and nothing else; the host never reaches the machine in any other way.
class Platform {
  public:
    virtual ~Platform() = default;

    // "Headless", "Desktop", "Web": the running platform's name.
    virtual std::string Name() const = 0;
    virtual SystemLanguage Language() const = 0;
    // Where the preference file and other player files live.
    virtual std::filesystem::path DataFolder() const = 0;
    // Hands the link to whatever program the machine opens such links with, without waiting for
    // it; the outcome tells whether one did.
    virtual std::shared_ptr<UrlOpening> OpenUrl(const std::string& url) = 0;
    // The program's resident memory in bytes; 0 where the platform cannot tell.
    virtual std::size_t ResidentMemoryBytes() const { return 0; }
    // A file in the data folder was written or removed (the host's own saves); a platform that
    // keeps the player's files somewhere else (a browser's storage) copies it there now.
    virtual void DataFileChanged(const std::filesystem::path& /*file*/) {}
    // A short buzz of the device, where it has one.
    virtual void Vibrate(int /*milliseconds*/) {}
    // False where nothing shows the frames (a headless run without a screenshot): a picture is
    // then drawn only when its pixels are first read, never ahead on a worker.
    virtual bool DrawsPictures() const { return true; }

    // Sound output; `time` is the host's real time since start. A platform without sound keeps
    // the defaults, which play nothing.
    virtual void StartVoice(const AudioVoice& /*voice*/, double /*time*/) {}
    virtual void SetVoiceVolume(uint64_t /*id*/, float /*volume*/, double /*time*/) {}
    virtual void StopVoice(uint64_t /*id*/, double /*time*/) {}
};

}  // namespace host
