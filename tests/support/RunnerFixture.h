#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/Json.h"
#include "tests/support/TestFiles.h"

namespace testing_support {

// The node at `path` ("UIRoot/MiddleCanvas/Screen/Child") in a scene dump; null when absent.
inline host::Json NodeIn(const host::Json& scene, const std::string& path) {
    const host::Json* at = nullptr;
    const std::vector<host::Json>* level = &scene.Get("roots").Elements();
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string part = path.substr(start, slash - start);
        at = nullptr;
        for (const auto& n : *level) {
            if (n.Get("name").AsString() == part) at = &n;
        }
        if (!at) return {};
        if (slash == std::string::npos) break;
        level = &at->Get("children").Elements();
        start = slash + 1;
    }
    return at ? *at : host::Json();
}

// The first text a node's components show.
inline std::string TextOf(const host::Json& node) {
    for (const auto& c : node.Get("components").Elements()) {
        if (c.Contains("text")) return c.Get("text").AsString();
    }
    return {};
}

// The world centre of a node in a scene dump.
inline std::pair<double, double> CentreOf(const host::Json& node) {
    const host::Json& r = node.Get("rect");
    return {(r.At(0).AsNumber() + r.At(2).AsNumber()) / 2,
            (r.At(1).AsNumber() + r.At(3).AsNumber()) / 2};
}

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
