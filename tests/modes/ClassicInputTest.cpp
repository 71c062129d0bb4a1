/*
 * Plays a live Classic board frame by frame and checks what the player would see, hear and feel.
 * The tests force known rings onto cells and tray pieces, then either send pointer input or close
 * and reopen the screen, and read back the cells, the audio records and the vibrations. Time
 * passes only through the frames they step, so the waits between input and check are part of each
 * scenario.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/SoundManager.h"
#include "tests/support/ClassicFixture.h"

// The Classic screen in the running game: its set-up, the placement hint and the hover light,
// driven by real pointer input.
namespace {

class ClassicInputTest : public testing_support::ClassicFixture {
  protected:
    // Slot 0 is the small ring, 1 the middle and 2 the big one. Colour 0 leaves a slot empty, so
    // Stack(0, 3, 0) is a lone middle ring.
    static RingsData Stack(uint8_t small, uint8_t middle, uint8_t big) {
        RingsData d;
        d.InsertData(0, small);
        d.InsertData(1, middle);
        d.InsertData(2, big);
        return d;
    }
    // Fills every cell with `stack`, except those in `open`, which get `openStack`.
    static void Fill(GameClassicModeUI& screen, const RingsData& stack,
                     const std::vector<int>& open, const RingsData& openStack) {
        for (const auto& [key, cell] : screen.Maps()) {
            cell->ClearChesses();
            const bool isOpen = std::find(open.begin(), open.end(), key) != open.end();
            cell->PutOnDataToItem(isOpen ? openStack : stack);
            cell->RefreshColor();
        }
    }
    // Feeds one frame of 1/64 s with a single pointer, so each call also moves the clock on.
    // Callers think in canvas units while the input takes screen ones, hence the conversion.
    void Pointer(host::PointerEvent::Kind kind, host::Vec2 canvas) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64.0f;
        in.pointers = {{kind, 0, Host().CanvasToScreen(canvas)}};
        StepInput(in);
    }
    host::Vec2 At(const host::Node& node) const { return node.WorldPosition(); }
    // Counts over all the records so far; a caller that wants the sounds of one gesture subtracts
    // an earlier count.
    int Count(const std::string& clip) {
        int n = 0;
        for (const auto& r : Platform().AudioRecords()) n += r.clip == clip;
        return n;
    }
    static bool Pulsing(const ChessesItem* cell) {
        return cell->EffectObj() && cell->EffectObj()->ActiveSelf();
    }
};

TEST_F(ClassicInputTest, ANewGameLaysOutAFreshBoardAndTrayWithThreeUndos) {
    // A leftover score makes the zero below prove that the start resets it.
    Data().SetCurrentScore(55);
    GameClassicModeUI& screen = StartClassic();
    EXPECT_EQ(screen.CurrentScore(), 0);
    EXPECT_EQ(screen.CurrentCombo(), 1);
    EXPECT_EQ(screen.BackSpaceCount(), 3);
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Ready);  // until its first move
    ASSERT_EQ(screen.Maps().size(), 9u);
    for (const auto& [key, cell] : screen.Maps()) {
        // Keys run row by row: column 2 of row 1 is 2 + 1 * 3 = 5.
        EXPECT_EQ(key, cell->Column + cell->Row * 3);
        EXPECT_TRUE(cell->IsNull());
    }
    ASSERT_EQ(screen.Blocks().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(screen.Blocks()[i]->index, static_cast<int>(i));
        EXPECT_FALSE(screen.Blocks()[i]->Data().IsNull());
        EXPECT_FALSE(screen.Blocks()[i]->Used());
    }
}

TEST_F(ClassicInputTest, TheHintPulsesTwoFittingCellsOfAFullBoardTwoSecondsAfterThePress) {
    GameClassicModeUI& screen = StartClassic();
    DragBlock* piece = screen.Blocks()[0];
    piece->SetData({1, 0, 0});
    Step(40);
    struct Case {
        std::vector<int> open;
        bool releaseEarly;
        bool pulses;
    };
    // Two open cells and a held piece give the hint. Letting go after one second, before it is
    // due, or leaving three cells open gives none.
    const Case cases[] = {{{2, 6}, false, true}, {{2, 6}, true, false}, {{1, 2, 6}, false, false}};
    for (const Case& c : cases) {
        // Every cell holds a small ring except those left open for it.
        Fill(screen, Stack(2, 0, 0), c.open, Stack(0, 3, 0));
        // Read before the press, because a held piece rises from its place and the release must go
        // back to the same point.
        const host::Vec2 home = At(piece->GetNode());
        Pointer(host::PointerEvent::Kind::Down, home);
        if (c.releaseEarly) {
            Step(64);
            Pointer(host::PointerEvent::Kind::Up, home);
        }
        // After an early release this check comes 64 + 136 = 200 frames, about three seconds,
        // after the press, so a hint that outlived the release would show.
        Step(128 + 8);  // past the 2 s
        for (int key : c.open) EXPECT_EQ(Pulsing(screen.Maps().at(key)), c.pulses) << key;
        // The centre is closed in every case: its small slot is taken, and the piece is a small
        // ring.
        EXPECT_FALSE(Pulsing(screen.Maps().at(4)));
        if (!c.releaseEarly) Pointer(host::PointerEvent::Kind::Up, home);
        Step(20);
        for (int key : c.open) EXPECT_FALSE(Pulsing(screen.Maps().at(key)));
    }
}

TEST_F(ClassicInputTest, DraggingLightsEachCellEnteredWithOneImpactSound) {
    GameClassicModeUI& screen = StartClassic();
    DragBlock* piece = screen.Blocks()[1];
    // A held piece floats this far above the pointer, so aiming it at a cell means pointing the
    // same distance below.
    const host::Vec2 lift{0, DragBlock::kFloatAbove};
    const host::Vec2 a = At(screen.Maps().at(3)->GetNode()) - lift;
    const host::Vec2 b = At(screen.Maps().at(4)->GetNode()) - lift;
    const auto lit = [](const ChessesItem* cell) {
        return cell->GetNode().Find("ItemFG")->ActiveSelf();
    };
    // Pressed in the middle, the piece rises into the bottom row's middle cell: entered too.
    Pointer(host::PointerEvent::Kind::Down, At(piece->GetNode()));
    Step(16);  // past the rise and the sound's own repeat guard
    EXPECT_TRUE(lit(screen.Maps().at(7)));
    EXPECT_EQ(Count("Impact_Ring"), 1);
    const int before = Count("Impact_Ring");
    for (host::Vec2 p : {a, a + host::Vec2{5, 0}, a + host::Vec2{10, 0}, a + host::Vec2{12, 0}}) {
        Pointer(host::PointerEvent::Kind::Move, p);
    }
    EXPECT_EQ(Count("Impact_Ring") - before, 1);  // held over one cell: once
    // Gives the sound's repeat guard time to pass, or the next cell's impact could go unheard.
    Step(8);
    for (host::Vec2 p : {b, b + host::Vec2{4, 0}, b + host::Vec2{8, 0}}) {
        Pointer(host::PointerEvent::Kind::Move, p);
    }
    EXPECT_EQ(Count("Impact_Ring") - before, 2);
    // Only the cell under the piece is lit.
    EXPECT_TRUE(lit(screen.Maps().at(4)));
    EXPECT_FALSE(lit(screen.Maps().at(3)));
    Pointer(host::PointerEvent::Kind::Up, b);
    EXPECT_FALSE(lit(screen.Maps().at(4)));
}

TEST_F(ClassicInputTest, ACancelledDragGoesBackAndPlacementsAndLinesBuzzWhileTheSoundIsOn) {
    GameClassicModeUI& screen = StartClassic();
    const host::Vec2 lift{0, DragBlock::kFloatAbove};
    // Clears the top row's small rings when dropped on cell 2 (cells 0 and 1 hold colour 1).
    const auto setUpLine = [&] {
        for (const auto& [key, cell] : screen.Maps()) cell->ClearChesses();
        screen.Maps().at(0)->PutOnDataToItem(Stack(1, 0, 0));
        screen.Maps().at(1)->PutOnDataToItem(Stack(1, 0, 0));
        for (DragBlock* b : screen.Blocks()) b->SetData({1, 0, 0});
        Step(2);
    };
    const auto drag = [&](DragBlock* piece, int key, host::PointerEvent::Kind end) {
        const host::Vec2 over = At(screen.Maps().at(key)->GetNode()) - lift;
        Pointer(host::PointerEvent::Kind::Down, At(piece->GetNode()));
        Step(8);
        // Each pass reads the piece's place again, so 0.3 and 0.6 are shares of the way left at
        // that moment. The last factor, 1, gives `over` itself from any start.
        for (float f : {0.3f, 0.6f, 1.0f}) {
            Pointer(host::PointerEvent::Kind::Move,
                    At(piece->GetNode()) + (over - At(piece->GetNode())) * f);
        }
        Pointer(end, over);
        Step(200);
    };

    setUpLine();
    DragBlock* piece = screen.Blocks()[0];
    // The path is the same as for the drop below and ends over a fitting cell, so only the Cancel
    // keeps the piece from being placed.
    drag(piece, 2, host::PointerEvent::Kind::Cancel);
    EXPECT_FALSE(piece->Used());
    EXPECT_TRUE(screen.Maps().at(2)->IsNull());
    EXPECT_EQ(piece->GetNode().LocalPosition(), piece->OriginPos());
    EXPECT_TRUE(Platform().Vibrations().empty());

    // The cancelled drag spent nothing, so the same piece and row serve again. The drop buzzes
    // first for the placement, then for the line.
    drag(piece, 2, host::PointerEvent::Kind::Up);
    EXPECT_TRUE(piece->Used());
    EXPECT_EQ(Platform().Vibrations(), (std::vector<int>{SoundManager::kPlacementVibrationMs,
                                                         SoundManager::kEliminationVibrationMs}));

    // Piece 0 is spent by now, so the muted round drags piece 1. The vibration list keeps its two
    // entries, and an unchanged size means no new buzz.
    SoundManager::Instance()->SetMusicMute(true);
    setUpLine();
    drag(screen.Blocks()[1], 2, host::PointerEvent::Kind::Up);
    EXPECT_TRUE(screen.Blocks()[1]->Used());
    EXPECT_EQ(Platform().Vibrations().size(), 2u);  // none while the sound is off
}

TEST_F(ClassicInputTest, ShowingTheScreenAfterAPaletteChangeRedrawsWithoutTouchingTheRings) {
    GameClassicModeUI& screen = StartClassic();
    ChessesItem* cell = screen.Maps().at(0);
    cell->PutOnDataToItem(Stack(1, 0, 0));
    cell->RefreshColor();
    Data().SetGameState(GamePlayState::Playing);  // a game in play, not a fresh deal
    // The palette changes while the screen is closed, so the new sprite has to come from showing
    // it again.
    Ui().CloseGameUI("GameClassicModeUI");
    Step(40);
    Data().SetColorMode(1);
    Ui().ShowGameUI("GameClassicModeUI");
    Step(2);
    EXPECT_EQ(cell->CurrentData().Data(), (std::vector<uint8_t>{1, 0, 0}));
    // Palette index 1 is colour 9 in the colour-blind palette.
    EXPECT_EQ(cell->Com()->Image(0)->Sprite()->Name(), "color_9_0");
}

}  // namespace
