// The headless platform's links, sounds and frames, recorded for tests and scripted runs.
#include "platform/headless/HeadlessPlatform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "host/core/FileText.h"

namespace platform {

// Answers the host's requests from its settings and keeps a record of them for a test to read
// back. A link opens at once, fails at once, or becomes a pending object shared by the caller and
// a waiting list, which a later answer settles in place, oldest first. Each sound started is
// appended to one list, and its volume changes and its stop find the entry there by voice id. A
// stop time below zero means the sound still plays; both the list of playing sounds and the
// clearing of records go by that.
class HeadlessPlatform::LaterUrlOpening final : public host::UrlOpening {
  public:
    State Poll() override { return state; }
    std::string FailureReason() const override { return reason; }

    State state = State::Pending;
    std::string reason;
};

std::shared_ptr<host::UrlOpening> HeadlessPlatform::OpenUrl(const std::string& url) {
    openedUrls_.push_back(url);
    if (settings_.answersUrlsLater) {
        waitingUrls_.push_back(std::make_shared<LaterUrlOpening>());
        return waitingUrls_.back();
    }
    if (settings_.opensUrls) return host::UrlOpening::Opened();
    return host::UrlOpening::Failed("the headless platform has no program for links");
}

void HeadlessPlatform::AnswerUrls(bool opened, const std::string& reason) {
    while (AnswerOldestUrl(opened, reason)) {
    }
}

bool HeadlessPlatform::AnswerOldestUrl(bool opened, const std::string& reason) {
    if (waitingUrls_.empty()) return false;
    LaterUrlOpening& opening = *waitingUrls_.front();
    opening.state = opened ? host::UrlOpening::State::Opened : host::UrlOpening::State::Failed;
    if (!opened) opening.reason = reason;
    // Erased last: this may free the opening if the caller has let go of its pointer, so `opening`
    // must not be used afterwards.
    waitingUrls_.erase(waitingUrls_.begin());
    return true;
}

void HeadlessPlatform::StartVoice(const host::AudioVoice& voice, double time) {
    AudioRecord r;
    r.voice = voice.id;
    r.clip = voice.clipName;
    r.volume = voice.volume;
    r.pitch = voice.pitch;
    r.loop = voice.loop;
    r.start = time;
    audio_.push_back(std::move(r));
}

void HeadlessPlatform::SetVoiceVolume(uint64_t id, float volume, double time) {
    if (AudioRecord* r = Find(id)) r->volumeChanges.emplace_back(time, volume);
}

void HeadlessPlatform::StopVoice(uint64_t id, double time) {
    if (AudioRecord* r = Find(id)) r->stop = time;
}

void HeadlessPlatform::RecordFrame(const host::DrawList& list, uint64_t frame, double time) {
    if (list.glitch) glitches_.push_back({frame, time, *list.glitch});
}

std::vector<AudioRecord> HeadlessPlatform::PlayingVoices() const {
    std::vector<AudioRecord> playing;
    for (const auto& r : audio_) {
        if (r.stop < 0) playing.push_back(r);
    }
    return playing;
}

void HeadlessPlatform::ForgetRecords() {
    std::erase_if(audio_, [](const AudioRecord& r) { return r.stop >= 0; });
    vibrations_.clear();
    // Only the record of links goes; those still in waitingUrls_ can be answered after this.
    openedUrls_.clear();
    glitches_.clear();
}

AudioRecord* HeadlessPlatform::Find(uint64_t id) {
    // Newest first, so an id started twice has its changes written to the later entry. The pointer
    // returned is into audio_ and may not survive the next StartVoice.
    for (auto it = audio_.rbegin(); it != audio_.rend(); ++it) {
        if (it->voice == id) return &*it;
    }
    return nullptr;
}

void HeadlessPlatform::DataFileChanged(const std::filesystem::path& file) {
    if (settings_.saveMarkers.empty() || file.filename() != "prefs.json") return;
    const std::optional<std::string> text = host::ReadFileText(file);
    if (!text) return;  // moved aside or removed: no save finished
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : *text) hash = (hash ^ c) * 1099511628211ull;
    // The longest line is 6 + 16 + 1 + 20 + 1 characters and the final null, 45 in all, so it is
    // never cut short.
    char line[64];
    const int n =
        std::snprintf(line, sizeof line, "saved %016" PRIx64 " %zu\n", hash, text->size());
    // Appended in one write and not buffered: a kill right after it still leaves the line.
    const int fd = ::open(settings_.saveMarkers.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    (void)!::write(fd, line, static_cast<size_t>(n));
    ::close(fd);
}

}  // namespace platform
