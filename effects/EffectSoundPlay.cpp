// A firework's sounds as its particles are born and die (EffectSoundPlay.h).
#include "effects/EffectSoundPlay.h"

#include <algorithm>
#include <string>

#include "frame/GlobalConst.h"
#include "frame/SoundManager.h"
#include "host/motion/Sequence.h"
#include "host/runtime/Host.h"

namespace {
// Each frame, copies the emitter's live particles into a buffer and judges from their remaining
// lifetimes which were just born and which are about to die. Births play an emission sound, while
// deaths play a boom and start delayed crackles as sequences on this node.
void Play(const std::string& clip, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerSound(clip, volume);
}

host::Sequence CrackleAfter(float seconds) {
    co_await host::WaitSeconds{seconds};
    Play(GlobalConst::SOUND_EFFECT_CRACKLE, 0.4f);
}
}  // namespace

void EffectSoundPlay::OnFrame() {
    if (!ps) return;
    // Tried again each frame until the emitter has particles; after that the size stays fixed.
    if (particles.empty()) particles.resize(ps->Particles().size());
    if (particles.empty()) return;
    // The buffer keeps the size of the first burst it saw.
    const auto& live = ps->Particles();
    const std::size_t n = std::min(particles.size(), live.size());
    std::copy(live.begin(), live.begin() + static_cast<std::ptrdiff_t>(n), particles.begin());
    host::Host& h = GetHost();
    const float dt = h.GetClock().DeltaTime();
    for (std::size_t i = 0; i < n; ++i) {
        const host::Particle& p = particles[i];
        // Less than one frame of life is left, so this is taken as the particle's death.
        if (p.remainingLifetime < dt) {
            Play(GlobalConst::SOUND_EFFECT_BOOM, 0.8f);
            for (float wait : {0.25f, 0.40f, 0.55f, 0.70f, 0.85f}) {
                h.Sequences().Start(GetNode(), CrackleAfter(wait));
            }
        }
        // At most one frame old: with a lifetime of 2 and a frame of 0.02, this holds while 1.98
        // or more remains.
        if (p.remainingLifetime >= p.startLifetime - dt) {
            Play(std::string(GlobalConst::SOUND_EFFECT_EMISSION) +
                     std::to_string(h.GetRandom().Range(1, 3)),
                 0.2f);
        }
    }
}
