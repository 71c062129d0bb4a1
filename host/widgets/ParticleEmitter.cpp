// Emitting, moving, fading and drawing particles, and the bursts set off when they die.
#include "host/widgets/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "host/assets/ResourceLoader.h"
#include "host/core/Clock.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/scene/HostServices.h"
#include "host/scene/NodeClone.h"

namespace host {

// Keeps a list of live particles in the node's own space: timed bursts or direct Emit calls add to
// it, and each frame ages and moves them, sets off death bursts and then removes the dead.
// OnFirstFrame arms the burst timer that OnFrame advances. A sprite that cannot be loaded is
// logged, and the particles are still emitted and drawn without it.
void ParticleEmitter::OnCreated() {
    if (sprite.empty()) return;
    spriteAsset_ = std::dynamic_pointer_cast<const ImageAsset>(
        GetServices().Resources().Load("Image/" + sprite, AssetKind::Sprite));
    if (!spriteAsset_) GetServices().GetLog().Error("ParticleEmitter: no sprite Image/" + sprite);
}

void ParticleEmitter::OnFirstFrame() {
    // With this off burstsLeft_ stays 0, so particles come only from Emit and EmitAt.
    if (!playOnCreate) return;
    burstsLeft_ = std::max(bursts, 0);
    nextBurstAt_ = delay;
    EmitDue();
}

void ParticleEmitter::EmitDue() {
    // Catches up after a long frame: with bursts due at 0.5 and 1.0 and elapsed_ at 1.2, both fire
    // now. Stepping from the due time rather than from elapsed_ keeps the rhythm from drifting.
    while (burstsLeft_ > 0 && elapsed_ >= nextBurstAt_) {
        Emit(burstCount);
        --burstsLeft_;
        nextBurstAt_ += std::max(interval, 0.0f);
    }
}

void ParticleEmitter::Emit(int count) {
    EmitAt(count, {0, 0});
}

void ParticleEmitter::EmitAt(int count, Vec2 position) {
    Random& random = GetServices().GetRandom();
    // With 490 live and a limit of 500, a burst of 16 is cut to 10; at the limit the loop does not
    // run.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = position;
        // 90 degrees is straight up, so a spread of 60 gives 60 to 120. Angle, speed and lifetime
        // are drawn in this order for each particle; changing it changes what a seed produces.
        const float degrees = 90 + random.Range(-spread / 2, spread / 2);
        const float radians = degrees * 3.14159265f / 180;
        const float v = speed * (1 - random.Range(0.0f, speedJitter));
        p.velocity = {std::cos(radians) * v, std::sin(radians) * v};
        p.size = size;
        p.color = startColor;
        p.startLifetime = lifetime * (1 - random.Range(0.0f, lifetimeJitter));
        p.remainingLifetime = p.startLifetime;
        particles_.push_back(p);
    }
}

void ParticleEmitter::OnFrame() {
    const float dt = GetServices().GetClock().DeltaTime();
    elapsed_ += dt;
    EmitDue();  // before moving, as a first-frame burst moves in the frame it is born
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.position += p.velocity * dt;
        p.velocity.y -= gravity * dt;
    }
    // Bursting into itself would grow particles_ while the loop below walks it, invalidating the
    // iteration.
    if (deathBurst && deathBurst != this) {
        // Goes from this node's space to world and then into the other emitter's space, where
        // EmitAt expects its position.
        const Affine2 toBurst =
            deathBurst->GetNode().LocalToWorld().Inverse() * GetNode().LocalToWorld();
        for (const Particle& p : particles_) {
            if (p.remainingLifetime <= 0) {
                deathBurst->EmitAt(deathBurst->burstCount, toBurst.Apply(p.position));
            }
        }
    }
    // Must follow the death bursts, which still need the dead particles' positions.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());
}

// Particles, timers and the loaded sprite are left out, so a copy starts afresh and loads its
// sprite by name. deathBurst still points at the original's target until RemapClonedReferences
// runs.
std::unique_ptr<Component> ParticleEmitter::CloneSettings() const {
    auto copy = std::make_unique<ParticleEmitter>();
    copy->burstCount = burstCount;
    copy->lifetime = lifetime;
    copy->lifetimeJitter = lifetimeJitter;
    copy->speed = speed;
    copy->speedJitter = speedJitter;
    copy->size = size;
    copy->spread = spread;
    copy->gravity = gravity;
    copy->startColor = startColor;
    copy->playOnCreate = playOnCreate;
    copy->sprite = sprite;
    copy->delay = delay;
    copy->bursts = bursts;
    copy->interval = interval;
    copy->deathBurst = deathBurst;
    copy->maxParticles = maxParticles;
    return copy;
}

void ParticleEmitter::RemapClonedReferences(const CloneMap& map) {
    deathBurst = map.Map(deathBurst);
}

void ParticleEmitter::AppendDrawItems(DrawList& list, const DrawPlace& at) const {
    for (const Particle& p : particles_) {
        DrawItem& item = list.items.emplace_back();
        item.kind = DrawItem::Kind::Sprite;
        item.transform = at.node.world * Affine2::Compose(p.position, 0, {1, 1});
        item.rect = {{-p.size / 2, -p.size / 2}, {p.size / 2, p.size / 2}};
        item.color = p.color;
        // Fades out over its life.
        item.color.a *= p.startLifetime > 0 ? p.remainingLifetime / p.startLifetime : 0;
        item.sprite = spriteAsset_.get();
    }
}

void ParticleEmitter::Describe(Json& out) const {
    out.Set("particles", static_cast<int>(particles_.size()));
}

}  // namespace host
