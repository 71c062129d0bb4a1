// Playing and stopping an audio source's clip on the platform, and its volume.
#include "host/widgets/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "host/core/Clock.h"
#include "host/core/Platform.h"
#include "host/scene/HostServices.h"

namespace host {

double AudioSource::Now() const {
    return GetServices().GetClock().RealTimeSinceStartup();
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (voice_) GetServices().GetPlatform().SetVoiceVolume(voice_, volume_, Now());
}

void AudioSource::Play() {
    // The previous sound ends even when the check below then refuses to start a new one.
    Stop();
    if (!clip_ || !IsActiveAndEnabled()) return;
    HostServices& h = GetServices();
    voice_ = h.NewVoiceId();
    startedAt_ = Now();
    // Loop flag and length are fixed at the start, so a later SetLoop or SetPitch does not move
    // the computed end. A 2 second clip at pitch 2 counts as playing for 1 second.
    playingLoop_ = loop_;
    // A pitch of 0 would hold the sound forever; count it as the slowest sensible speed.
    playingLength_ = clip_->Length() / std::max(pitch_, 0.01f);
    AudioVoice voice{voice_, clip_->Name(), clip_, volume_, pitch_, loop_};
    h.GetPlatform().StartVoice(voice, startedAt_);
}

void AudioSource::Stop() {
    if (!voice_) return;
    GetServices().GetPlatform().StopVoice(voice_, Now());
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    return voice_ && (playingLoop_ || Now() - startedAt_ < playingLength_);
}

void AudioSource::OnFrame() {
    if (voice_ && !IsPlaying()) Stop();  // a one-shot that has run its length
}

void AudioSource::Describe(Json& out) const {
    if (clip_) out.Set("clip", clip_->Name());
    out.Set("playing", IsPlaying());
    out.Set("volume", static_cast<double>(std::round(volume_ * 1000.0f) / 1000.0f));
    if (loop_) out.Set("loop", true);
}

}  // namespace host
