// The screen glitch's strengths, its pass parameters and their rise and fall (ScreenWave.h).
#include "effects/ScreenWave.h"

#include <algorithm>

#include "frame/GlobalConst.h"
#include "frame/SoundManager.h"
#include "host/motion/Tween.h"
#include "host/runtime/Host.h"

namespace {
constexpr float kHalf = 0.5f;  // seconds up, then as many down
}  // namespace

std::array<float, 4> ScreenWave::ScanLineJitter() const {
    // The cube keeps weak jitter small: strength 0 gives displacement 0.002 and threshold 1, the
    // peak 0.8 gives 0.0276 and 0.04.
    const float j = m_Parameters.scanLineJitter;
    return {0.002f + j * j * j * 0.05f, std::clamp(1 - 1.2f * j, 0.0f, 1.0f), 0, 0};
}

std::array<float, 4> ScreenWave::ColorDrift() const {
    return {m_Parameters.colorDrift * 0.04f, GetHost().GetClock().Time() * 606.11f, 0, 0};
}

host::GlitchPass ScreenWave::Glitch() const {
    return {ScanLineJitter(), ColorDrift()};
}

void ScreenWave::OnCreated() {
    SetEnabled(false);  // the game enables it to play
}

void ScreenWave::OnEnabled() {
    m_Parameters = {};
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayerSound(GlobalConst::SOUND_GAME_SCANLINE, 0.8f);
    }
    RiseAndFall(&AnalogGlitch::scanLineJitter, 0.8f, false);
    // Just one of the two equally long runs carries the switch-off, so it happens once.
    RiseAndFall(&AnalogGlitch::colorDrift, 0.1f, true);
}

void ScreenWave::OnDisabled() {
    // Switched off half-way, the next enable starts from zero, not amid the old tweens.
    GetHost().Tweens().KillByTarget(this);
}

// The member pointer lets one routine drive either strength.
void ScreenWave::RiseAndFall(float AnalogGlitch::*strength, float peak, bool disableAtEnd) {
    host::TweenEngine& tweens = GetHost().Tweens();
    auto get = [this, strength] { return m_Parameters.*strength; };
    auto set = [this, strength](float v) { m_Parameters.*strength = v; };
    tweens.AnimateFloat(get, set, peak, kHalf, GetNode(), this)
        .WhenDone([this, get, set, disableAtEnd] {
            auto fall = GetHost().Tweens().AnimateFloat(get, set, 0, kHalf, GetNode(), this);
            if (disableAtEnd) fall.WhenDone([this] { SetEnabled(false); });
        });
}
