// HeadlessPlatform: the platform without a screen, recording what the game asked of it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Platform.h"
#include "host/scene/DrawList.h"

namespace platform {

// What the headless platform heard: one entry per sound started.
struct AudioRecord {
    uint64_t voice = 0;
    std::string clip;
    float volume = 0;  // the volume it started at
    float pitch = 1;
    bool loop = false;
    double start = 0;
    double stop = -1;                                     // -1 while it plays
    std::vector<std::pair<double, float>> volumeChanges;  // (time, volume)
};

// A frame that carried a glitch pass, and its parameters.
struct GlitchRecord {
    uint64_t frame = 0;
    double time = 0;  // game time
    host::GlitchPass pass;
};

// The platform without a screen: it answers with what it was set up with and records what the
// game asked of the machine, for tests and scripted runs.
class HeadlessPlatform : public host::Platform {
  public:
    struct Settings {
        host::SystemLanguage language = host::SystemLanguage::English;
        std::filesystem::path dataFolder;  // empty: preferences stay in memory
        bool opensUrls = true;             // false: a machine with no program for links
        // True: a link's outcome waits for AnswerUrls, as a desktop's opener program answers
        // only when it ends.
        bool answersUrlsLater = false;
        // Where each finished save of prefs.json is told, a line per save: "saved HASH BYTES"
        // (FNV-1a of the file as written), so that a driver that kills the program knows which
        // saves completed. Empty: nowhere.
        std::filesystem::path saveMarkers{};
        // True: the frames' pixels are read (a screenshot), so pictures loaded in the background
        // are drawn ahead as on a screen. False: only a use of the pixels draws a picture.
        bool drawsPictures = false;
    };

    explicit HeadlessPlatform(Settings settings) : settings_(std::move(settings)) {}
    HeadlessPlatform() : HeadlessPlatform(Settings{}) {}

    std::string Name() const override { return "Headless"; }
    host::SystemLanguage Language() const override { return settings_.language; }
    std::filesystem::path DataFolder() const override { return settings_.dataFolder; }
    // Records every link asked for, opened or not.
    std::shared_ptr<host::UrlOpening> OpenUrl(const std::string& url) override;
    // Settles every link still waiting for its outcome: opened, or failed for `reason`.
    void AnswerUrls(bool opened, const std::string& reason);
    // Settles the oldest link still waiting; false when none is.
    bool AnswerOldestUrl(bool opened, const std::string& reason);

    void Vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }
    bool DrawsPictures() const override { return settings_.drawsPictures; }
    void DataFileChanged(const std::filesystem::path& file) override;
    void StartVoice(const host::AudioVoice& voice, double time) override;
    void SetVoiceVolume(uint64_t id, float volume, double time) override;
    void StopVoice(uint64_t id, double time) override;

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    // Every buzz asked for, in milliseconds.
    const std::vector<int>& Vibrations() const { return vibrations_; }
    const std::vector<AudioRecord>& AudioRecords() const { return audio_; }
    // Records of sounds still playing.
    std::vector<AudioRecord> PlayingVoices() const;

    // What the screen would have shown of a frame: keeps its glitch pass, if it has one.
    void RecordFrame(const host::DrawList& list, uint64_t frame, double time);
    const std::vector<GlitchRecord>& GlitchRecords() const { return glitches_; }

    // Drops what was recorded so far but the sounds still playing: a long run (the soak's
    // thousands of games) would otherwise measure its own records growing.
    void ForgetRecords();

  private:
    class LaterUrlOpening;

    AudioRecord* Find(uint64_t id);

    Settings settings_;
    std::vector<int> vibrations_;
    std::vector<std::string> openedUrls_;
    std::vector<std::shared_ptr<LaterUrlOpening>> waitingUrls_;
    std::vector<AudioRecord> audio_;
    std::vector<GlitchRecord> glitches_;
};

}  // namespace platform
