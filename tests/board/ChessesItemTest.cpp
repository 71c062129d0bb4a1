/*
 * Tests a single board cell with three ring slots, ordered small, middle, big, where 0 means an
 * empty slot. Rings are put in and cleared as data, while the pictures and the display data follow
 * in separate calls, so both sides are checked. The remaining tests cover the highlight, the
 * pulsing hint and the enter and exit callbacks. Every test builds its cell through `MakeCell`,
 * which creates the child images before the cell is initialised.
 */
#include <gtest/gtest.h>

#include "board/ChessesItem.h"
#include "host/widgets/ImageWidget.h"
#include "tests/support/UiFixture.h"

namespace {

class ChessesItemTest : public testing_support::UiFixture {
  protected:
    // A cell with its base picture, highlight and ring images (big ones only when asked).
    ChessesItem& MakeCell(bool withBig = true) {
        host::Node* n = Ui().MiddleCanvas()->CreateChild("Cell");
        n->SetSizeDelta({160, 160});
        for (const char* name : {"Anchors", "ItemFG", "Index1", "Index2", "Index3"}) {
            // Leaving out Index3 gives a cell with two ring images, for testing a big ring that
            // has no picture.
            if (!withBig && std::string(name) == "Index3") continue;
            n->CreateChild(name)->AddComponent<host::ImageWidget>();
        }
        auto& cell = n->AddComponent<ChessesItem>();
        cell.InitCom();
        return cell;
    }
    static RingsData Rings(uint8_t s, uint8_t m, uint8_t b) {
        RingsData d;
        d.SetRingsData({s, m, b});
        return d;
    }
};

TEST_F(ChessesItemTest, FitTestNeedsFreeSlotsAndPicturesForThem) {
    ChessesItem& cell = MakeCell();
    // With colour 3 in the middle, a small and a big ring still fit, but another middle one does
    // not, whatever its colour. A taken slot is an ordinary refusal and logs nothing, unlike the
    // missing picture further down.
    cell.PutOnDataToItem(Rings(0, 3, 0));
    EXPECT_TRUE(cell.CheckCanPutOn(Rings(1, 0, 2)));
    EXPECT_FALSE(cell.CheckCanPutOn(Rings(0, 1, 0)));  // the middle slot is taken
    EXPECT_TRUE(cell.CheckCanPutOn(Rings(0, 0, 0)));   // an empty piece fits anywhere
    EXPECT_TRUE(Messages(2).empty());

    ChessesItem& small = MakeCell(false);  // a layout without big rings
    EXPECT_FALSE(small.CheckCanPutOn(Rings(0, 0, 4)));
    EXPECT_EQ(Messages(2), (std::vector<std::string>{"圈的数量超出了范围需要查看"}));
}

TEST_F(ChessesItemTest, RingsGoInAndComeOutByColour) {
    ChessesItem& cell = MakeCell();
    cell.PutOnDataToItem(Rings(2, 0, 2));
    // The second piece fills the gap left by the first: {2, 0, 2} and {0, 5, 0} become {2, 5, 2}.
    // Clearing colour 2 then empties two slots and returns that number.
    cell.PutOnDataToItem(Rings(0, 5, 0));
    EXPECT_EQ(cell.CurrentData().Data(), (std::vector<uint8_t>{2, 5, 2}));
    EXPECT_EQ(cell.ClearFromColor(2), 2);
    EXPECT_EQ(cell.CurrentData().Data(), (std::vector<uint8_t>{0, 5, 0}));
    EXPECT_EQ(cell.DisplayData().Data(), (std::vector<uint8_t>{2, 5, 2}));  // still shown
    // Two slots hold 0 at this point, yet 0 is not found as a colour, because it marks an empty
    // slot.
    EXPECT_FALSE(cell.CheckIsHaveColor(0));
    cell.SelfExplosion();
    EXPECT_TRUE(cell.IsNull());
    EXPECT_TRUE(cell.GetIndexIsUsed(3));  // beyond the last slot counts as used
}

TEST_F(ChessesItemTest, HighlightAndPictures) {
    ChessesItem& cell = MakeCell();
    host::Node& node = cell.GetNode();
    auto* anchors = node.FindChild("Anchors")->GetComponent<host::ImageWidget>();
    EXPECT_EQ(anchors->GetColor(), (host::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(node.FindChild("ItemFG")->ActiveSelf());
    cell.ChangeAnchorsColor(true);
    EXPECT_EQ(anchors->GetColor(), (host::Color{1, 1, 1, 1}));
    EXPECT_TRUE(node.FindChild("ItemFG")->ActiveSelf());

    cell.PutOnDataToItem(Rings(0, 0, 7));
    cell.RefreshColor();
    auto* big = node.FindChild("Index3")->GetComponent<host::ImageWidget>();
    ASSERT_NE(big->Sprite(), nullptr);
    // The sprite name is made of the colour and the slot index: colour 7 in slot 2, the big one.
    EXPECT_EQ(big->Sprite()->Name(), "color_7_2");
}

TEST_F(ChessesItemTest, HintPointsAtTheLargestRingAndPulsesUntilRemoved) {
    ChessesItem& cell = MakeCell();
    host::Node* effect = cell.EffectObj();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->ActiveSelf());
    // The big slot is empty, so the middle ring is the largest one and only its hint may be
    // visible.
    cell.PutOnDataToItem(Rings(1, 1, 0));
    cell.TipsAnimation();
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_TRUE(effect->FindChild("TipsMiddleObj")->ActiveSelf());
    EXPECT_FALSE(effect->FindChild("TipsSmallObj")->ActiveSelf());
    EXPECT_FALSE(effect->FindChild("TipsBigObj")->ActiveSelf());
    auto* finger = effect->Find("TipsMiddleObj/Middlefinger")->GetComponent<host::ImageWidget>();
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        // 32 steps of 1/64 s make half a second, so the four samples are taken at 0.5, 1, 1.5 and
        // 2 s; indices 1 and 3 are the low and the high point of the pulse.
        Step(32, 1.0f / 64);  // half seconds
        alphas.push_back(finger->GetColor().a);
    }
    EXPECT_LT(alphas[1], 0.3f);   // down to 0.25 after 1 s
    EXPECT_GT(alphas[3], 0.95f);  // and back up after 2 s
    cell.RecoveryTipsAnimation();
    EXPECT_FALSE(effect->ActiveSelf());
    // Exact equality is right here: once the pulse has stopped, nothing may write the alpha again,
    // not even a slightly different value.
    const float kept = finger->GetColor().a;
    Step(16);
    EXPECT_EQ(finger->GetColor().a, kept);  // the pulse stopped where it was
}

}  // namespace

namespace {

TEST_F(ChessesItemTest, PointerEnteringAndLeavingIsToldToTheController) {
    ChessesItem& cell = MakeCell();
    cell.GetNode().FindChild("Anchors")->SetSizeDelta({160, 160});
    std::vector<std::string> told;
    cell.OnEnter = [&](ChessesItem* c) { told.push_back(c == &cell ? "enter" : "?"); };
    cell.OnExit = [&](ChessesItem* c) { told.push_back(c == &cell ? "exit" : "?"); };
    // The pointer starts outside, enters at (10, 10), moves within the cell to (20, 0) and leaves
    // at (0, 400). The cell is 160 wide and high, so the two middle points lie inside, and the
    // move between them must not report a second enter.
    for (host::Vec2 at :
         {host::Vec2{300, 300}, host::Vec2{10, 10}, host::Vec2{20, 0}, host::Vec2{0, 400}}) {
        host::FrameInput in;
        // Pointer events carry screen positions, so the canvas points are converted first.
        in.pointers = {{host::PointerEvent::Kind::Move, 0, Host().CanvasToScreen(at)}};
        StepInput(in);
    }
    EXPECT_EQ(told, (std::vector<std::string>{"enter", "exit"}));
}

}  // namespace
