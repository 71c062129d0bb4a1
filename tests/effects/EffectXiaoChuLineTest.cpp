/*
 * Spawns the line effect from its template and checks how it lays out its streaks, how many it
 * allows, and how they grow, flatten and vanish. Each streak has a head (Trails), a glow
 * (HaloRects with HaloImages) and a body (LineRects), held in lists that share one index.
 * CreatEffectLine only lays the streaks out, while PlayAnimation also colours and animates them
 * and ends with the effect's removal.
 */
#include "effects/EffectXiaoChuLine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/CommonFunction.h"
#include "frame/GlobalConst.h"
#include "frame/ResourceManager.h"
#include "tests/support/UiFixture.h"

namespace {

constexpr float kDt = 1.0f / 64;

class EffectXiaoChuLineTest : public testing_support::UiFixture {
  protected:
    // Also demands that nothing above Info has been logged so far, so a test that provokes a
    // warning has to clear the log before it spawns again.
    EffectXiaoChuLine* Spawn() {
        auto templ = ResourceManager::Instance()->LoadEffectObj(GlobalConst::EFFECT_XIAOCHU_LINE);
        EXPECT_NE(templ, nullptr);
        auto* line =
            CommonFunction::InstantiateObject<EffectXiaoChuLine>(templ.get(), Ui().MiddleCanvas());
        for (const auto& e : logLines_) EXPECT_EQ(e.level, host::LogLevel::Info) << e.message;
        return line;
    }
    // Every streak's head, glow and body at its height.
    static void ExpectStreaksAt(const EffectXiaoChuLine& line, const std::vector<float>& ys) {
        // The lengths are asserted before the loop, which reads all four lists by one index.
        ASSERT_EQ(line.LineRects.size(), ys.size());
        ASSERT_EQ(line.HaloRects.size(), ys.size());
        ASSERT_EQ(line.HaloImages.size(), ys.size());
        ASSERT_EQ(line.Trails.size(), ys.size());
        for (std::size_t i = 0; i < ys.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(line.Trails[i]->LocalPosition(), (host::Vec2{0, ys[i]}));
            EXPECT_EQ(line.HaloRects[i]->LocalPosition(), (host::Vec2{0, ys[i]}));
            // The body starts 50 units to the right of the head and glow, at the same height.
            EXPECT_EQ(line.LineRects[i]->LocalPosition(), (host::Vec2{50, ys[i]}));
            EXPECT_EQ(line.HaloRects[i]->Scale(), (host::Vec2{1, 1}));
            EXPECT_EQ(line.LineRects[i]->Scale(), (host::Vec2{1, 1}));
            ASSERT_NE(line.HaloImages[i], nullptr);
            EXPECT_EQ(&line.HaloImages[i]->GetNode(), line.HaloRects[i]);
        }
    }
};

TEST_F(EffectXiaoChuLineTest, OneStreakLiesOnTheAxisAndStartsFromNothing) {
    auto* line = Spawn();
    ASSERT_NE(line, nullptr);
    // Counting the children before and after shows whether parts were copied or reused.
    const std::size_t parts = line->GetNode().ChildCount();
    // A streak left over from an earlier run.
    line->LineRect->SetSizeDelta({300, 12});
    line->HaloRect->SetSizeDelta({400, 60});
    line->HaloRect->SetScale({1, 0});
    line->trail->SetLocalPosition({200, 5});

    line->CreatEffectLine(1);
    // The first streak uses the template's own parts, so what an earlier run left has to be
    // undone: widths go to 0 while the heights 12 and 60 stay, the glow's scale returns to 1 and
    // the head to the start.
    ExpectStreaksAt(*line, {0});
    EXPECT_EQ(line->LineRects[0], line->LineRect);
    EXPECT_EQ(line->HaloImages[0], line->HaloImage);
    EXPECT_EQ(line->LineRect->SizeDelta(), (host::Vec2{0, 12}));
    EXPECT_EQ(line->HaloRect->SizeDelta(), (host::Vec2{0, 60}));
    EXPECT_EQ(line->GetNode().ChildCount(), parts);  // no copies
}

TEST_F(EffectXiaoChuLineTest, ThreeStreaksAre26UnitsApartAroundTheAxis) {
    auto* line = Spawn();
    ASSERT_NE(line, nullptr);
    const std::size_t parts = line->GetNode().ChildCount();
    line->CreatEffectLine(3);
    // The heights follow 26 * (i - (n - 1) / 2): three streaks give -26, 0 and 26, two give -13
    // and 13.
    ExpectStreaksAt(*line, {-26, 0, 26});
    // Two further streaks, each with a copied head, glow and body.
    EXPECT_EQ(line->GetNode().ChildCount(), parts + 2 * 3);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(line->LineRects[i]->Parent(), &line->GetNode());
        // Each copy needs an image component of its own to be coloured, while the sprite behind it
        // is shared.
        EXPECT_NE(line->HaloImages[i], line->HaloImage);
        ASSERT_NE(line->HaloImages[i]->Sprite(), nullptr);
        EXPECT_EQ(line->HaloImages[i]->Sprite(), line->HaloImage->Sprite());
        EXPECT_EQ(line->Trails[i]->ChildCount(), line->trail->ChildCount());  // the head's core
    }
}

// A combo from a damaged save asked for two billion copies once; the streaks stop at the cap.
TEST_F(EffectXiaoChuLineTest, StreaksStopAtTheCapWithOneWarningPastIt) {
    // The cap itself passes quietly, one more is cut with a warning, and so is the largest int,
    // which would show a count that overflows or is used before it is limited.
    const std::pair<int, bool> cases[] = {{EffectXiaoChuLine::kMaxStreaks, false},
                                          {EffectXiaoChuLine::kMaxStreaks + 1, true},
                                          {2147483647, true}};
    for (const auto& [count, warned] : cases) {
        SCOPED_TRACE(count);
        // The warning of the previous case would otherwise fail the log check in Spawn and be
        // counted again below.
        logLines_.clear();
        auto* line = Spawn();
        ASSERT_NE(line, nullptr);
        const std::size_t parts = line->GetNode().ChildCount();
        line->CreatEffectLine(count);
        const std::size_t cap = EffectXiaoChuLine::kMaxStreaks;
        EXPECT_EQ(line->LineRects.size(), cap);
        // The first streak adds no children, so the cap adds three for each of the others.
        EXPECT_EQ(line->GetNode().ChildCount(), parts + 3 * (cap - 1));
        const auto warnings = Messages(static_cast<int>(host::LogLevel::Warning));
        ASSERT_EQ(warnings.size(), warned ? 1u : 0u);
        if (warned) {
            // The warning names the number asked for, not the number drawn.
            EXPECT_NE(warnings[0].find(std::to_string(count) + " streaks"), std::string::npos)
                << warnings[0];
        }
        line->GetNode().Destroy();
    }
}

TEST_F(EffectXiaoChuLineTest, TwoStreaksGrowToTheLengthGlowingThenFlattenAndTheEffectGoes) {
    auto* line = Spawn();
    ASSERT_NE(line, nullptr);
    // The id is kept because the effect destroys itself, after which line must not be used.
    const uint64_t id = line->GetNode().Id();
    const host::Color blue{0.37f, 0.61f, 1, 1};
    line->PlayAnimation(676, blue, 0.3f, 2);
    ExpectStreaksAt(*line, {-13, 13});
    for (auto* glow : line->HaloImages) EXPECT_EQ(glow->GetColor(), blue);

    Step(10, kDt);  // halfway
    for (std::size_t i = 0; i < 2; ++i) {
        // Only the bounds are checked midway, so the test does not depend on the easing curve.
        EXPECT_GT(line->LineRects[i]->SizeDelta().x, 0);
        EXPECT_LT(line->LineRects[i]->SizeDelta().x, 676);
    }
    Step(10, kDt);  // 0.31 s: grown
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const float y = i == 0 ? -13 : 13;
        EXPECT_EQ(line->LineRects[i]->SizeDelta(), (host::Vec2{676, 12}));
        // The glow is 100 units longer than the body, 50 past each end: it covers 0 to 776 and the
        // body 50 to 726.
        EXPECT_EQ(line->HaloRects[i]->SizeDelta(), (host::Vec2{776, 60}));
        EXPECT_EQ(line->Trails[i]->LocalPosition(), (host::Vec2{676, y}));
        // The body grows from its left end, 50 units in from the glow's.
        const host::Rect body = line->LineRects[i]->WorldRect();
        const host::Vec2 origin = line->GetNode().WorldPosition();
        EXPECT_NEAR(body.min.x - origin.x, 50, 1e-3);
        EXPECT_NEAR(body.max.x - origin.x, 726, 1e-3);
        EXPECT_EQ(line->LineRects[i]->Scale().y, 1);
    }

    Step(3, kDt);  // flattening
    // One body and one glow, taken from different streaks, cover both kinds of part and both
    // streaks.
    for (auto* n : {line->LineRects[0], line->HaloRects[1]}) {
        EXPECT_GT(n->Scale().y, 0);
        EXPECT_LT(n->Scale().y, 1);
    }
    Step(5, kDt);  // 0.1 s after growing
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(line->LineRects[i]->Scale(), (host::Vec2{1, 0}));
        EXPECT_EQ(line->HaloRects[i]->Scale(), (host::Vec2{1, 0}));
        // The head keeps its scale; only the body and the glow flatten.
        EXPECT_EQ(line->Trails[i]->Scale(), (host::Vec2{1, 1}));
    }

    // 68 frames in all, or 1.06 s.
    Step(40, kDt);  // past a second since it appeared
    EXPECT_EQ(Scene().FindById(id), nullptr);
}

}  // namespace
