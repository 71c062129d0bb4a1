#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/data/Json.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestFiles.h"

namespace testing_support {

// Runs the headless runner on scripts in a fresh folder of the test's own.
class RunnerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("concentric-runner-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the runner in `dir` on `script` (saved as NAME.txt, its output in NAME.log and
    // NAME.err) with the command-line `options`; answers its exit code.
    int Run(const std::string& script, const std::string& name, const std::string& options = {}) {
        std::ofstream(dir / (name + ".txt")) << script;
        const std::string command = "cd '" + dir.string() + "' && '" CONCENTRIC_RUNNER "' " +
                                    options + " " + name + ".txt > " + name + ".log 2> " + name +
                                    ".err";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A JSON file the runner wrote; null when it is missing or unreadable.
    host::Json ReadJson(const std::string& file) const {
        return host::Json::Parse(ReadFile(dir / file)).value_or(host::Json());
    }

    std::filesystem::path dir;
};

}  // namespace testing_support
