// SoundManager: the game's effects and looping music, and the one sound switch.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/MonoSingleton.h"
#include "host/assets/Asset.h"
#include "host/widgets/AudioSource.h"

enum class ESourcePointType { None = 0, heroSource = 1 };

// One request to play a clip.
class AudioItem {
  public:
    std::shared_ptr<const host::AudioClipAsset> clip;
    float minInterval = 0.1f;
    std::pair<float, float> pitchRandom{1.0f, 1.0f};
    float volume = 0.3f;
    std::string name;
};

struct AudioKey {
    std::string key;  // the clip's name
    float lastTime = -1000.0f;
};

struct AudioState {
    host::AudioSource* audio = nullptr;
    float stateTime = 0;
    float length = 0;
    bool isFadingIn = false;
    bool isFadingOut = false;
    float fadeTime = 0;
    float fadeOutStartVolume = 0;
    AudioItem item;
};

// Plays the game's effects and its looping music with short fades, from a pool of sources, and
// holds the one sound switch ("LOCAL_KEY_MUSIC": 1 on, 0 off).
class SoundManager : public MonoSingleton<SoundManager> {
  public:
    static constexpr const char* kSwitchKey = "LOCAL_KEY_MUSIC";

    void Initialize();
    void PlayerSound(const std::string& name, float volume = 0.3f,
                     ESourcePointType type = ESourcePointType::None);
    void PlayerBG(const std::string& name);
    bool StopMusic(const std::string& name);
    bool IsMute() const { return _musicVolume <= 0; }
    // A buzz of the device, switched on and off with the sound.
    void Vibrate(int milliseconds);
    static constexpr int kPlacementVibrationMs = 15;
    static constexpr int kEliminationVibrationMs = 60;
    void SetMusicMute(bool mute);
    // Plays an item once unless its clip was started less than its minimum interval ago;
    // answers the source, or none.
    host::AudioSource* DoPlayOnce(const AudioItem& item);
    // A button's click: the clip `name` once at 0.8, unless the sound is off.
    void PlayClick(const std::string& name);
    float MusicVolume() const { return _musicVolume; }

    const std::string& CurrentMusic() const { return currentMusic; }
    const std::vector<std::string>& PlayingMusic() const { return _bgMusics; }
    std::size_t IdleSources() const { return _soundSource.size(); }
    std::size_t BusySources() const { return _audioState.size(); }

  protected:
    void OnFrame() override;

  private:
    void AddPool(int n);
    host::AudioSource* RequireFromPool(const AudioItem& item, bool loop, float fadeTime);

    void StartMusic(const std::string& name, float fadeTime);
    void FadeOut(AudioState& state);
    void Release(std::size_t index);
    float Now() const;

    float _musicVolume = 1;
    int _initCount = 3;
    std::vector<host::AudioSource*> _soundSource;  // a stack: the back is the top
    std::vector<AudioKey> _audioKey;
    std::vector<AudioState> _audioState;
    host::AudioSource* mMainAudioSource = nullptr;
    host::AudioSource* mHeroSourcePoint = nullptr;
    std::vector<std::string> _bgMusics;
    std::string currentMusic;
};
