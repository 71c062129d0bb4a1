/*
 * Runs particle emitters in a test host and checks three things: bursts repeat for a given seed,
 * delayed bursts come in the right frames, and a dying particle sets off another emitter. Emitters
 * are built in code or from JSON templates, then stepped in frames of fixed length, so expected
 * times are whole frame counts.
 */
#include "host/widgets/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/data/Json.h"
#include "host/runtime/HostEffects.h"
#include "host/scene/ComponentRegistry.h"
#include "host/scene/Template.h"
#include "tests/support/HostFixture.h"

namespace {

// A power of two is exact in binary, so summed frames carry no rounding: 16 of them are precisely
// 0.25 s.
constexpr float kDt = 1.0f / 64;

class ParticleEmitterTest : public testing_support::HostFixture {
  protected:
    // Effect types are registered first because the template names its components by type.
    // Failures use EXPECT and a null return, as gtest's ASSERT macros need a void function.
    host::Node* Instantiate(const std::string& text) {
        host::RegisterHostEffects(Host().Components());
        std::string error;
        auto doc = host::Json::Parse(text, &error);
        EXPECT_TRUE(doc.has_value()) << error;
        if (!doc) return nullptr;
        host::Node* parent = Scene().CreateRoot("Canvas");
        host::Node* copy = host::InstantiateTemplate(*doc, "Effect/Test.json", *parent,
                                                     Host().Components(), Host().GetLog());
        EXPECT_NE(copy, nullptr) << testing::PrintToString(Messages());
        return copy;
    }
    host::ParticleEmitter* EmitterAt(host::Node* root, const char* path) {
        host::Node* n = path[0] ? root->Find(path) : root;
        return n ? n->GetComponent<host::ParticleEmitter>() : nullptr;
    }
};

TEST_F(ParticleEmitterTest, ABurstOnCreateIsTheSameForTheSameSeed) {
    std::vector<host::Vec2> first;
    for (int run = 0; run < 2; ++run) {
        StartHost({}, 11);
        host::Node* n = Scene().CreateRoot("Fx");
        auto& e = n->AddComponentUncreated<host::ParticleEmitter>();
        // Set before creation completes, since the burst on create takes its count from here.
        e.burstCount = 5;
        Scene().CompleteCreation(*n);
        Step(1, kDt);
        ASSERT_EQ(e.Particles().size(), 5u);  // the whole burst in the first frame
        std::vector<host::Vec2> velocities;
        for (const auto& p : e.Particles()) velocities.push_back(p.velocity);
        if (run == 0)
            first = velocities;
        else
            EXPECT_EQ(velocities, first);
    }
}

TEST_F(ParticleEmitterTest, DelayedBurstsComeAtTheirTimesAndThenStop) {
    host::Node* fx = Instantiate(R"({"name": "Fx", "components": [
        {"type": "ParticleEmitter", "burstCount": 2, "lifetime": 10, "lifetimeJitter": 0,
         "delay": 0.25, "bursts": 3, "interval": 0.5}]})");
    ASSERT_NE(fx, nullptr);
    auto* e = EmitterAt(fx, "");
    // Frames end at k/64 s: bursts in frames 16 (0.25 s), 48 (0.75 s) and 80 (1.25 s).
    struct Check {
        int frame;
        std::size_t particles;
    };
    // Frames are absolute, so the loop steps the differences: 1, 14, 1, 31 and so on. The pairs
    // 15/16 and 47/48 pin a burst to one frame. A lifetime of 10 s is 640 frames, so at frame 200
    // all 3 x 2 particles still fly.
    const Check checks[] = {{1, 0}, {15, 0}, {16, 2}, {47, 2}, {48, 4}, {80, 6}, {200, 6}};
    int frame = 0;
    for (const Check& c : checks) {
        Step(c.frame - frame, kDt);
        frame = c.frame;
        EXPECT_EQ(e->Particles().size(), c.particles) << "frame " << c.frame;
        EXPECT_TRUE(e->IsAlive()) << "frame " << c.frame;  // waiting or in flight
    }
    // Every burst moves in the frame it is born, as the first one always did.
    for (const auto& p : e->Particles()) EXPECT_LT(p.remainingLifetime, p.startLifetime);
}

TEST_F(ParticleEmitterTest, EachDeathSetsOffTheOtherEmitterWhereTheParticleDied) {
    // Rockets fly "up" their turned node, so to the left on screen; the explosions live on a
    // node of their own elsewhere, capped at seven particles.
    host::Node* fx = Instantiate(R"({"name": "Fx", "children": [
        {"name": "Rocket", "anchoredPosition": [100, -50], "rotation": 90, "components": [
          {"type": "ParticleEmitter", "burstCount": 2, "lifetime": 0.5, "lifetimeJitter": 0,
           "speed": 128, "speedJitter": 0, "spread": 0, "deathBurst": "Bang"}]},
        {"name": "Bang", "anchoredPosition": [-30, 80], "scale": [2, 2], "components": [
          {"type": "ParticleEmitter", "playOnCreate": false, "burstCount": 5, "speed": 0,
           "lifetime": 1, "maxParticles": 7}]}]})");
    ASSERT_NE(fx, nullptr);
    auto* rocket = EmitterAt(fx, "Rocket");
    auto* bang = EmitterAt(fx, "Bang");

    Step(31, kDt);
    EXPECT_EQ(rocket->Particles().size(), 2u);
    EXPECT_TRUE(bang->Particles().empty());
    // In the rocket's own space the flight is 128 x 0.5 = 64 units up; the quarter turn makes it
    // 64 to the left, from x 100 to 36.
    const host::Vec2 end = rocket->GetNode().LocalToWorld().Apply({0, 128 * 0.5f});
    EXPECT_NEAR(end.x, 100 - 64, 1e-3);
    Step(1, kDt);  // 0.5 s: both rockets die in this frame
    EXPECT_TRUE(rocket->Particles().empty());
    ASSERT_EQ(bang->Particles().size(), 7u);  // 5 + 5, cut at the cap
    // Speed 0 keeps these where they were born. Positions are local to a moved node scaled by 2,
    // so they are compared in world space.
    for (const auto& p : bang->Particles()) {
        const host::Vec2 at = bang->GetNode().LocalToWorld().Apply(p.position);
        EXPECT_NEAR(at.x, end.x, 1e-3);
        EXPECT_NEAR(at.y, end.y, 1e-3);
    }
    EXPECT_FALSE(rocket->IsAlive());
}

}  // namespace
