// BoardMoves: the fitting moves of a board, and a bot's random one, for the drivers that play.
#pragma once

#include <random>
#include <vector>

#include "board/ChessesItem.h"
#include "board/DragBlock.h"
#include "tests/reliability/GameDriver.h"

namespace reliability {

struct Move {
    const DragBlock* piece;
    const ChessesItem* cell;
};

// Every fitting placement of the tray on a board or the time trial's grid.
template <class Board>
std::vector<Move> Moves(const Board& board) {
    std::vector<Move> moves;
    for (const DragBlock* piece : board.Blocks()) {
        if (piece->Used() || !piece->GetNode().ActiveInHierarchy()) continue;
        for (const auto& [key, cell] : board.Maps()) {
            if (cell->CheckCanPutOn(piece->Data())) moves.push_back({piece, cell});
        }
    }
    return moves;
}

// Drags a random fitting piece onto its cell and lets it land; with none, waits for the tray to
// refill (or the clock to run out). Answers whether a piece was dropped.
template <class Board>
bool PlayAMove(GameDriver& game, const Board& board, std::mt19937_64& random) {
    const std::vector<Move> options = Moves(board);
    if (options.empty()) {
        game.Frames(10);
        return false;
    }
    const Move& move = options[random() % options.size()];
    game.Drag(*move.piece, *move.cell, 0);
    game.Frames(20);
    return true;
}

}  // namespace reliability
