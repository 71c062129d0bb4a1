// The SDL mixer: voices started, set to a volume and stopped, and mixed on the audio thread.
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace platform {

// Opens the output device and mixes the voices that the game adds, changes and removes in a map
// guarded by one mutex. SDL calls Callback on its audio thread for each buffer; the buffer is
// cleared there, and Mix adds the voices that are ready. A voice whose clip is still being
// rendered waits silently in the map until Mix finds it rendered and works out its step. If no
// device opens, device_ stays 0 and Start adds nothing.
SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "concentric: no sound (%s)\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        std::fprintf(stderr, "concentric: no sound (%s)\n", SDL_GetError());
        return;
    }
    // SDL opens a device paused, so no callback can run before rate_ holds the rate really
    // obtained.
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudio::Start(const host::AudioVoice& voice) {
    if (!device_ || !voice.clip || voice.clip->Length() <= 0) return;
    // A future from std::async waits for its task when destroyed, so only finished ones are
    // dropped here; dropping a running one would stall the caller.
    std::erase_if(renders_, [](const std::future<void>& r) {
        return r.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (!voice.clip->Rendered()) {
        renders_.push_back(
            std::async(std::launch::async, [clip = voice.clip] { clip->SharedClip(); }));
    }
    Voice v;
    v.asset = voice.clip;
    v.volume = voice.volume;
    // The floor keeps the position moving forward: a step of zero would hold the voice on one
    // sample, and a negative one would lead to a negative index.
    v.step = std::max(voice.pitch, 0.01f);  // the pitch until the clip's rate is known
    v.loop = voice.loop;
    std::lock_guard<std::mutex> lock(mutex_);
    voices_[voice.id] = std::move(v);
}

void SdlAudio::SetVolume(uint64_t id, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.volume = volume;
}

void SdlAudio::Stop(uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(id);
}

void SdlAudio::Pause(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // A frame is one float for each of two channels: 8192 bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    std::fill(out, out + 2 * frames, 0.0f);
    audio->Mix(out, frames);
}

void SdlAudio::Mix(float* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.clip) {
            if (!v.asset->Rendered()) {
                ++it;
                continue;
            }
            v.clip = v.asset->SharedClip().get();
            // Done once, as v.clip is set from here on: a 22050 Hz clip on a 44100 Hz device at
            // pitch 1.5 steps 0.75 clip frames per output frame.
            v.step = static_cast<double>(v.clip->sampleRate) / rate_ * v.step;
        }
        const auto& samples = v.clip->samples;
        const int channels = std::max(v.clip->channels, 1);
        const std::size_t length = samples.size() / static_cast<std::size_t>(channels);
        bool ended = false;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= static_cast<double>(length)) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                v.position -= static_cast<double>(length);
            }
            // Linear interpolation between neighbouring frames; a loop reads across its seam.
            const std::size_t i = static_cast<std::size_t>(v.position);
            const std::size_t j = i + 1 < length ? i + 1 : (v.loop ? 0 : i);
            const float t = static_cast<float>(v.position - static_cast<double>(i));
            for (int c = 0; c < 2; ++c) {
                // A mono clip feeds both sides from its one channel; channels past the second are
                // not heard.
                const int src = std::min(c, channels - 1);
                const float a = samples[i * channels + src];
                const float b = samples[j * channels + src];
                out[2 * f + c] += (a + (b - a) * t) * v.volume;
            }
            v.position += v.step;
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }
    // Clamped after all voices are summed, so 0.8 and 0.7 together give 1.0, not 1.5.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
