// The seeded monkey: random taps, drags from the tray onto cells, the back key, pauses, idle
// waits, screens and modes opened at random, on the real game in this process. Each run ends with
// the board's invariants checked and its save reloaded on a fresh host. A failing run prints its
// seed; `concentric-monkey --seed S --runs 1 --events N` plays it again.
//
//   concentric-monkey [--seed S] [--runs R] [--events N]   (N events per run)
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "board/ChessesItem.h"
#include "board/DragBlock.h"
#include "frame/Main.h"
#include "modes/BoardModeUI.h"
#include "persistence/ModeFacts.h"
#include "persistence/PlayerData.h"
#include "tests/reliability/BoardCheck.h"
#include "tests/reliability/GameDriver.h"
#include "ui/UIManager.h"

// The sanitizer's header ships with every compiler, its functions only with a sanitized link:
// the hook is for builds compiled with the address sanitizer.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MONKEY_HAS_SANITIZER_HOOKS 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define MONKEY_HAS_SANITIZER_HOOKS 1
#endif
#ifdef MONKEY_HAS_SANITIZER_HOOKS
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using reliability::GameDriver;

uint64_t currentSeed = 0;
// Boards checked and saves reloaded, for the closing line: a run that checks nothing shows.
int boards = 0;
int reloads = 0;
int currentEvents = 0;

// A crash (a sanitizer's report, an abort) still names the run to replay.
void TellSeed() {
    char line[160];
    const int n = std::snprintf(line, sizeof line,
                                "monkey: died in the run of seed %llu; replay with --seed %llu "
                                "--runs 1 --events %d\n",
                                static_cast<unsigned long long>(currentSeed),
                                static_cast<unsigned long long>(currentSeed), currentEvents);
    if (n > 0) (void)!write(2, line, static_cast<size_t>(n));
}

void OnSignal(int sig) {
    TellSeed();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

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

class Monkey {
  public:
    Monkey(uint64_t seed, const std::filesystem::path& folder)
        : seed_(seed),
          folder_(folder),
          random_(seed),
          game_(std::make_unique<GameDriver>(seed, folder)) {
        game_->Frames(2);
    }

    // One random event; answers nothing, faults show at the end of the run.
    void Event() {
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
        if (roll < 95) return StartMode();
        if (roll < 97) {
            std::string error;
            ShowModeSelection(error);
            return game_->Frames(1);
        }
        const char* screen = kScreens[Pick(std::size(kScreens))];
        if (GameOnShow() && OpensOnlyOffGame(screen)) return game_->Frames(1);
        UIManager::Instance().ShowGameUI(screen);
        game_->Frames(1);
    }

    // The end of a run: a board settles, its invariants hold, and its save comes back the same on
    // a fresh host. Answers the faults found.
    std::vector<std::string> Finish() {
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
            return {"no board after starting a game; showing:" + showing};
        }
        faults = reliability::CheckBoard(*board);
        ++boards;
        const bool playing = PlayerData::Instance()->GetGameState() == GamePlayState::Playing;
        const reliability::BoardState before = reliability::ReadBoard(*board);
        game_->App(host::AppEvent::Pause);  // the save
        game_.reset();
        if (!playing) return faults;
        Reopen();
        game_->Frames(120);
        board = game_->Board();
        if (!board) {
            faults.push_back("the saved game did not come back on a board");
            return faults;
        }
        ++reloads;
        const reliability::BoardState after = reliability::ReadBoard(*board);
        if (!(after == before)) {
            faults.push_back("saved " + before.Describe() + "\n  reloaded " + after.Describe());
        }
        for (const auto& fault : reliability::CheckBoard(*board))
            faults.push_back("reloaded: " + fault);
        game_.reset();
        return faults;
    }

  private:
    void Reopen() {
        game_.reset();
        game_ = std::make_unique<GameDriver>(seed_ + ++reopened_, folder_);
        game_->Frames(2);
    }

    static bool QuestionOpen() {
        UIManager& ui = UIManager::Instance();
        return ui.IsTheUIShowing("HintMessageBoxUI") || ui.IsTheUIShowing("MessageBoxUI");
    }

    int Pick(std::size_t n) { return static_cast<int>(random_() % n); }
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random_);
    }

    void DragPiece(BoardModeUI& board, bool fitting) {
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

    void TapButton() {
        const host::Scene& scene = game_->Host().GetScene();
        const host::Node* root = scene.RootAt(static_cast<std::size_t>(Pick(scene.RootCount())));
        if (!root || !game_->TapButtonIn(*root, static_cast<std::size_t>(Pick(1000)))) {
            return game_->Frames(1);
        }
        game_->Frames(Pick(8));
    }

    void StartMode(std::size_t among = std::size(kModes)) {
        std::string error;
        if (!StartGameInMode(kModes[Pick(among)], error)) {
            std::cerr << "monkey: " << error << "\n";
        }
        game_->Frames(1 + Pick(40));
    }

    uint64_t seed_;
    std::filesystem::path folder_;
    std::mt19937_64 random_;
    std::unique_ptr<GameDriver> game_;
    uint64_t reopened_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    int runs = 100;
    int events = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--seed") {
            seed = std::strtoull(value, nullptr, 10);
        } else if (option == "--runs") {
            runs = std::atoi(value);
        } else if (option == "--events") {
            events = std::atoi(value);
        } else {
            std::cerr << "usage: concentric-monkey [--seed S] [--runs R] [--events N]\n";
            return 2;
        }
    }
#ifdef MONKEY_HAS_SANITIZER_HOOKS
    __sanitizer_set_death_callback(TellSeed);
#endif
    std::signal(SIGABRT, OnSignal);
    std::signal(SIGSEGV, OnSignal);
    currentEvents = events;

    const auto started = std::chrono::steady_clock::now();
    const auto root =
        std::filesystem::temp_directory_path() / ("concentric-monkey-" + std::to_string(getpid()));
    int failed = 0;
    long long total = 0;
    for (int run = 0; run < runs; ++run) {
        currentSeed = seed + static_cast<uint64_t>(run);
        const auto folder = root / std::to_string(currentSeed);
        std::filesystem::remove_all(folder);
        std::vector<std::string> faults;
        {
            Monkey monkey(currentSeed, folder);
            for (int e = 0; e < events; ++e) monkey.Event();
            faults = monkey.Finish();
        }
        total += events;
        if (!faults.empty()) {
            ++failed;
            std::cout << "monkey: seed " << currentSeed << " FAILED (replay: --seed " << currentSeed
                      << " --runs 1 --events " << events << ")\n";
            for (const auto& fault : faults) std::cout << "  " << fault << "\n";
        }
        std::filesystem::remove_all(folder);
        // A line per run, flushed at once, so that a long run shows how far it is.
        const double sofar =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "monkey: run " << (run + 1) << " of " << runs << " done, " << failed
                  << " failed so far, " << static_cast<int>(sofar) << " s" << std::endl;
    }
    std::filesystem::remove_all(root);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "monkey: " << total << " events in " << runs << " runs from seed " << seed << ", "
              << static_cast<int>(seconds) << " s, " << boards << " boards checked, " << reloads
              << " saves reloaded: " << (runs - failed) << " passed, " << failed << " failed\n";
    return failed ? 1 : 0;
}
