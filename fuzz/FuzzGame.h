#pragma once

#include <memory>
#include <string>

#include "frame/Main.h"
#include "host/runtime/Host.h"
#include "platform/headless/HeadlessPlatform.h"

// One started game on a headless host, kept for the whole fuzzing run: the inputs that need a
// running game (templates, string tables) are tried inside it, as the game itself would.
struct FuzzGame {
    platform::HeadlessPlatform platform;
    std::unique_ptr<host::Host> host;

    FuzzGame() {
        host::HostOptions options;
        options.seed = 1;
        options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
        options.backgroundWorkers = false;
        // Quiet: every refused input logs a line, and the fuzzer's own output is what matters.
        options.logListener = [](const host::LogEntry&) {};
        host = std::make_unique<host::Host>(platform, options);
        BuildGameScene(*host);
        for (int i = 0; i < 5; ++i) Frame();
    }

    void Frame() {
        host::FrameInput in;
        in.deltaTime = 1.0f / 60.0f;
        host->Frame(in);
    }

    static FuzzGame& Get() {
        static FuzzGame game;
        return game;
    }
};
