/*
 * Checks how broken and exploding rings are shown: a burst effect appears on the cell after a
 * short delay, takes the colour of the rings and later removes itself. A cell keeps its current
 * data apart from the data on display, so the tests first change the data with `ClearFromColor` or
 * `SelfExplosion` and then start the animation that brings the display into line. Time moves only
 * through `Step`, which lets the tests look just before and just after each delay. The chain over
 * several cells and the helpers that copy templates are covered as well.
 */
#include <gtest/gtest.h>

#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "effects/AutoDestory.h"
#include "frame/SoundManager.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/ParticleEmitter.h"
#include "tests/support/UiFixture.h"

namespace {

class BreakAnimationTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        SoundManager::Instance()->Initialize();
        // The picture children are created under their names before `InitCom` is called on the
        // cell.
        host::Node* n = Ui().MiddleCanvas()->CreateChild("Cell");
        for (const char* name : {"Anchors", "Index1", "Index2", "Index3"}) {
            n->CreateChild(name)->AddComponent<host::ImageWidget>();
        }
        cell = &n->AddComponent<ChessesItem>();
        cell->InitCom();
    }
    // Looks the effect up afresh on each call, because it appears late and is destroyed again;
    // null means there is no burst at the moment.
    host::Node* Boom() { return cell->GetNode().FindChild("eff_Boom"); }
    ChessesItem* cell = nullptr;
};

TEST_F(BreakAnimationTest, BrokenRingsBurstInTheirColourAndTheEffectRemovesItself) {
    RingsData rings;
    rings.SetRingsData({3, 5, 3});
    cell->PutOnDataToItem(rings);
    cell->RefreshColor();
    // Two of the three slots in {3, 5, 3} hold colour 3, so 2 is returned and {0, 5, 0} remains.
    // The display follows as soon as the broken animation is started, before its burst is seen.
    EXPECT_EQ(cell->ClearFromColor(3), 2);
    cell->PlayBrokenAnimation(3);
    EXPECT_EQ(cell->DisplayData().Data(), (std::vector<uint8_t>{0, 5, 0}));
    EXPECT_EQ(Boom(), nullptr);  // the burst waits a tenth of a second

    // 7 steps of 1/64 s are about 0.109 s, just past the delay.
    Step(7, 1.0f / 64);
    ASSERT_NE(Boom(), nullptr);
    auto* emitter = Boom()->GetComponent<host::ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->startColor, CommonFunction::GetColorByModeAndIndex(3));
    EXPECT_EQ(cell->Com()->Image(0)->GetColor().a, 0);  // the broken rings are gone
    EXPECT_EQ(cell->Com()->Image(1)->GetColor().a, 1);  // the other stays
    Step(2);
    EXPECT_EQ(emitter->Particles().size(), 18u);
    for (const auto& p : emitter->Particles()) {
        EXPECT_LE(p.remainingLifetime, p.startLifetime);
        EXPECT_EQ(p.color, CommonFunction::GetColorByModeAndIndex(3));
    }
    EXPECT_EQ(Platform().AudioRecords().back().clip, "Break_Ring");

    // `emitter` belongs to the effect and must not be used after this step, which destroys it.
    Step(64);  // past the particles' lives and the effect's one second
    EXPECT_EQ(Boom(), nullptr);
}

TEST_F(BreakAnimationTest, SelfExplosionTakesTheLargestRingsColour) {
    RingsData rings;
    // The third slot is empty, so the largest ring present is the one in the second slot, and its
    // colour 6 is expected in the burst.
    rings.SetRingsData({2, 6, 0});
    cell->PutOnDataToItem(rings);
    cell->SelfExplosion();
    cell->PlaySelfExplosionAnimation();
    EXPECT_TRUE(cell->DisplayData().IsNull());
    Step(8, 1.0f / 64);
    ASSERT_NE(Boom(), nullptr);
    EXPECT_EQ(Boom()->GetComponent<host::ParticleEmitter>()->startColor,
              CommonFunction::GetColorByModeAndIndex(6));
}

TEST_F(BreakAnimationTest, ASelfRemovingEffectGoesEvenWhenHidden) {
    host::Node* fx = Ui().TopCanvas()->CreateChild("Fx");
    // The component is added uncreated so that `delayTime` is already set when `CompleteCreation`
    // brings it to life.
    fx->AddComponentUncreated<AutoDestory>().delayTime = 0.5f;
    Scene().CompleteCreation(*fx);
    Step(1, 0.25f);  // its first frame starts the count
    fx->SetActive(false);
    // The id is kept because the node is destroyed during the test; looking it up by id is valid
    // even then, while `fx` would dangle.
    const uint64_t id = fx->Id();
    // The first frame does not count towards the delay, so this step brings it to 0.25 s of 0.5
    // and the next one to the full 0.5, at which the node goes.
    Step(1, 0.25f);
    EXPECT_NE(Scene().FindById(id), nullptr);
    Step(1, 0.25f);
    EXPECT_EQ(Scene().FindById(id), nullptr);
}

}  // namespace

#include "tests/support/GameFixture.h"

namespace {

class ExplosionChainTest : public testing_support::GameFixture {};

TEST_F(ExplosionChainTest, CellsBurstOneAfterAnotherThenTheCallbackRuns) {
    Step();  // the game starts: Main runs its sequences
    std::vector<ChessesItem*> cells;
    for (int i = 0; i < 2; ++i) {
        host::Node* n = Ui().MiddleCanvas()->CreateChild("Cell" + std::to_string(i));
        for (const char* name : {"Anchors", "Index1", "Index2", "Index3"}) {
            n->CreateChild(name)->AddComponent<host::ImageWidget>();
        }
        auto& cell = n->AddComponent<ChessesItem>();
        cell.InitCom();
        RingsData rings;
        rings.SetRingsData({1, 2, 0});
        cell.PutOnDataToItem(rings);
        // Empties the cell's data before the chain plays, as in the single-cell test above.
        cell.SelfExplosion();
        cells.push_back(&cell);
    }
    bool done = false;
    // The callback holds a reference to `done`, which therefore has to live until the chain has
    // ended.
    CommonFunction::PlayExplosionAnimation(cells, [&] { done = true; });
    const auto boom = [&](int i) { return cells[i]->GetNode().FindChild("eff_Boom") != nullptr; };
    Step(7, 1.0f / 64);  // 0.11 s: the first cell has burst, the second waits its turn
    EXPECT_TRUE(boom(0));
    EXPECT_FALSE(boom(1));
    EXPECT_FALSE(done);
    // Now 17 steps, about 0.27 s, have passed and the second burst is there; two more, to about
    // 0.3 s, are enough for the callback.
    Step(10, 1.0f / 64);
    EXPECT_TRUE(boom(1));
    Step(2, 1.0f / 64);
    EXPECT_TRUE(done);
}

}  // namespace

#include "frame/ResourceManager.h"

namespace {

TEST_F(BreakAnimationTest, InstantiationHelpersPlaceCopiesUnderTheirParent) {
    host::Node* parent = Ui().TopCanvas()->CreateChild("Parent");
    parent->SetLayer("UI");
    auto tips = ResourceManager::Instance()->LoadUI("TipsEffectItem");
    // The copy takes its parent's layer, sits at the parent's origin and keeps the template's
    // name. A null template gives null instead of a failure.
    host::Node* copy = CommonFunction::InstantiateGameObject(tips.get(), parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->Layer(), "UI");
    EXPECT_EQ(copy->LocalPosition(), (host::Vec2{0, 0}));
    EXPECT_EQ(CommonFunction::InstantiateGameObject(nullptr, parent), nullptr);

    auto boom = ResourceManager::Instance()->LoadEffectObj("eff_Boom");
    // Returns the component on the new copy, not the one on the template. It is the copied one
    // where the template has it, otherwise one added to the copy.
    AutoDestory* own = CommonFunction::InstantiateObject<AutoDestory>(boom.get(), parent);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->delayTime, 1);  // the template's own component
    AutoDestory* added = CommonFunction::InstantiateObject<AutoDestory>(tips.get(), parent);
    ASSERT_NE(added, nullptr);  // added where the template has none
    EXPECT_EQ(added->GetNode().Name(), "TipsEffectItem");
}

}  // namespace
