// ParticleEmitter: bursts of particles from its node, drawn from the host's seeded source.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/assets/Asset.h"
#include "host/core/Vec2.h"
#include "host/scene/Component.h"
#include "host/scene/DrawList.h"
#include "host/scene/Drawable.h"

namespace host {

struct Particle {
    Vec2 position;  // in the emitter node's space
    Vec2 velocity;  // units per second
    float size = 0;
    Color color;
    float remainingLifetime = 0;
    float startLifetime = 0;
};

// Bursts of particles from its node: each flies out in a random direction within `spread`
// degrees of straight up, slows under `gravity`, and fades over its lifetime. Playing on create,
// it bursts `bursts` times, the first `delay` seconds after its first frame and then every
// `interval` seconds. A particle that dies can set off `deathBurst`, another emitter, at the
// place it died: a rocket and its explosion. Random draws come from the host's seeded source, so
// bursts repeat with the seed.
class ParticleEmitter : public Component, public Drawable {
  public:
    // Template fields.
    int burstCount = 16;
    float lifetime = 0.6f;        // seconds, each particle
    float lifetimeJitter = 0.2f;  // up to this much shorter, at random
    float speed = 320;            // units per second at birth
    float speedJitter = 0.5f;     // a fraction of `speed` taken off at random
    float size = 22;
    float spread = 360;  // degrees around straight up
    float gravity = 0;   // units per second squared, downwards
    Color startColor{1, 1, 1, 1};
    bool playOnCreate = true;
    std::string sprite;     // "Image/NAME"; none draws squares
    float delay = 0;        // seconds from its first frame to its first burst
    int bursts = 1;         // bursts when playing on create
    float interval = 0.5f;  // seconds between those bursts
    // Bursts `burstCount` of its own particles where each of this emitter's particles dies
    // (itself excepted).
    ParticleEmitter* deathBurst = nullptr;
    int maxParticles = 500;  // live at once; a burst past this is cut short

    void Emit(int count);
    // A burst from `position`, in the node's space.
    void EmitAt(int count, Vec2 position);
    void SetStartColor(const Color& c) { startColor = c; }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Particles in flight, or bursts still to come.
    bool IsAlive() const { return !particles_.empty() || burstsLeft_ > 0; }

    void AppendDrawItems(DrawList& list, const DrawPlace& at) const override;
    void Describe(Json& out) const override;

  protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    std::unique_ptr<Component> CloneSettings() const override;
    void RemapClonedReferences(const CloneMap& map) override;

  private:
    void EmitDue();

    std::vector<Particle> particles_;
    std::shared_ptr<const ImageAsset> spriteAsset_;
    float elapsed_ = 0;  // since the first frame
    int burstsLeft_ = 0;
    float nextBurstAt_ = 0;
};

}  // namespace host
