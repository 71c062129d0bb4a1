// PowerCut: rounds of saves cut off by a power failure, each followed by a start on what is left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reliability {

// What the rounds found. A round passes when the start after the cut comes up and holds the
// last save whose file was synced, or the one before it (the start file when no save was), or a
// later save that was written whole before the cut though its sync had not finished.
struct PowerCutFigures {
    int rounds = 0;
    int gameRounds = 0;  // of them, the real game saving on each pause
    int cuts = 0;        // rounds whose power went during a save (the rest ended first)
    int lastSave = 0;    // starts that brought back the last synced save
    int saveBefore = 0;  // ... the one before it
    int laterSave = 0;   // ... a later one, written whole but not yet synced
    int startFile = 0;   // ... the file there was before any save, when none was synced
    std::vector<std::string> failures;  // one line each
};

// `rounds` rounds from `seed`; every `gameEvery`-th round (0: none) plays the game, saving on
// each pause, the others save through the store alone, with values of changing sizes.
PowerCutFigures RunPowerCuts(uint64_t seed, int rounds, int gameEvery);

}  // namespace reliability
