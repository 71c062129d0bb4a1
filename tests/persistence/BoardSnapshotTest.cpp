/*
 * Cells and tray pieces built on a test canvas are sent through PlayerData to the preference store
 * and back. The keys begin with the word of the selected mode, so a test selects the mode before
 * it saves or loads. Undo goes another way: the copies are taken and brought back by calls on the
 * cells and pieces themselves. The checks cover the ring data as well as the sprites, fades and
 * touches that follow from it.
 */
#include <gtest/gtest.h>

#include "board/ChessesItem.h"
#include "board/DragBlock.h"
#include "host/widgets/ImageWidget.h"
#include "persistence/BoardSnapshot.h"
#include "persistence/PlayerData.h"
#include "tests/support/UiFixture.h"

namespace {

class BoardSnapshotTest : public testing_support::UiFixture {
  protected:
    // Builds the node shape that cells and pieces share: one image with a child image for each
    // ring slot, Index1 being slot 0 and Index3 slot 2. The children take no raycasts, which
    // leaves touches to the parent's image.
    host::Node* WithRingImages(const char* name) {
        host::Node* n = Ui().MiddleCanvas()->CreateChild(name);
        n->SetSizeDelta({150, 150});
        n->AddComponent<host::ImageWidget>();
        for (const char* child : {"Index1", "Index2", "Index3"}) {
            n->CreateChild(child)->AddComponent<host::ImageWidget>().raycastTarget = false;
        }
        return n;
    }
    // Row and Column, not the map key handed to PlayerData, name the cell in the store: the cell
    // at map key 5 writes under 1_2.
    ChessesItem& Cell(int row, int column) {
        auto& c = WithRingImages("Cell")->AddComponent<ChessesItem>();
        c.Row = row;
        c.Column = column;
        c.InitCom();
        return c;
    }
    DragBlock& Piece(int index) {
        auto& p = WithRingImages("Block")->AddComponent<DragBlock>();
        p.index = index;
        p.InitCom();
        return p;
    }
    host::PreferenceStore& Prefs() { return Host().Prefs(); }
};

TEST_F(BoardSnapshotTest, CellsAndPiecesWriteTheirKeysUnderTheSelectedMode) {
    PlayerData::Instance()->SetGameMode(GameMode::Classic);
    ChessesItem& a = Cell(0, 0);
    ChessesItem& b = Cell(1, 2);
    RingsData bigRed;
    // Slot 2 gets colour 1, so the cell must write 0, 0, 1. The reads fall back to -1, which tells
    // a missing key from a stored 0.
    bigRed.InsertData(2, 1);
    a.PutOnDataToItem(bigRed);
    PlayerData::Instance()->SaveMapsInfo({{0, &a}, {5, &b}});
    EXPECT_EQ(Prefs().GetInt("Classic_ChessesItem_0_0_Rings0", -1), 0);
    EXPECT_EQ(Prefs().GetInt("Classic_ChessesItem_0_0_Rings1", -1), 0);
    EXPECT_EQ(Prefs().GetInt("Classic_ChessesItem_0_0_Rings2", -1), 1);
    EXPECT_EQ(Prefs().GetInt("Classic_ChessesItem_1_2_Rings2", -1), 0);

    PlayerData::Instance()->SetGameMode(GameMode::Double);
    DragBlock& piece = Piece(0);
    piece.SetData({3, 4, 0});
    // Placing also empties the piece, so Rings0 is saved as 0 although it was given 3.
    piece.UpEventCallback(true);  // placed: its slot is spent
    PlayerData::Instance()->SaveBlockInfo({&piece});
    EXPECT_EQ(Prefs().GetInt("Double_DragBlock_0_used", -1), 1);
    EXPECT_EQ(Prefs().GetInt("Double_DragBlock_0_Rings0", -1), 0);

    // Every mode writes under its own word; a value outside the enumeration under its number.
    const std::pair<int, const char*> words[] = {{0, "None"},    {1, "Classic"}, {2, "Double"},
                                                 {3, "OneRing"}, {4, "Time"},    {9, "9"}};
    for (const auto& [mode, word] : words) {
        PlayerData::Instance()->SetGameMode(static_cast<GameMode>(mode));
        PlayerData::Instance()->SaveMapsInfo({{0, &a}});
        EXPECT_EQ(Prefs().GetInt(std::string(word) + "_ChessesItem_0_0_Rings2", -1), 1) << word;
    }
}

TEST_F(BoardSnapshotTest, LoadingPutsRingsBackAndEmptiesSlotsThatHoldNoColour) {
    PlayerData::Instance()->SetGameMode(GameMode::OneRing);
    Prefs().SetInt("OneRing_ChessesItem_2_1_Rings0", 3);
    // Cut down to a uint8_t, 256 would pass as 0, so the value must be checked while it is still
    // an int. Of the other values 3 and 8 are kept, and 9 and -1 become empty slots with a
    // warning.
    Prefs().SetInt("OneRing_ChessesItem_2_1_Rings1", 256);
    Prefs().SetInt("OneRing_ChessesItem_2_1_Rings2", 9);
    Prefs().SetInt("OneRing_DragBlock_1_used", 1);
    Prefs().SetInt("OneRing_DragBlock_1_Rings0", -1);
    Prefs().SetInt("OneRing_DragBlock_1_Rings2", 8);
    ChessesItem& cell = Cell(2, 1);
    DragBlock& piece = Piece(1);
    PlayerData::Instance()->LoadMpasInfo({{7, &cell}});
    PlayerData::Instance()->LoadBlockInfo({&piece});
    EXPECT_EQ(cell.CurrentData().Data(), (std::vector<uint8_t>{3, 0, 0}));
    EXPECT_EQ(cell.Com()->Image(0)->Sprite()->Name(), "color_3_0");
    EXPECT_TRUE(piece.Used());
    EXPECT_EQ(piece.Data().Data(), (std::vector<uint8_t>{0, 0, 8}));
    const auto warnings = Messages(static_cast<int>(host::LogLevel::Warning));
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("OneRing_ChessesItem_2_1_Rings1 = 256"), std::string::npos);
    EXPECT_NE(warnings[2].find("OneRing_DragBlock_1_Rings0 = -1"), std::string::npos);

    // A placed piece from the snapshot takes no touch.
    int downs = 0;
    piece.EventOnPointerDown = [&](DragBlock*) { ++downs; };
    host::FrameInput in;
    in.pointers = {{host::PointerEvent::Kind::Down, 0,
                    Host().CanvasToScreen(piece.GetNode().WorldPosition())}};
    StepInput(in);
    EXPECT_EQ(downs, 0);
}

TEST_F(BoardSnapshotTest, UndoFadesOnlyWhatChangedAndBringsBackTheTray) {
    ChessesItem& same = Cell(0, 0);
    ChessesItem& changed = Cell(0, 1);
    DragBlock& piece = Piece(0);
    piece.SetData({2, 0, 0});
    Step(40);
    // Every copy must be taken before the move, since the undo fades a cell only if its rings
    // differ from its copy.
    piece.SaveBeforeRingData();
    same.SaveBeforeRingData();
    changed.SaveBeforeRingData();

    // The piece's rings are read before UpEventCallback(true) clears them.
    changed.PutOnDataToItem(piece.Data());  // the move
    changed.RefreshColor();
    piece.UpEventCallback(true);

    piece.LoadBeforeRingData();
    same.LoadBeforeRingData();
    changed.LoadBeforeRingData();
    EXPECT_FALSE(piece.Used());
    EXPECT_EQ(piece.Data().Data(), (std::vector<uint8_t>{2, 0, 0}));
    EXPECT_TRUE(changed.IsNull());
    EXPECT_TRUE(changed.Com()->Recoverying);  // fading to the old rings
    EXPECT_FALSE(same.Com()->Recoverying);    // just redrawn
}

TEST_F(BoardSnapshotTest, ResumingFinishesAPopInAtOnce) {
    DragBlock& piece = Piece(0);
    piece.SetData({1, 0, 0});
    Step(3);
    // The piece must still be growing here, or the full scale below would prove nothing about the
    // resume.
    ASSERT_LT(piece.GetNode().Scale().x, 1.0f);
    host::FrameInput in;
    in.appEvents = {host::AppEvent::Resume};
    StepInput(in);
    EXPECT_EQ(piece.GetNode().Scale(), (host::Vec2{1, 1}));
}

}  // namespace
