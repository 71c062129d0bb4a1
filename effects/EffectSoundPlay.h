// EffectSoundPlay: a firework effect's swoosh, boom and crackle.
#pragma once

#include <vector>

#include "host/scene/Component.h"
#include "host/widgets/ParticleEmitter.h"

// On a firework effect: a swoosh when a particle is born, a boom and a crackle when it dies.
class EffectSoundPlay : public host::Component {
  public:
    host::ParticleEmitter* ps = nullptr;  // template field: the firework's particles

  protected:
    void OnFrame() override;

  private:
    std::vector<host::Particle> particles;  // sized once, to the first burst
};
