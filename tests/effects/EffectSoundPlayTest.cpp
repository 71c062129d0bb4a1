/*
 * Ties a particle emitter to EffectSoundPlay and follows the sounds through the particles' life: a
 * swoosh at birth, a boom at death and crackles some time later.
 */
#include <gtest/gtest.h>

#include "effects/EffectSoundPlay.h"
#include "frame/SoundManager.h"
#include "host/widgets/ParticleEmitter.h"
#include "tests/support/UiFixture.h"

namespace {

class EffectSoundPlayTest : public testing_support::UiFixture {
  protected:
    int Heard(const std::string& prefix) {
        int n = 0;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        for (const auto& r : Platform().AudioRecords()) n += r.clip.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(EffectSoundPlayTest, FireworksSwooshWhenBornAndBoomAndCrackleWhenTheyDie) {
    SoundManager::Instance()->Initialize();
    host::Node* fx = Ui().TopCanvas()->CreateChild("Firework");
    // Creation is held back until the emitter and the sounds are set up and linked through ps;
    // CompleteCreation then finishes the node.
    auto& emitter = fx->AddComponentUncreated<host::ParticleEmitter>();
    emitter.burstCount = 4;
    emitter.lifetime = 0.51f;
    emitter.lifetimeJitter = 0;
    auto& sounds = fx->AddComponentUncreated<EffectSoundPlay>();
    sounds.ps = &emitter;
    Scene().CompleteCreation(*fx);

    Step(1, 1.0f / 64);
    EXPECT_GE(Heard("Fireworks_Swoosh"), 1);
    EXPECT_EQ(Heard("Boom"), 0);
    // 33 frames make 0.516 s, just past the lifetime.
    Step(32, 1.0f / 64);          // the particles' last frame (0.51 s of life)
    EXPECT_EQ(Heard("Boom"), 1);  // four deaths at once: the repeat guard keeps one
    EXPECT_EQ(Heard("Fireworks_Crackle"), 0);
    Step(20, 1.0f / 64);
    EXPECT_GE(Heard("Fireworks_Crackle"), 1);
    fx->SetActive(false);  // the crackles still pending stop with the node
    const int crackles = Heard("Fireworks_Crackle");
    Step(64, 1.0f / 64);
    EXPECT_EQ(Heard("Fireworks_Crackle"), crackles);
}

}  // namespace
