// The power-cut driver (PowerCut.h): rounds of saves cut off by a power failure, each followed by
// a start on what the disk kept. Fails when a start brings back anything older than the save
// before the last synced one.
//
//   concentric-powercut [--rounds N] [--seed S] [--game-every K]
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/reliability/PowerCut.h"

int main(int argc, char** argv) {
    int rounds = 1000;
    uint64_t seed = 1;
    int gameEvery = 2;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rounds") {
            rounds = std::atoi(argv[i + 1]);
        } else if (option == "--seed") {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (option == "--game-every") {
            gameEvery = std::atoi(argv[i + 1]);
        } else {
            std::cerr << "usage: concentric-powercut [--rounds N] [--seed S] [--game-every K]\n";
            return 2;
        }
    }
    const reliability::PowerCutFigures f = reliability::RunPowerCuts(seed, rounds, gameEvery);
    for (const std::string& failure : f.failures) std::cout << "power cut: " << failure << "\n";
    std::cout << "power cut: " << f.rounds << " rounds (" << f.gameRounds
              << " of the game saving on pause), " << f.cuts
              << " cut inside a save; the start brought back the last synced save " << f.lastSave
              << " times, the one before " << f.saveBefore
              << ", a later save written whole but not synced " << f.laterSave
              << ", the start file (nothing synced) " << f.startFile << "\n";
    const int failed = static_cast<int>(f.failures.size());
    std::cout << "power cut: " << f.rounds - failed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
