// The soak: a bot plays whole games, one after another in one process, and the resident memory
// after a warm-up is compared with the memory at the end. Memory that grows with the games played
// is a leak a player would feel after an evening.
//
//   concentric-soak [--mode classic|double|onering|time] [--games N] [--seed S]
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "frame/Main.h"
#include "modes/BoardModeUI.h"
#include "modes/GameTimeModeUI.h"
#include "sdk/SampleAdSettings.h"
#include "tests/reliability/BoardMoves.h"
#include "ui/UIManager.h"

namespace {

using reliability::PlayAMove;

// Resident memory in KiB.
long ResidentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Bytes the program holds from the heap: unlike the resident size, not moved by how the
// allocator keeps freed memory around.
long HeapKiB() {
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

GameTimeModeUI* TrialOnShow() {
    UIManager& ui = UIManager::Instance();
    if (!ui.IsTheUIShowing(GameTimeModeUI::NAME)) return nullptr;
    return ui.FindScreenAs<GameTimeModeUI>(GameTimeModeUI::NAME);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "classic";
    int games = 300;
    uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--mode") {
            mode = argv[i + 1];
        } else if (option == "--games") {
            games = std::atoi(argv[i + 1]);
        } else if (option == "--seed") {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else {
            std::cerr << "usage: concentric-soak [--mode classic|double|onering|time] [--games N] "
                         "[--seed S]\n";
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    reliability::GameDriver game(seed, {});
    // No ad ever fills: a video or an interstitial would wait for a viewer the bot is not.
    sdk::OverrideSampleAdSetting("fillRate", "0");
    std::mt19937_64 random(seed);
    game.Frames(2);
    UIManager::Instance().CloseGameUI("GDPRUI");  // the consent screen would take the touches
    const int warmUp = std::max(10, games / 20);
    long startKiB = 0, startHeapKiB = 0;
    long moves = 0;
    int idle = 0;  // turns in a row without a move or a game's end
    for (int played = 0; played < games;) {
        if (played == warmUp && !startKiB) {
            startKiB = ResidentKiB();
            startHeapKiB = HeapKiB();
        }
        BoardModeUI* board = mode == "time" ? nullptr : game.Board();
        if (game.Host().HasQuit() || ++idle > 2000) {
            std::string showing;
            for (const auto& name : UIManager::Instance().ShowingScreens()) showing += " " + name;
            std::cerr << "soak: stuck after " << played << " games; showing:" << showing << "\n";
            return 1;
        }
        if (mode == "time") {
            // The time trial: moves until its minute runs out or nothing fits; each entry to its
            // screen is a new trial.
            GameTimeModeUI* trial = TrialOnShow();
            if (trial && trial->State() != GamePlayState::GameOver) {
                if (PlayAMove(game, *trial, random)) {
                    ++moves;
                    idle = 0;
                }
                continue;
            }
            if (trial) {
                // Over: the result screen's restart, once its entrance has played, as a player
                // would tap it.
                ++played;
                idle = 0;
                game.Platform().ForgetRecords();
                game.Frames(120);
                const host::Node* result = UIManager::Instance().FindRoot("GameOverUI");
                const host::Node* restart = result ? result->Find("HideObj/RestBtn") : nullptr;
                if (!restart) {
                    std::cerr << "soak: no restart on the time trial's result screen\n";
                    return 1;
                }
                game.Tap(restart->WorldRect().Center());
                game.Frames(60);
                continue;
            }
            std::string error;
            if (!StartGameInMode(mode, error)) {
                std::cerr << "soak: " << error << "\n";
                return 2;
            }
            game.Frames(60);
            continue;
        }
        if (!board) {
            std::string error;
            if (!StartGameInMode(mode, error)) {
                std::cerr << "soak: " << error << "\n";
                return 2;
            }
            game.Frames(60);
            continue;
        }
        if (const host::Node* popup = game.Popup()) {
            // A notice over the board (a new colour): the player taps it away.
            if (!game.TapButtonIn(*popup, random())) game.Frames(10);
            game.Frames(30);
            continue;
        }
        if (board->CheckGameOver()) {
            // The game is over: a new one as a confirmed reset deals it, so that every game is a
            // whole one on the same board screen (the result screen is the monkey's to visit).
            ++played;
            idle = 0;
            if (played % 1000 == 0) std::cerr << "soak: " << played << " games\n";
            board->ResetGameConfirmed();
            game.Platform().ForgetRecords();
            game.Frames(60);
            continue;
        }
        if (PlayAMove(game, *board, random)) {
            ++moves;
            idle = 0;
        }
    }
    const long endKiB = ResidentKiB();
    const long endHeapKiB = HeapKiB();
    const double growth = startKiB ? 100.0 * (endKiB - startKiB) / startKiB : 0;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const bool flat = growth <= 5.0;
    std::cout << "soak " << mode << ": " << games << " games, " << moves << " moves in "
              << static_cast<int>(seconds) << " s; resident memory after " << warmUp << " games "
              << startKiB << " KiB, at the end " << endKiB << " KiB (" << growth
              << " %): " << (flat ? "flat" : "GROWS") << "; heap in use " << startHeapKiB
              << " KiB, then " << endHeapKiB << " KiB; " << game.Errors().size()
              << " error lines\n";
    std::cout << "soak: " << (flat ? "1 passed, 0 failed" : "0 passed, 1 failed") << "\n";
    return flat ? 0 : 1;
}
