/*
 * Reduces a board to plain integers and checks what its cells hold against what their pictures
 * draw. ReadBoard and CheckBoard copy rings through the same helper, so a snapshot outlives its
 * board and can be compared with one read from a later game. Neither changes the board nor waits
 * for it: the caller lets animations end first, or a half-faded ring counts as a fault. Faults are
 * collected as text, so one call reports them together.
 */
#include "tests/reliability/BoardCheck.h"

#include "board/BlockItem.h"
#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "board/DragBlock.h"
#include "host/widgets/ImageWidget.h"
#include "modes/BoardModeUI.h"

namespace reliability {

namespace {

std::vector<int> Values(const RingsData& data) {
    return std::vector<int>(data.Data().begin(), data.Data().end());
}

// Digits are joined without a separator, so {1, 0, 8} reads "108"; this stays readable because
// valid ring values have one digit. An empty list gives an empty string.
std::string Text(const std::vector<int>& values) {
    std::string out;
    for (const int v : values) out += std::to_string(v);
    return out;
}

// A ring slot's picture: transparent when empty, else opaque with its colour's sprite.
std::string PictureFault(const host::ImageWidget& image, int slot, int value) {
    const float alpha = image.GetColor().a;
    if (value == 0) return alpha < 0.01f ? "" : "an empty slot is drawn";
    if (alpha < 0.99f) return "a ring is not fully drawn";
    const std::string want = "color_" + std::to_string(CommonFunction::GetColorByIndex(value)) +
                             "_" + std::to_string(slot);
    // An image without a sprite yields an empty name, which can never equal the wanted one, so it
    // is reported too.
    const std::string shown = image.Sprite() ? image.Sprite()->Name() : "";
    return shown == want ? "" : "shows " + shown + " for " + want;
}

}  // namespace

std::string BoardState::Describe() const {
    // Appended piece by piece: GCC 12 warns falsely on `"literal" + std::string` chains here.
    std::string out = "score ";
    out.append(std::to_string(score)).append(", combo ").append(std::to_string(combo)).append(",");
    for (const auto& [key, rings] : cells) {
        out.append(" ").append(std::to_string(key)).append(":").append(Text(rings));
    }
    out.append(", tray");
    for (const auto& piece : tray) out.append(" ").append(Text(piece));
    return out;
}

BoardState ReadBoard(const BoardModeUI& board) {
    BoardState state;
    for (const auto& [key, cell] : board.Maps()) state.cells[key] = Values(cell->CurrentData());
    for (const DragBlock* piece : board.Blocks()) {
        // A spent piece keeps its place as an empty list, so the later pieces still line up when
        // two trays are compared.
        state.tray.push_back(piece->Used() ? std::vector<int>{} : Values(piece->Data()));
    }
    state.score = board.CurrentScore();
    state.combo = board.CurrentCombo();
    return state;
}

std::vector<std::string> CheckBoard(const BoardModeUI& board) {
    std::vector<std::string> faults;
    if (board.CurrentScore() < 0) faults.push_back("score " + std::to_string(board.CurrentScore()));
    if (board.CurrentCombo() < 0) faults.push_back("combo " + std::to_string(board.CurrentCombo()));
    if (board.BackSpaceCount() < 0) {
        faults.push_back("undos " + std::to_string(board.BackSpaceCount()));
    }
    for (const auto& [key, cell] : board.Maps()) {
        const std::string where = "cell " + std::to_string(key) + ": ";
        const auto rings = Values(cell->CurrentData());
        for (const int v : rings) {
            if (v < 0 || v > 8) faults.push_back(where + "ring value " + std::to_string(v));
        }
        const BlockItem* pictures = cell->Com();
        if (!pictures) continue;
        // Compares data with data; the loop below looks at the images themselves, so a cell can
        // pass here and still fail there.
        if (!pictures->Shown().IsEqual(cell->CurrentData())) {
            faults.push_back(where + "holds " + Text(rings) + " but shows " +
                             Text(Values(pictures->Shown())));
        }
        // Stops at the shorter of the two, so neither the pictures nor the rings are read past
        // their end.
        for (int slot = 0; slot < pictures->MaxCount() && slot < static_cast<int>(rings.size());
             ++slot) {
            const host::ImageWidget* image = pictures->Image(slot);
            if (!image) continue;
            const std::string fault = PictureFault(*image, slot, rings[slot]);
            if (!fault.empty())
                faults.push_back(where + "slot " + std::to_string(slot) + " " + fault);
        }
    }
    for (const DragBlock* piece : board.Blocks()) {
        for (const int v : Values(piece->Data())) {
            if (v < 0 || v > 8) faults.push_back("tray ring value " + std::to_string(v));
        }
    }
    return faults;
}

}  // namespace reliability
