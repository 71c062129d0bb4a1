// SdlAudio: our own small mixer on SDL's audio output.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "host/assets/Asset.h"
#include "host/core/Platform.h"

namespace platform {

// Our own small mixer on SDL's audio output: every voice the host starts is resampled to the
// device rate, scaled by its volume and summed. A clip not rendered yet is rendered on a worker
// thread and its voice starts when it is ready, so the game's frame never waits for it. Without
// an audio device it plays nothing.
class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Available() const { return device_ != 0; }
    void Start(const host::AudioVoice& voice);
    void SetVolume(uint64_t id, float volume);
    void Stop(uint64_t id);
    void Pause(bool paused);

  private:
    struct Voice {
        std::shared_ptr<const host::AudioClipAsset> asset;
        const host::AudioClip* clip = nullptr;  // once the asset is rendered
        float volume = 1;
        double step = 1;  // clip frames per output frame
        double position = 0;
        bool loop = false;
    };

    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(float* out, int frames);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::mutex mutex_;  // between the game thread and SDL's audio thread
    std::map<uint64_t, Voice> voices_;
    // Last: the mixer waits for its renders before anything they use goes.
    std::vector<std::future<void>> renders_;
};

}  // namespace platform
