// Monkey: one seeded run of random play on the real game, and its end-of-run checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/script/SessionRecorder.h"
#include "tests/reliability/GameDriver.h"

class BoardModeUI;

namespace reliability {

// Random taps, drags from the tray onto cells, the back key, pauses, idle waits, screens and
// modes opened at random, on the real game in this process. A run is several sessions: the
// game is opened again on the same data folder after the exit box's yes and for the save's
// reload at the end.
class Monkey {
  public:
    // Gives each session, as it starts, the sink its recording goes to (empty: not recorded).
    using SessionSinks = std::function<SessionRecorder::Sink()>;

    Monkey(uint64_t seed, const std::filesystem::path& dataFolder, SessionSinks sinks = {});

    // One random event; answers nothing, faults show at the end of the run.
    void Event();
    // The end of a run: a board settles, its invariants hold, and its save comes back the same
    // on a fresh host. Answers the faults found; the last session has ended.
    std::vector<std::string> Finish();

    int BoardsChecked() const { return boards_; }
    int SavesReloaded() const { return reloads_; }

  private:
    void Open(uint64_t seed);
    void Reopen();
    int Pick(std::size_t n) { return static_cast<int>(random_() % n); }
    float Uniform(float lo, float hi);
    void DragPiece(BoardModeUI& board, bool fitting);
    void TapButton();
    void StartMode(std::size_t among);

    uint64_t seed_;
    std::filesystem::path folder_;
    SessionSinks sinks_;
    std::mt19937_64 random_;
    std::unique_ptr<GameDriver> game_;
    uint64_t reopened_ = 0;
    int boards_ = 0;
    int reloads_ = 0;
};

}  // namespace reliability
