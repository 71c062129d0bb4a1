// ScreenWave: the one-second screen glitch on the UI camera.
#pragma once

#include <array>

#include "host/scene/GlitchPassSource.h"

// The screen glitch on the UI camera: each time it is enabled it jitters scan lines and pulls
// the colour channels apart for one second with the "scanLine" sound, then switches itself off.
// It starts off.
class ScreenWave : public host::GlitchPassSource {
  public:
    // The two animated strengths.
    struct AnalogGlitch {
        float scanLineJitter = 0;  // 0 to 0.8 during the effect
        float colorDrift = 0;      // 0 to 0.1 during the effect
    };

    AnalogGlitch m_Parameters;

    // The pass's parameters "_ScanLineJitter" (displacement, threshold) and "_ColorDrift"
    // (amount, phase) from the current strengths.
    std::array<float, 4> ScanLineJitter() const;
    std::array<float, 4> ColorDrift() const;
    host::GlitchPass Glitch() const override;

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // Tweens one strength up to `peak` over half a second and back down over another.
    void RiseAndFall(float AnalogGlitch::*strength, float peak, bool disableAtEnd);
};
