// AudioSource: plays one clip at a time on the platform's output.
#pragma once

#include <cstdint>
#include <memory>

#include "host/assets/Asset.h"
#include "host/scene/Component.h"

namespace host {

// Plays one clip at a time on the platform's output. It never plays by itself when created;
// it stops when its node is deactivated or destroyed. A clip played without looping ends after
// its length (scaled by pitch).
class AudioSource : public Component {
  public:
    void SetClip(std::shared_ptr<const AudioClipAsset> clip) { clip_ = std::move(clip); }
    const AudioClipAsset* Clip() const { return clip_.get(); }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void Play();
    void Stop();
    bool IsPlaying() const;

    void Describe(Json& out) const override;

  protected:
    void OnFrame() override;
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override { Stop(); }

  private:
    double Now() const;

    std::shared_ptr<const AudioClipAsset> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    uint64_t voice_ = 0;  // the platform voice while playing
    double startedAt_ = 0;
    float playingLength_ = 0;
    bool playingLoop_ = false;
};

}  // namespace host
