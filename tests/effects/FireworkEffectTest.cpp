/*
 * Plays the whole new-high-score firework from its template and samples it frame by frame: how
 * high the rockets burst, in how many colours, how many particles live at once and when the effect
 * disappears. The sounds are read afterwards from the platform's audio records, which keep their
 * start times. Rockets are found through their EffectSoundPlay components, and each leads to its
 * explosion through deathBurst.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/CommonFunction.h"
#include "effects/EffectSoundPlay.h"
#include "frame/GlobalConst.h"
#include "frame/ResourceManager.h"
#include "frame/SoundManager.h"
#include "host/widgets/ParticleEmitter.h"
#include "tests/support/UiFixture.h"

namespace {

constexpr float kDt = 1.0f / 64;

class FireworkEffectTest : public testing_support::UiFixture {
  protected:
    // The base set-up comes first because the canvas and the sound manager depend on it. Anchors
    // from 0 to 1 with no size delta stretch newHigh over its parent, which gives the effect the
    // full area to fill.
    void SetUp() override {
        UiFixture::SetUp();
        SoundManager::Instance()->Initialize();
        newHigh = Ui().TopCanvas()->CreateChild("NewHighObj");
        newHigh->SetAnchors({0, 0}, {1, 1});
        newHigh->SetSizeDelta({0, 0});
    }
    // Returns start times instead of a count, so the tests can measure the gaps between sounds.
    std::vector<double> Heard(const std::string& prefix) {
        std::vector<double> at;
        for (const auto& r : Platform().AudioRecords()) {
            if (r.clip.rfind(prefix, 0) == 0) at.push_back(r.start);
        }
        return at;
    }
    host::Node* newHigh = nullptr;
};

TEST_F(FireworkEffectTest, RocketsRiseBurstHighInSeveralColoursWithTheirSoundsThenTheEffectGoes) {
    auto templ = ResourceManager::Instance()->LoadEffectObj(GlobalConst::EFFECT_NEWHIGHSCORE);
    ASSERT_NE(templ, nullptr);
    host::Node* fx = CommonFunction::InstantiateGameObject(templ.get(), newHigh);
    ASSERT_NE(fx, nullptr);
    for (const auto& e : logLines_) EXPECT_EQ(e.level, host::LogLevel::Info) << e.message;
    const uint64_t id = fx->Id();
    EXPECT_EQ(fx->WorldRect().Size(), newHigh->WorldRect().Size());  // over the whole screen

    // Rockets carry the sounds; their explosions are the emitters they set off.
    std::vector<host::ParticleEmitter*> rockets;
    for (auto* sounds : fx->GetComponentsInChildren<EffectSoundPlay>()) {
        // Both links are asserted here because the frame loop follows them without checking.
        ASSERT_NE(sounds->ps, nullptr);
        ASSERT_NE(sounds->ps->deathBurst, nullptr);
        rockets.push_back(sounds->ps);
    }
    ASSERT_GE(rockets.size(), 3u);
    // Taken after spawning and before the first frame, so the climb is measured from the launch.
    const double start = Host().GetClock().Time();
    std::set<std::string> colours;
    std::size_t most = 0;  // particles alive at once, all emitters together
    int lowestBurst = 1 << 20;
    // 200 frames, or 3.125 s: enough for the effect to end by itself, while one that never ends
    // still stops the loop.
    for (int frame = 0; frame < 3 * 64 + 8; ++frame) {
        Step(1, kDt);
        // Once the effect is gone, fx and the rocket pointers are dead, so the loop must end
        // before they are used.
        if (!Scene().FindById(id)) break;
        std::size_t alive = 0;
        for (auto* e : fx->GetComponentsInChildren<host::ParticleEmitter>()) {
            alive += e->Particles().size();
        }
        most = std::max(most, alive);
        for (auto* rocket : rockets) {
            const host::ParticleEmitter& bang = *rocket->deathBurst;
            // The rocket's node stays at the launch point while its particles climb, so it serves
            // as the ground level.
            const float floor = rocket->GetNode().WorldPosition().y;
            for (const auto& p : bang.Particles()) {
                // Older particles have already moved away from the burst, so only those within one
                // frame of their full lifetime tell where it happened.
                if (p.remainingLifetime < p.startLifetime - kDt) continue;  // born this frame only
                // Particle positions are local to the emitter and have to be in world units to
                // compare with floor.
                const host::Vec2 at = bang.GetNode().LocalToWorld().Apply(p.position);
                lowestBurst = std::min(lowestBurst, static_cast<int>(at.y - floor));
                // The three channels are joined into one text key, so the set counts distinct
                // colours.
                colours.insert(std::to_string(p.color.r) + std::to_string(p.color.g) +
                               std::to_string(p.color.b));
            }
        }
    }
    EXPECT_EQ(Scene().FindById(id), nullptr);  // gone after about three seconds
    // Without any burst this would still hold its large start value; the colour count below fails
    // in that case.
    EXPECT_GT(lowestBurst, 400);               // every explosion well above its launch
    EXPECT_GE(colours.size(), 3u);
    EXPECT_LE(most, 400u);

    const auto swooshes = Heard(GlobalConst::SOUND_EFFECT_EMISSION);
    const auto booms = Heard(GlobalConst::SOUND_EFFECT_BOOM);
    ASSERT_GE(swooshes.size(), 3u);  // launches at staggered times
    ASSERT_GE(booms.size(), 3u);
    // The first and last launch lie more than half a second apart, so the rockets do not all go up
    // together.
    EXPECT_GT(swooshes.back() - swooshes.front(), 0.5);
    EXPECT_GT(booms.front() - start, 0.5);  // a rocket climbs before it bursts
    EXPECT_FALSE(Heard(GlobalConst::SOUND_EFFECT_CRACKLE).empty());
}

}  // namespace
