// The particle emitter's and box collider's template fields (HostEffects.h).
#include "host/runtime/HostEffects.h"

#include "host/scene/Collider2D.h"
#include "host/scene/ComponentRegistry.h"
#include "host/widgets/ParticleEmitter.h"

namespace host {

// Ties two component classes to their template names, each with a callback that copies template
// fields straight into public members. Nothing is range-checked here, so values arrive as the
// reader delivers them.
void RegisterHostEffects(ComponentRegistry& registry) {
    registry.Register<Collider2D>("Collider2D", [](Collider2D& c, FieldReader& r) {
        // Takes effect only when both sides are above zero: with {40, 0} Collider2D::Box falls
        // back to the node's rectangle.
        r.Read("size", c.size);
        r.Read("offset", c.offset);
    });
    registry.Register<ParticleEmitter>("ParticleEmitter", [](ParticleEmitter& e, FieldReader& r) {
        r.Read("burstCount", e.burstCount);
        r.Read("lifetime", e.lifetime);
        r.Read("lifetimeJitter", e.lifetimeJitter);
        r.Read("speed", e.speed);
        r.Read("speedJitter", e.speedJitter);
        r.Read("size", e.size);
        r.Read("spread", e.spread);
        r.Read("gravity", e.gravity);
        r.Read("startColor", e.startColor);
        r.Read("playOnCreate", e.playOnCreate);
        r.Read("sprite", e.sprite);
        r.Read("delay", e.delay);
        r.Read("bursts", e.bursts);
        r.Read("interval", e.interval);
        // Refers to another component rather than holding a plain value, hence ReadComponent.
        r.ReadComponent("deathBurst", e.deathBurst);
        r.Read("maxParticles", e.maxParticles);
    });
}

}  // namespace host
