#include "effects/EffectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/EffectXiaoChuLine.h"
#include "frame/GlobalConst.h"
#include "host/scene/SceneDump.h"
#include "tests/support/UiFixture.h"

namespace {

constexpr float kDt = 1.0f / 64;

struct Line {
    int streaks;
    host::Color color;
};

class EffectPoolTest : public testing_support::UiFixture {
  protected:
    // One line's streaks on a copy from `pool`, placed and played as a board does; the dumps of
    // the effect's parent every tenth of a second until the copy has gone.
    std::vector<std::string> Play(EffectPool& pool, const Line& line, uint64_t* id = nullptr) {
        host::Node& parent = *Ui().MiddleCanvas();
        std::vector<std::string> dumps;
        host::Node* effect = pool.Take(parent);
        EXPECT_NE(effect, nullptr);
        if (!effect) return dumps;
        if (id) *id = effect->Id();
        effect->SetScale({1.5f, 1.5f});
        effect->SetRotation(30.0f * static_cast<float>(line.streaks));
        // An even count stays at the centre, as a line whose ray meets no edge.
        if (line.streaks % 2) effect->SetWorldPosition({20.0f * line.streaks, -40});
        auto* streaks = effect->GetComponent<EffectXiaoChuLine>();
        EXPECT_NE(streaks, nullptr);
        if (!streaks) return dumps;
        streaks->PlayAnimation(300.0f + 40.0f * static_cast<float>(line.streaks), line.color, 0.5f,
                               line.streaks);
        for (int i = 0; i < 12; ++i) {
            dumps.push_back(host::DumpNode(parent).Dump(1));
            Step(6, kDt);
        }
        return dumps;
    }
};

// More streaks than before, fewer, one, and the same again, in other colours.
const Line kLines[] = {{3, {1, 0.2f, 0.2f, 1}}, {1, {0.2f, 1, 0.2f, 1}}, {5, {0.2f, 0.2f, 1, 1}},
                       {2, {1, 1, 0.2f, 1}},    {5, {1, 0.2f, 1, 1}},    {4, {0.2f, 1, 1, 1}}};

TEST_F(EffectPoolTest, AStreakCopyUsedAgainLooksAndGoesAsANewOne) {
    EffectPool pool(GlobalConst::EFFECT_XIAOCHU_LINE);
    uint64_t first = 0;
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.streaks);
        uint64_t id = 0;
        const std::vector<std::string> reused = Play(pool, line, &id);
        if (first == 0) first = id;
        EXPECT_EQ(id, first);  // the one copy, each time
        EffectPool fresh(GlobalConst::EFFECT_XIAOCHU_LINE);
        const std::vector<std::string> made = Play(fresh, line);
        ASSERT_EQ(reused.size(), made.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(reused[i], made[i]);
        }
        // Gone from the tree a second after its first frame, as a new copy goes.
        EXPECT_EQ(reused.back(), host::DumpNode(*Ui().MiddleCanvas()).Dump(1));
        EXPECT_NE(reused.front(), reused.back());
    }
    for (const auto& e : logLines_) EXPECT_EQ(e.level, host::LogLevel::Info) << e.message;
}

// Two lines of one move take two copies, and the next move the first of them again; clearing
// removes the parked ones.
TEST_F(EffectPoolTest, ACopyStillPlayingIsNotTakenClearingRemovesTheParkedOnes) {
    EffectPool pool(GlobalConst::EFFECT_XIAOCHU_LINE);
    host::Node& parent = *Ui().MiddleCanvas();
    host::Node* a = pool.Take(parent);
    host::Node* b = pool.Take(parent);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    Step(70, kDt);
    EXPECT_TRUE(a->IsParked());
    EXPECT_TRUE(b->IsParked());
    EXPECT_EQ(pool.Take(parent), a);

    const uint64_t parked = b->Id();
    pool.Clear();
    Step();
    EXPECT_EQ(Scene().FindById(parked), nullptr);  // the parked copy went
    EXPECT_EQ(Scene().FindById(a->Id()), a);       // the one in use stays

    EffectPool missing("eff_missing");
    EXPECT_EQ(missing.Take(parent), nullptr);
    EXPECT_FALSE(Messages(static_cast<int>(host::LogLevel::Error)).empty());
}

}  // namespace
