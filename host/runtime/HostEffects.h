// RegisterHostEffects: the particle emitter and box collider made known to templates.
#pragma once

namespace host {

class ComponentRegistry;

// Makes the particle emitter and the box collider known to templates as "ParticleEmitter" and
// "Collider2D".
void RegisterHostEffects(ComponentRegistry& registry);

}  // namespace host
