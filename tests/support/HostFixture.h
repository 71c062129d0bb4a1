#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/Host.h"
#include "platform/headless/HeadlessPlatform.h"

namespace testing_support {

// A fresh headless host per test: virtual clock, fixed seed, preferences in memory unless a data
// folder is asked for, and every log line kept for assertions.
class HostFixture : public ::testing::Test {
  protected:
    void SetUp() override { StartHost(platformSettings); }
    void TearDown() override {
        host_.reset();
        platform_.reset();
    }

    void StartHost(platform::HeadlessPlatform::Settings settings = {}, uint64_t seed = 7) {
        host_.reset();
        platform_ = std::make_unique<platform::HeadlessPlatform>(std::move(settings));
        host::HostOptions options;
        options.seed = seed;
        options.assetsFolder = std::string(CONCENTRIC_SOURCE_DIR) + "/assets";
        logLines_.clear();
        options.logListener = [this](const host::LogEntry& e) { logLines_.push_back(e); };
        host_ = std::make_unique<host::Host>(*platform_, options);
    }

    host::Host& Host() { return *host_; }
    platform::HeadlessPlatform& Platform() { return *platform_; }
    host::Scene& Scene() { return host_->GetScene(); }

    // Runs `frames` frames of `dt` seconds each with no input.
    void Step(int frames = 1, float dt = 1.0f / 64.0f) {
        for (int i = 0; i < frames; ++i) {
            host::FrameInput in;
            in.deltaTime = dt;
            host_->Frame(in);
        }
    }
    void StepInput(host::FrameInput in) { host_->Frame(in); }

    // Log messages at `level` (all levels when none is given), in order.
    std::vector<std::string> Messages(int level = -1) const {
        std::vector<std::string> out;
        for (const auto& e : logLines_) {
            if (level < 0 || static_cast<int>(e.level) == level) out.push_back(e.message);
        }
        return out;
    }

    // What SetUp starts the platform with; a fixture may change it before.
    platform::HeadlessPlatform::Settings platformSettings;
    std::unique_ptr<platform::HeadlessPlatform> platform_;
    std::unique_ptr<host::Host> host_;
    std::vector<host::LogEntry> logLines_;
};

}  // namespace testing_support
