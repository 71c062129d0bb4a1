#pragma once

#include <string>

#include "frame/MonoSingleton.h"

// Music and sound effects. For now it only remembers which background music is playing; clips,
// sources and the sound switch come with the sound assets.
class SoundManager : public MonoSingleton<SoundManager> {
  public:
    void Initialize() {}
    void PlayerBG(const std::string& name) { _currentMusic = name; }
    void StopMusic(const std::string& name) {
        if (_currentMusic == name) _currentMusic.clear();
    }
    const std::string& CurrentMusic() const { return _currentMusic; }

  private:
    std::string _currentMusic;
};
