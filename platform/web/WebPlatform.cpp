// The browser platform: language, storage of the player's files, links, vibration, sound.
#include "platform/web/WebPlatform.h"

#include <cctype>
#include <string_view>

#include "host/assets/Asset.h"
#include "host/core/FileCalls.h"
#include "host/core/FileText.h"
#include "host/core/Log.h"
#include "platform/web/WebImports.h"

namespace platform {

namespace {
// Connects the host to the browser through the page's imported functions. Finished files take the
// longest path: DataFileChanged reads the file back from the data folder, Keep writes it to the
// storage, and StorageFailed reports trouble through the log given to SetLog. storageFailureTold_
// ties these together, so a run of failed saves gives one error and the next kept file ends the
// run. Links, vibration and voices pass straight to the page and keep no state here.
constexpr const char* kLogTag = "WebPlatform";

// The cast to unsigned char is needed because tolower is undefined for negative char values, which
// bytes above 127 can be.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

WebPlatform::WebPlatform(const std::string& language, bool storageOk)
    : language_(LanguageFromTag(language)), storageOk_(storageOk) {
    host::CreateFolders(kDataFolder);
}

// Matches on the lowercased tag, so case does not matter: "zh-TW" becomes "zh-tw" and gives
// ChineseTraditional, while a bare "zh" gives Chinese. An empty tag is Unknown, and a tag such as
// "fr" is Other.
host::SystemLanguage WebPlatform::LanguageFromTag(const std::string& tag) {
    const std::string t = Lower(tag);
    if (t.rfind("zh", 0) == 0) {
        if (t.find("hant") != std::string::npos || t.find("-tw") != std::string::npos ||
            t.find("-hk") != std::string::npos || t.find("-mo") != std::string::npos) {
            return host::SystemLanguage::ChineseTraditional;
        }
        if (t.find("hans") != std::string::npos || t.find("-cn") != std::string::npos ||
            t.find("-sg") != std::string::npos) {
            return host::SystemLanguage::ChineseSimplified;
        }
        return host::SystemLanguage::Chinese;
    }
    if (t.rfind("en", 0) == 0) return host::SystemLanguage::English;
    return t.empty() ? host::SystemLanguage::Unknown : host::SystemLanguage::Other;
}

void WebPlatform::SetLog(host::Log* log) {
    log_ = log;
    // The constructor has no log yet, so unusable storage is reported here, at the first chance to
    // be heard.
    if (!storageOk_) {
        StorageFailed(
            "Browser storage unusable (the browser has no storage for this page or "
            "refuses it): the game is kept in this tab only and is lost when it closes");
    }
}

void WebPlatform::StorageFailed(const std::string& line) {
    if (storageFailureTold_) return;
    storageFailureTold_ = true;
    if (log_) log_->Error(line, kLogTag);
}

bool WebPlatform::Keep(const File& file) {
    const int kept = concentric_storage_write(file.name.data(), static_cast<int>(file.name.size()),
                                              file.text.data(), static_cast<int>(file.text.size()));
    // Above 0 means kept, 0 means full and below 0 means refused. Clearing the flag on success
    // lets a later failure be reported again.
    if (kept > 0) {
        if (storageFailureTold_ && log_) {
            log_->Info("Browser storage keeps the game again", kLogTag);
        }
        storageFailureTold_ = false;
        return true;
    }
    StorageFailed(kept == 0 ? "Browser storage full: " + file.name +
                                  " was not kept; the game goes on in this tab, the last kept "
                                  "save and its backup stay as they were, and each save tries again"
                            : "Browser storage refused " + file.name +
                                  ": the game goes on in this tab and each save tries again");
    return false;
}

void WebPlatform::DataFileChanged(const std::filesystem::path& file) {
    if (!storageOk_) return;
    // The storage knows files by bare name, without the folder.
    const std::string name = file.filename().string();
    const std::optional<std::string> read = host::ReadFileText(file);
    // A file that cannot be read is taken as gone, so its stored copy is removed as well.
    if (!read) {
        concentric_storage_remove(name.data(), static_cast<int>(name.size()));
        return;
    }
    // A save makes its backup first; kept first, it would replace the kept backup even when the
    // storage then refuses the new file.
    constexpr std::string_view kBackup = ".bak";
    // For "save.dat.bak" then "save.dat", the backup is only held in memory here, and the second
    // call writes "save.dat" first and the held backup after it. The size test makes a file named
    // just ".bak" an ordinary file.
    if (name.size() > kBackup.size() &&
        name.compare(name.size() - kBackup.size(), kBackup.size(), kBackup) == 0) {
        heldBackup_ = File{name, *read};
        return;
    }
    // On failure the held backup stays in memory, to be written after a later successful save or
    // replaced by a newer backup.
    if (!Keep({name, *read})) return;
    if (heldBackup_ && heldBackup_->name == name + std::string(kBackup)) {
        Keep(*heldBackup_);
        heldBackup_.reset();
    }
}

// The page opens web links in a new tab and nothing else: a browser has no program for an app
// store's market: links.
std::shared_ptr<host::UrlOpening> WebPlatform::OpenUrl(const std::string& url) {
    if (concentric_open_url(url.data(), static_cast<int>(url.size())) != 0) {
        return host::UrlOpening::Opened();
    }
    return host::UrlOpening::Failed("the page opened nothing (it opens web links only)");
}

void WebPlatform::Vibrate(int milliseconds) {
    concentric_vibrate(milliseconds);
}

void WebPlatform::StartVoice(const host::AudioVoice& voice, double /*time*/) {
    if (!voice.clip) return;
    // Rendered here on first use: a page has no threads to render it ahead on.
    const host::AudioClip& clip = voice.clip->Clip();
    // Besides skipping silent clips, this keeps the division below from dividing by zero.
    if (clip.channels <= 0 || clip.samples.empty()) return;
    // Samples of all channels are counted together, so 88200 samples in 2 channels make 44100
    // frames.
    const int frames = static_cast<int>(clip.samples.size() / static_cast<size_t>(clip.channels));
    // The id crosses as a double, which holds whole numbers exactly up to 2^53; the volume and
    // stop calls convert it the same way, so they name the same voice.
    concentric_audio_start(static_cast<double>(voice.id), voice.clipName.data(),
                           static_cast<int>(voice.clipName.size()), clip.samples.data(), frames,
                           clip.sampleRate, clip.channels, voice.volume, voice.pitch,
                           voice.loop ? 1 : 0);
}

void WebPlatform::SetVoiceVolume(uint64_t id, float volume, double /*time*/) {
    concentric_audio_volume(static_cast<double>(id), volume);
}

void WebPlatform::StopVoice(uint64_t id, double /*time*/) {
    concentric_audio_stop(static_cast<double>(id));
}

}  // namespace platform
