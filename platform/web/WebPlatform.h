// WebPlatform: the browser as the host's machine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/core/Platform.h"

namespace host {
class Log;
}

namespace platform {

// The browser as the host's machine: sound, links and vibration through the page's script, and
// the player's files in the browser's storage. The data folder lives in the module's memory; each
// file the host finishes is copied to the storage at once, so a closed tab keeps the game. A
// backup waits for its file to be kept first, so a storage that refuses the file (full) leaves the
// kept file and its backup as they were.
class WebPlatform : public host::Platform {
  public:
    // `language` as the browser reports it ("en-US", "zh-CN"); `storageOk` false when the
    // browser has no storage or refuses it (the files then live as long as the tab).
    WebPlatform(const std::string& language, bool storageOk);

    // Where storage failures are told, once the host has a log.
    void SetLog(host::Log* log);

    std::string Name() const override { return "Web"; }
    host::SystemLanguage Language() const override { return language_; }
    std::filesystem::path DataFolder() const override { return kDataFolder; }
    std::shared_ptr<host::UrlOpening> OpenUrl(const std::string& url) override;
    void DataFileChanged(const std::filesystem::path& file) override;
    void Vibrate(int milliseconds) override;
    void StartVoice(const host::AudioVoice& voice, double time) override;
    void SetVoiceVolume(uint64_t id, float volume, double time) override;
    void StopVoice(uint64_t id, double time) override;

    static constexpr const char* kDataFolder = "/data";
    // "zh-CN" -> ChineseSimplified and so on.
    static host::SystemLanguage LanguageFromTag(const std::string& tag);

  private:
    struct File {
        std::string name;
        std::string text;
    };
    bool Keep(const File& file);
    // Told once until the storage keeps a file again.
    void StorageFailed(const std::string& line);

    host::SystemLanguage language_;
    bool storageOk_;
    bool storageFailureTold_ = false;
    std::optional<File> heldBackup_;
    host::Log* log_ = nullptr;
};

}  // namespace platform
