/*
 * Tests a tray piece that is picked up, dragged and released. Pointer events are fed in one frame
 * at a time, and the piece reports them through its callbacks; whoever handles the release answers
 * with `UpEventCallback`, true for placed and false for not placed. That answer decides whether
 * the piece snaps back empty or glides home with its rings. Other tests cover when a touch is
 * refused, the ring pictures and the pop-in of a new piece.
 */
#include <gtest/gtest.h>

#include "board/DragBlock.h"
#include "frame/Main.h"
#include "frame/SoundManager.h"
#include "host/widgets/ImageWidget.h"
#include "persistence/PlayerData.h"
#include "tests/support/UiFixture.h"

namespace {

class DragBlockTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        SoundManager::Instance()->Initialize();
        piece = &MakePiece(true);
    }
    // A tray slot at (0, -300) with its ring images; the piece node itself follows the finger.
    DragBlock& MakePiece(bool withBig) {
        host::Node* n = Ui().TopCanvas()->CreateChild("Block");
        n->SetAnchoredPosition({0, -300});
        n->SetSizeDelta({150, 150});
        // This image is invisible but can still be hit by the pointer. The ring images are taken
        // out of hit testing, so touches go to the piece itself.
        n->AddComponent<host::ImageWidget>().SetColor({0, 0, 0, 0});
        for (const char* name : {"Index1", "Index2", "Index3"}) {
            if (!withBig && std::string(name) == "Index3") continue;
            n->CreateChild(name)->AddComponent<host::ImageWidget>().raycastTarget = false;
        }
        auto& block = n->AddComponent<DragBlock>();
        // Set before `InitCom`; here the node that is dragged is the slot's own node.
        block.DragObj = n;
        block.InitCom();
        return block;
    }
    // Runs exactly one frame of 1/64 s with a single event of pointer 0, so a press and its
    // release take two calls.
    void Pointer(host::PointerEvent::Kind kind, host::Vec2 canvas) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64;
        in.pointers = {{kind, 0, Host().CanvasToScreen(canvas)}};
        StepInput(in);
    }
    host::Vec2 WorldOfPiece() { return piece->GetNode().WorldPosition(); }
    DragBlock* piece = nullptr;
};

void ExpectNear(host::Vec2 a, host::Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST_F(DragBlockTest, PieceFloatsAboveTheFingerAndGlidesBackWhenNotPlaced) {
    piece->SetData({1, 2, 0});
    Step(40);  // past the pop-in
    int downs = 0, drags = 0;
    piece->EventOnPointerDown = [&](DragBlock*) { ++downs; };
    piece->EventOnDrag = [&](DragBlock*) { ++drags; };
    // Plays the part of a controller that found no place for the piece; without this answer the
    // release alone would not say which way the piece goes.
    piece->EventOnPointerUp = [](DragBlock* b) { b->UpEventCallback(false); };

    Pointer(host::PointerEvent::Kind::Down, {10, -290});
    EXPECT_EQ(downs, 1);
    Step(8);  // the 0.1 s rise
    // The piece is pressed 10 off its centre on both axes, yet it ends centred above the finger at
    // (10, -170): the grip offset is not kept.
    ExpectNear(WorldOfPiece(), {10, -290 + 120});

    Pointer(host::PointerEvent::Kind::Move, {60, 0});  // a drag: follows at once
    Pointer(host::PointerEvent::Kind::Move, {80, 40});
    EXPECT_GE(drags, 1);
    ExpectNear(WorldOfPiece(), {80, 40 + 120});

    Pointer(host::PointerEvent::Kind::Up, {80, 40});
    Step(3);
    // 3 frames after the release the piece must still be above its slot, which tells a glide from
    // a jump.
    EXPECT_GT(WorldOfPiece().y, -300.0f);  // still gliding
    Step(5);
    ExpectNear(WorldOfPiece(), {0, -300});
    const auto& heard = Platform().AudioRecords();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().clip, "Pickup_Ring");
    EXPECT_EQ(heard.back().clip, "Back_Ring");
    EXPECT_FLOAT_EQ(heard.back().volume, 0.2f);
}

TEST_F(DragBlockTest, PlacedPieceSnapsBackEmpty) {
    piece->SetData({0, 3, 0});
    // Called directly, without a press, and checked with no frame in between: the return home and
    // the emptying happen at once, not as an animation.
    piece->UpEventCallback(true);
    EXPECT_TRUE(piece->Used());
    EXPECT_TRUE(piece->Data().IsNull());
    ExpectNear(piece->GetNode().LocalPosition(), piece->OriginPos());
    EXPECT_EQ(Platform().AudioRecords().back().clip, "Putdown_Ring");
    int downs = 0;
    piece->EventOnPointerDown = [&](DragBlock*) { ++downs; };
    Pointer(host::PointerEvent::Kind::Down, {0, -300});  // a used slot takes no touch
    EXPECT_EQ(downs, 0);
}

TEST_F(DragBlockTest, NoPickUpAtGameOverOrWhileTheRingsFade) {
    piece->SetData({1, 0, 0});
    int downs = 0, ups = 0;
    piece->EventOnPointerDown = [&](DragBlock*) { ++downs; };
    piece->EventOnPointerUp = [&](DragBlock*) { ++ups; };
    PlayerData::Instance()->SetGameState(GamePlayState::GameOver);
    Pointer(host::PointerEvent::Kind::Down, {0, -300});
    // The release is needed even though the press was refused, so that pointer 0 is up again
    // before the next press.
    Pointer(host::PointerEvent::Kind::Up, {0, -300});
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(ups, 1);  // the release still reaches the controller

    // Back to Playing, so that the next refusal can come only from the fade.
    PlayerData::Instance()->SetGameState(GamePlayState::Playing);
    RingsData next;
    // The first argument is the slot and the second the colour: a big ring of colour 4, which
    // differs from what is shown and so starts a fade.
    next.InsertData(2, 4);
    piece->Com()->AsynSetComData(next);
    Pointer(host::PointerEvent::Kind::Down, {0, -300});
    Pointer(host::PointerEvent::Kind::Up, {0, -300});
    EXPECT_EQ(downs, 0);  // fading out
    Step(30);             // past the 0.4 s fade-out; the fade-in may still run
    EXPECT_FALSE(piece->Com()->Recoverying);
    Pointer(host::PointerEvent::Kind::Down, {0, -300});
    // Exactly one in total, which also confirms that the two earlier presses were never reported
    // late.
    EXPECT_EQ(downs, 1);
}

TEST_F(DragBlockTest, RingImagesShowTheirSlotsSprites) {
    RingsData middle;
    middle.InsertData(1, 2);  // palette index 2: green
    piece->Com()->SetComData(middle, 1);
    ASSERT_NE(piece->Com()->Image(1)->Sprite(), nullptr);
    // Colour 2 in slot 1. The two empty slots are hidden through zero alpha.
    EXPECT_EQ(piece->Com()->Image(1)->Sprite()->Name(), "color_2_1");
    EXPECT_EQ(piece->Com()->Image(0)->GetColor().a, 0);
    EXPECT_EQ(piece->Com()->Image(2)->GetColor().a, 0);
    EXPECT_EQ(piece->Com()->Image(1)->GetColor(), (host::Color{1, 1, 1, 1}));

    piece->Com()->AsynSetComData(middle);  // already shown: nothing to fade
    EXPECT_FALSE(piece->Com()->Recoverying);

    DragBlock& small = MakePiece(false);
    // Without Index3 the piece has two images. Data for the big slot is still accepted, and its
    // image is simply null, so callers have to check for that.
    EXPECT_EQ(small.Com()->MaxCount(), 2);
    RingsData big;
    big.InsertData(2, 1);
    small.Com()->SetComData(big, 1);
    EXPECT_EQ(small.Com()->Image(2), nullptr);  // never drawn
}

TEST_F(DragBlockTest, NewPiecePopsInWithAnOvershoot) {
    piece->SetData({1, 0, 0});
    // The small starting size is set by `SetData` itself, before any frame has run.
    EXPECT_FLOAT_EQ(piece->GetNode().Scale().x, 0.1f);
    float peak = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        // Keeps the largest scale seen in any frame, since the overshoot above 1 is gone by the
        // time the size settles at exactly 1.
        peak = std::max(peak, piece->GetNode().Scale().x);
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(piece->GetNode().Scale().x, 1.0f);
}

}  // namespace
