// Playing effects and music with fades from a source pool; the sound switch; vibration.
#include "frame/SoundManager.h"

#include <algorithm>

#include "frame/ResourceManager.h"
#include "persistence/SavedInt.h"

namespace {
constexpr float kFadeOut = 0.1f;
// Shorter than a frame at 60 frames a second (about 0.017 s), so music started by PlayerBG is
// usually at full volume one frame later.
constexpr float kMusicFadeIn = 0.01f;
constexpr float kSwitchOnFadeIn = 0.1f;
constexpr float kReleaseAfter = 1.0f;  // an effect's source goes back this long after its clip
// Frame times are float sums: a repeat a whole interval later (the cells of a line break 0.1 s
// apart) may read a hair short of it, and must still be heard.
constexpr float kClockSlack = 0.001f;
}  // namespace

// Every stored stateTime and lastTime comes from this clock, so they can be subtracted from one
// another directly.
float SoundManager::Now() const {
    return GetHost().GetClock().RealTimeSinceStartup();
}

void SoundManager::Initialize() {
    AddPool(_initCount);
    _musicVolume = SavedInt::ReadFraction(kSwitchKey, 1);
}

void SoundManager::PlayClick(const std::string& name) {
    if (_musicVolume <= 0) return;
    AudioItem item;
    item.name = name;
    item.volume = 0.8f;
    item.clip = ResourceManager::Instance()->LoadAudioClip(name);
    if (item.clip) DoPlayOnce(item);
}

void SoundManager::AddPool(int n) {
    for (int i = 0; i < n; ++i) {
        host::Node* node = GetNode().CreateChild("audio" + std::to_string(_soundSource.size()));
        node->SetActive(false);
        _soundSource.push_back(&node->AddComponent<host::AudioSource>());
    }
}

// Takes the top idle source and records its voice in _audioState, where OnFrame drives it until
// Release hands the source back. An empty pool grows by four and never shrinks. The caller still
// has to set clip and volume and start it.
host::AudioSource* SoundManager::RequireFromPool(const AudioItem& item, bool loop, float fadeTime) {
    while (_soundSource.empty()) AddPool(4);
    host::AudioSource* source = _soundSource.back();
    _soundSource.pop_back();
    source->GetNode().SetActive(true);
    source->SetLoop(loop);
    AudioState state;
    state.audio = source;
    state.stateTime = Now();
    state.length = item.clip ? item.clip->Length() : 0;
    // Only looping voices fade in; OnFrame tests Loop() first and releases the others by age
    // alone.
    state.isFadingIn = loop;
    state.fadeTime = fadeTime;
    state.item = item;
    _audioState.push_back(std::move(state));
    return source;
}

void SoundManager::Vibrate(int milliseconds) {
    if (!IsMute()) GetHost().GetPlatform().Vibrate(milliseconds);
}

void SoundManager::PlayerSound(const std::string& name, float volume, ESourcePointType type) {
    if (_musicVolume <= 0) return;
    AudioItem item;
    item.name = name;
    item.volume = volume;
    item.clip = ResourceManager::Instance()->LoadAudioClip(name);
    if (!item.clip) return;
    if (type == ESourcePointType::None) {
        if (auto* s = DoPlayOnce(item)) mMainAudioSource = s;
    } else if (type == ESourcePointType::heroSource) {
        if (auto* s = DoPlayOnce(item)) mHeroSourcePoint = s;
    }
}

// The item must carry a clip, since its name is read before anything else. The sound switch is not
// consulted here; PlayClick and PlayerSound check it before calling.
host::AudioSource* SoundManager::DoPlayOnce(const AudioItem& item) {
    const std::string clipName = item.clip->Name();
    auto key = std::find_if(_audioKey.begin(), _audioKey.end(),
                            [&](const AudioKey& k) { return k.key == clipName; });
    if (key == _audioKey.end()) key = _audioKey.insert(_audioKey.end(), AudioKey{clipName});
    const float now = Now();
    // With the default interval of 0.1 the limit is 0.099: a repeat after 0.05 s is dropped, one
    // after 0.0995 s plays. A dropped repeat leaves lastTime alone, so steady calls cannot silence
    // a clip for good.
    if (now - key->lastTime <= item.minInterval - kClockSlack) return nullptr;  // just heard
    key->lastTime = now;
    host::AudioSource* source = RequireFromPool(item, false, 0);
    source->SetVolume(item.volume);
    source->SetPitch(GetHost().GetRandom().Range(item.pitchRandom.first, item.pitchRandom.second));
    source->SetClip(item.clip);
    source->Play();
    if (source->Pitch() == 0) GetHost().GetLog().Warning("Pitch is zero:" + clipName);
    return source;
}

void SoundManager::StartMusic(const std::string& name, float fadeTime) {
    _bgMusics.push_back(name);
    AudioItem item;
    item.name = name;
    // This becomes the volume the fade-in climbs to, so _musicVolume must be set before the call.
    item.volume = _musicVolume;
    item.clip = ResourceManager::Instance()->LoadAudioClip(name);
    if (!item.clip) return;
    host::AudioSource* source = RequireFromPool(item, true, fadeTime);
    source->SetClip(item.clip);
    // The fade-in climbs from silence; starting at full volume would blip for a frame.
    source->SetVolume(0);
    source->Play();
}

void SoundManager::PlayerBG(const std::string& name) {
    // Remembered even while the sound is off, so that SetMusicMute(false) knows what to start.
    currentMusic = name;
    if (_musicVolume > 0 &&
        std::find(_bgMusics.begin(), _bgMusics.end(), name) == _bgMusics.end()) {
        StartMusic(name, kMusicFadeIn);
    }
}

void SoundManager::FadeOut(AudioState& state) {
    state.stateTime = Now();
    // Fading from the present volume avoids a jump when a fade-in is cut short: from 0.4, half way
    // through the fade, the volume is 0.2.
    state.fadeOutStartVolume = state.audio->Volume();
    state.isFadingIn = false;
    state.isFadingOut = true;
    state.fadeTime = kFadeOut;
}

// Answers whether the name was listed as playing. The name goes at once while the voice fades on,
// so the same music can be started again before the old voice is released.
bool SoundManager::StopMusic(const std::string& name) {
    auto it = std::find(_bgMusics.begin(), _bgMusics.end(), name);
    if (it == _bgMusics.end()) return false;
    // The voice still playing it: one fading out from an earlier stop is on its way already.
    auto state = std::find_if(_audioState.begin(), _audioState.end(), [&](const AudioState& s) {
        return s.item.name == name && !s.isFadingOut;
    });
    if (state != _audioState.end()) FadeOut(*state);
    _bgMusics.erase(it);
    return true;
}

void SoundManager::SetMusicMute(bool mute) {
    if (mute) {
        for (AudioState& state : _audioState) FadeOut(state);
        _bgMusics.clear();
        _musicVolume = 0;
    } else {
        _musicVolume = 1;
        // Nothing to resume before any music was asked for.
        if (!currentMusic.empty() &&
            std::find(_bgMusics.begin(), _bgMusics.end(), currentMusic) == _bgMusics.end()) {
            StartMusic(currentMusic, kSwitchOnFadeIn);
        }
    }
    GetHost().Prefs().SetFloat(kSwitchKey, _musicVolume);
}

// Erasing moves later voices down one place and invalidates references into _audioState, so a
// caller must not touch its AudioState afterwards.
void SoundManager::Release(std::size_t index) {
    host::AudioSource* source = _audioState[index].audio;
    source->Stop();
    source->SetClip(nullptr);
    source->GetNode().SetActive(false);
    _soundSource.push_back(source);
    _audioState.erase(_audioState.begin() + static_cast<std::ptrdiff_t>(index));
}

void SoundManager::OnFrame() {
    const float now = Now();
    std::size_t i = 0;
    while (i < _audioState.size()) {
        AudioState& s = _audioState[i];
        const float elapsed = now - s.stateTime;
        if (!s.audio->Loop()) {
            // A clip of 0.5 s gives its source back once more than 1.5 s have passed since it
            // started.
            if (elapsed > s.length + kReleaseAfter) {
                Release(i);
                // The next voice now sits at this same index, so i must not advance.
                continue;
            }
        } else if (s.isFadingIn) {
            if (elapsed >= s.fadeTime) {
                s.audio->SetVolume(s.item.volume);
                s.isFadingIn = false;
            } else {
                // A quarter of the way through a fade to volume 1 gives 0.25. The test above
                // catches a fadeTime of zero before this division.
                s.audio->SetVolume(elapsed / s.fadeTime * s.item.volume);
            }
        } else if (s.isFadingOut) {
            if (elapsed >= s.fadeTime) {
                s.audio->SetVolume(0);
                Release(i);
                continue;
            }
            s.audio->SetVolume(s.fadeOutStartVolume * (1 - elapsed / s.fadeTime));
        }
        ++i;
    }
}
