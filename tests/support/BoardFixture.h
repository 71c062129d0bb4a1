#pragma once

#include <string>
#include <vector>

#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "frame/Main.h"
#include "tests/support/HostFixture.h"

namespace testing_support {

// An N x N board of cells on a headless host, filled from rows of text: each cell is three
// digits (small, middle, big palette index; 0 empty), cells separated by spaces, rows top first.
class BoardFixture : public HostFixture {
  protected:
    void MakeBoard(int n, const std::vector<std::string>& rows = {}) {
        if (!Scene().Find("/Main")) Scene().CreateRoot("Main");
        host::Node* board = Scene().CreateRoot("Board" + std::to_string(boards_++));
        size = n;
        maps.clear();
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                auto& cell = board->CreateChild("Cell")->AddComponent<ChessesItem>();
                cell.Column = col;
                cell.Row = row;
                maps[col + row * n] = &cell;
            }
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::size_t at = 0;
            for (int col = 0; col < n; ++col) {
                const std::string cell = rows[r].substr(at, 3);
                at += 4;
                RingsData data;
                for (int s = 0; s < 3; ++s) data.InsertData(s, static_cast<uint8_t>(cell[s] - '0'));
                Cell(col, static_cast<int>(r))->PutOnDataToItem(data);
            }
        }
    }
    ChessesItem* Cell(int col, int row) { return maps.at(col + row * size); }
    static RingsData Piece(uint8_t small, uint8_t middle = 0, uint8_t big = 0) {
        RingsData d;
        d.InsertData(0, small);
        d.InsertData(1, middle);
        d.InsertData(2, big);
        return d;
    }

    int size = 0;
    CommonFunction::CellMap maps;
    int boards_ = 0;
};

}  // namespace testing_support
