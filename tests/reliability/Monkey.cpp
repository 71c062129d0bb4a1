// The monkey's random events and its end-of-run checks (Monkey.h).
#include "tests/reliability/Monkey.h"

#include <iostream>

#include "board/ChessesItem.h"
#include "board/DragBlock.h"
#include "modes/BoardModeUI.h"
#include "persistence/ModeFacts.h"
#include "persistence/PlayerData.h"
#include "tests/reliability/BoardCheck.h"
#include "ui/UIManager.h"

namespace reliability {

namespace {

const char* const kModes[] = {"classic", "double", "onering", "time"};
// The screens opened at random. The question box (a reset's confirmation, the exit's) is not among
// them: a player meets it only with its question, asked by a reset button or the back key on the
// menu, which the taps and keys reach. Opened bare it still held the answer to the last question,
// perhaps asked over another mode's board: a reset confirmed over a Double game emptied the hidden
// Classic board, whose put-aside game kept its score, so the next Classic start saved that score
// with the empty board. The revive offer opened bare holds no answer: it takes its actions from
// the opening.
const char* const kScreens[] = {"MenuUI", "NewColorUI", "TestUI",      "HintUI",
                                "GDPRUI", "GameOverUI", "MessageBoxUI"};

// The menu and the consent screen open on the menu's entry, the result only over the board of the
// game that has just ended: a player never has one of them over a game still going. Opened there,
// the menu's pages changed the selected mode under the board, and a result opened over one mode,
// kept while another mode took the screen, closed the wrong screen on its way out and left the
// board on show behind the menu.
bool OpensOnlyOffGame(const std::string& screen) {
    return screen == "MenuUI" || screen == "GDPRUI" || screen == "GameOverUI";
}

// A mode's screen is on show (the time trial's too, which has no board).
bool GameOnShow() {
    for (const ModeFacts& facts : kModeFacts) {
        if (UIManager::Instance().IsTheUIShowing(facts.screen)) return true;
    }
    return false;
}

bool QuestionOpen() {
    UIManager& ui = UIManager::Instance();
    return ui.IsTheUIShowing("HintMessageBoxUI") || ui.IsTheUIShowing("MessageBoxUI");
}

}  // namespace

Monkey::Monkey(uint64_t seed, const std::filesystem::path& dataFolder, SessionSinks sinks)
    : seed_(seed), folder_(dataFolder), sinks_(std::move(sinks)), random_(seed) {
    Open(seed);
}

void Monkey::Event() {
    // A tap on the exit box's yes quits the app: the player opens it again.
    if (game_->Host().HasQuit()) Reopen();
    const int roll = Pick(100);
    BoardModeUI* board = game_->Board();
    if (roll < 35 && board) return DragPiece(*board, roll < 20);
    if (roll < 50) return game_->Tap({Uniform(-288, 288), Uniform(-512, 512)});
    if (roll < 72) return TapButton();
    if (roll < 77) return game_->Back();
    if (roll < 80) {
        game_->App(host::AppEvent::Pause);
        game_->Frames(Pick(5));
        return game_->App(host::AppEvent::Resume);
    }
    if (roll < 90) return game_->Frames(1 + Pick(Pick(10) ? 20 : 200));
    // A player starts a game or opens the mode selection only once a box's question (a
    // reset's confirmation, a revive offer) is answered: the box covers the screen, and its
    // answer acts on the board it was asked over, which would by then hold no game of the
    // mode selected.
    if (roll < 97 && QuestionOpen()) return game_->Frames(1);
    // Nor from under the result screen, whose own buttons are the ways on. Closed after
    // another mode's game had started under it, it closed its own mode's screen and left the
    // new board on show behind the menu; the menu's pages then changed the selected mode
    // under that board, which sent its combo to the other mode's values and saved it wrong.
    if (roll < 97 && UIManager::Instance().IsTheUIShowing("GameOverUI")) {
        return game_->Frames(1);
    }
    if (roll < 95) return StartMode(std::size(kModes));
    if (roll < 97) {
        std::string error;
        game_->ShowModeSelection(error);
        return game_->Frames(1);
    }
    const char* screen = kScreens[Pick(std::size(kScreens))];
    if (GameOnShow() && OpensOnlyOffGame(screen)) return game_->Frames(1);
    game_->ShowScreen(screen);
    game_->Frames(1);
}

std::vector<std::string> Monkey::Finish() {
    if (game_->Host().HasQuit()) Reopen();
    game_->Frames(300);  // every glide, break and fade has ended
    BoardModeUI* board = game_->Board();
    if (!board) {
        StartMode(3);  // a board mode: the time trial has no board
        game_->Frames(120);
        board = game_->Board();
    }
    std::vector<std::string> faults;
    if (!board) {
        std::string showing;
        for (const auto& name : UIManager::Instance().ShowingScreens()) showing += " " + name;
        game_.reset();
        return {"no board after starting a game; showing:" + showing};
    }
    faults = CheckBoard(*board);
    ++boards_;
    const bool playing = PlayerData::Instance()->GetGameState() == GamePlayState::Playing;
    const BoardState before = ReadBoard(*board);
    game_->App(host::AppEvent::Pause);  // the save
    game_.reset();
    if (!playing) return faults;
    Reopen();
    game_->Frames(120);
    board = game_->Board();
    if (!board) {
        game_.reset();
        faults.push_back("the saved game did not come back on a board");
        return faults;
    }
    ++reloads_;
    const BoardState after = ReadBoard(*board);
    if (!(after == before)) {
        faults.push_back("saved " + before.Describe() + "\n  reloaded " + after.Describe());
    }
    for (const auto& fault : CheckBoard(*board)) faults.push_back("reloaded: " + fault);
    game_.reset();
    return faults;
}

void Monkey::Open(uint64_t seed) {
    game_ = std::make_unique<GameDriver>(seed, folder_, false,
                                         sinks_ ? sinks_() : SessionRecorder::Sink());
    game_->Frames(2);
}

void Monkey::Reopen() {
    game_.reset();
    Open(seed_ + ++reopened_);
}

float Monkey::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
}

void Monkey::DragPiece(BoardModeUI& board, bool fitting) {
    std::vector<const DragBlock*> pieces;
    for (const DragBlock* piece : board.Blocks()) {
        if (!piece->Used() && piece->GetNode().ActiveInHierarchy()) pieces.push_back(piece);
    }
    if (pieces.empty() || board.Maps().empty()) return game_->Frames(1);
    const DragBlock& piece = *pieces[Pick(pieces.size())];
    std::vector<const ChessesItem*> cells;
    for (const auto& [key, cell] : board.Maps()) {
        if (!fitting || cell->CheckCanPutOn(piece.Data())) cells.push_back(cell);
    }
    if (cells.empty()) return game_->Frames(1);
    game_->Drag(piece, *cells[Pick(cells.size())], Pick(2) ? 6 : 0);
    game_->Frames(Pick(8));
}

void Monkey::TapButton() {
    const host::Scene& scene = game_->Host().GetScene();
    const host::Node* root = scene.RootAt(static_cast<std::size_t>(Pick(scene.RootCount())));
    if (!root || !game_->TapButtonIn(*root, static_cast<std::size_t>(Pick(1000)))) {
        return game_->Frames(1);
    }
    game_->Frames(Pick(8));
}

void Monkey::StartMode(std::size_t among) {
    std::string error;
    if (!game_->StartGameInMode(kModes[Pick(among)], error)) {
        std::cerr << "monkey: " << error << "\n";
    }
    game_->Frames(1 + Pick(40));
}

}  // namespace reliability
