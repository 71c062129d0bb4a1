// FrameLinks: a platform whose link outcomes reach the game only between frames.
#pragma once
// A platform over another whose links settle only between frames: the loop asks Settle() before
// each frame, and what a link's outcome is from then on is what the game sees during that frame.
// A recording says at which frame each outcome came (`link opened`, `link failed`), and the
// runner answers its links there, so a replay meets the same outcomes at the same frames.

#include <memory>
#include <string>
#include <vector>

#include "host/core/Platform.h"

class FrameLinks : public host::Platform {
  public:
    // `inner` must outlive this.
    explicit FrameLinks(host::Platform& inner) : inner_(inner) {}

    // The outcomes learnt since the last call, oldest link first (true: opened); the links keep
    // them for good.
    std::vector<bool> Settle();

    std::string Name() const override { return inner_.Name(); }
    host::SystemLanguage Language() const override { return inner_.Language(); }
    std::filesystem::path DataFolder() const override { return inner_.DataFolder(); }
    std::shared_ptr<host::UrlOpening> OpenUrl(const std::string& url) override;
    std::size_t ResidentMemoryBytes() const override { return inner_.ResidentMemoryBytes(); }
    void DataFileChanged(const std::filesystem::path& file) override {
        inner_.DataFileChanged(file);
    }
    void Vibrate(int milliseconds) override { inner_.Vibrate(milliseconds); }
    bool DrawsPictures() const override { return inner_.DrawsPictures(); }
    void StartVoice(const host::AudioVoice& voice, double time) override {
        inner_.StartVoice(voice, time);
    }
    void SetVoiceVolume(uint64_t id, float volume, double time) override {
        inner_.SetVoiceVolume(id, volume, time);
    }
    void StopVoice(uint64_t id, double time) override { inner_.StopVoice(id, time); }

  private:
    class Link;

    host::Platform& inner_;
    std::vector<std::shared_ptr<Link>> pending_;
};
