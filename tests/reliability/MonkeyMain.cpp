// The seeded monkey (Monkey.h), run after run from a seed. Each run ends with the board's
// invariants checked and its save reloaded on a fresh host. A failing run leaves a recording of
// each of its sessions in the working directory and prints the runner's command for each, and
// its seed: `concentric-monkey --seed S --runs 1 --events N` plays the whole run again.
//
//   concentric-monkey [--seed S] [--runs R] [--events N]   (N events per run)
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "apps/script/ScriptRunner.h"
#include "tests/reliability/Monkey.h"
#include "tests/reliability/RunRecordings.h"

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

// What to replay: the runner on each session's recording, in the order they were played, or
// the whole run again from its seed. A session longer than the runner reads says so.
std::string Replay(uint64_t seed, int events, const std::vector<std::filesystem::path>& files) {
    std::string text = "replay: ";
    for (const auto& file : files) {
        text += "concentric-headless " + file.string();
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (!ec && size > ScriptRunner::kMaxRecordingBytes) {
            text += " (" + std::to_string(size) + " bytes, more than the runner reads)";
        }
        text += "; ";
    }
    return text + "or --seed " + std::to_string(seed) + " --runs 1 --events " +
           std::to_string(events);
}

// A crash (a sanitizer's report, an abort) still names the run and the sessions so far, whose
// files stay where they were written. Made before each session, so that dying only writes it.
std::string deathLine;

void TellDeath() {
    (void)!write(2, deathLine.data(), deathLine.size());
}

void OnSignal(int sig) {
    TellDeath();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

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
    __sanitizer_set_death_callback(TellDeath);
#endif
    std::signal(SIGABRT, OnSignal);
    std::signal(SIGSEGV, OnSignal);

    const auto started = std::chrono::steady_clock::now();
    const auto root =
        std::filesystem::temp_directory_path() / ("concentric-monkey-" + std::to_string(getpid()));
    int failed = 0;
    int boards = 0;
    int reloads = 0;
    long long total = 0;
    bool keepRoot = false;  // it holds recordings that could not be moved
    for (int run = 0; run < runs; ++run) {
        const uint64_t runSeed = seed + static_cast<uint64_t>(run);
        const auto folder = root / std::to_string(runSeed);
        std::filesystem::remove_all(folder);
        reliability::RunRecordings recordings(root, "monkey-" + std::to_string(runSeed));
        const auto nextSession = [&] {
            SessionRecorder::Sink sink = recordings.NextSession();
            deathLine = "monkey: died in the run of seed " + std::to_string(runSeed) + " (" +
                        Replay(runSeed, events, recordings.Files()) + ")\n";
            return sink;
        };
        std::vector<std::string> faults;
        {
            reliability::Monkey monkey(runSeed, folder, nextSession);
            for (int e = 0; e < events; ++e) monkey.Event();
            faults = monkey.Finish();
            boards += monkey.BoardsChecked();
            reloads += monkey.SavesReloaded();
        }
        total += events;
        if (faults.empty()) {
            recordings.Remove();
        } else {
            ++failed;
            const auto kept = recordings.MoveTo({});
            for (const auto& file : kept) keepRoot = keepRoot || file.parent_path() == root;
            std::cout << "monkey: seed " << runSeed << " FAILED (" << Replay(runSeed, events, kept)
                      << ")\n";
            for (const auto& fault : faults) std::cout << "  " << fault << "\n";
        }
        std::filesystem::remove_all(folder);
        // A line per run, flushed at once, so that a long run shows how far it is.
        const double sofar =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "monkey: run " << (run + 1) << " of " << runs << " done, " << failed
                  << " failed so far, " << static_cast<int>(sofar) << " s" << std::endl;
    }
    if (!keepRoot) std::filesystem::remove_all(root);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "monkey: " << total << " events in " << runs << " runs from seed " << seed << ", "
              << static_cast<int>(seconds) << " s, " << boards << " boards checked, " << reloads
              << " saves reloaded: " << (runs - failed) << " passed, " << failed << " failed\n";
    return failed ? 1 : 0;
}
