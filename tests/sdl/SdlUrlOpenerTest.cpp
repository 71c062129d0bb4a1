/*
 * Checks how the desktop opens a link, using throwaway shell scripts named xdg-open that decide
 * the outcome. The fixture gives each test its own directory and makes that directory's bin the
 * whole PATH, so a test sets the result by what it writes there, or by writing nothing. Three
 * tests call the platform directly and poll the opening it returns. The last one starts the
 * desktop program as a child process, feeds it a script of frames and taps, and reads the results
 * from the files it leaves. Opener has to come before the link is opened, since the script must
 * already be in bin by then.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/data/Json.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestFiles.h"

// The desktop's link opener, with programs of the test's own on the PATH in place of xdg-open.
namespace {

namespace fs = std::filesystem;
using State = host::UrlOpening::State;
using Clock = std::chrono::steady_clock;

const char* const kStoreLink = "market://details?id=org.concentric.game";

class SdlUrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        dir = fs::temp_directory_path() /
              ("concentric-opener-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "bin");
        const char* path = std::getenv("PATH");
        // An unset PATH is kept as an empty string, because a std::string cannot be built from
        // null.
        oldPath = path ? path : "";
        // Only the test's programs: no real opener is ever started.
        ::setenv("PATH", (dir / "bin").c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // An xdg-open that notes the link it was given, then runs `rest`.
    void Opener(const std::string& rest) {
        const fs::path program = dir / "bin" / "xdg-open";
        // The stream is a temporary, so the file is closed at the end of this statement; Linux
        // refuses to execute a file still open for writing. printf adds no newline, so the link
        // file can be compared exactly.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (dir / "link").string()
                               << "'\n"
                               << rest << "\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    std::shared_ptr<host::UrlOpening> Open() {
        // The platform object is gone when this returns, so the opening has to work without it.
        platform::SdlPlatform desktop({dir / "data", "English"});
        return desktop.OpenUrl(kStoreLink);
    }
    // Polls as the game does, once a frame, until the outcome is known.
    static State Settle(host::UrlOpening& opening) {
        // The deadline turns an opener that never ends into a failed check, with Pending returned,
        // instead of a hung run.
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (opening.Poll() == State::Pending && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return opening.Poll();
    }

    fs::path dir;
    std::string oldPath;
};

TEST_F(SdlUrlOpenerTest, TheOpenersOwnExitStatusIsTheOutcome) {
    struct Case {
        const char* rest;
        State state;
        const char* reason;
    };
    // Each `rest` uses only shell builtins, as PATH holds nothing else. `$$` is the script's own
    // process id, so the last case kills itself after noting the link.
    const Case cases[] = {
        {"exit 0", State::Opened, ""},
        // xdg-open's answer when no program takes the link's scheme.
        {"echo 'no method available' >&2; exit 3", State::Failed, "xdg-open exited with status 3"},
        {"kill -9 $$", State::Failed, "xdg-open was ended by signal 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        // A link left by the previous case would otherwise satisfy the check below.
        fs::remove(dir / "link");
        Opener(c.rest);
        const auto opening = Open();
        EXPECT_EQ(Settle(*opening), c.state);
        EXPECT_EQ(opening->FailureReason(), c.reason);
        EXPECT_EQ(opening->Poll(), c.state);  // and so it stays
        EXPECT_EQ(testing_support::ReadFile(dir / "link"), kStoreLink);
    }
}

TEST_F(SdlUrlOpenerTest, WithNoOpenerOnThePathNothingOpensAtOnce) {
    const auto opening = Open();
    // A single Poll with no waiting: the failure must be known by the time Open returns.
    EXPECT_EQ(opening->Poll(), State::Failed);
    EXPECT_EQ(opening->FailureReason(),
              "xdg-open could not be started (No such file or directory)");
}

TEST_F(SdlUrlOpenerTest, ASlowOpenerDoesNotHoldTheGameUp) {
    Opener("/bin/sleep 1; exit 0");
    const auto start = Clock::now();
    const auto opening = Open();
    // Waiting for the script would take at least its one second of sleep, well over this limit.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(opening->Poll(), State::Pending);
    EXPECT_EQ(Settle(*opening), State::Opened);
    // Opened must come from the script's exit, not its start; 900 ms leaves some slack below the
    // full second.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(900));
}

// The whole way, in the program: the rate button on the menu, the opener, the hint and the log.
TEST_F(SdlUrlOpenerTest, DesktopRateButtonTellsThePlayerWhenNothingOpensTheStorePage) {
    struct Case {
        const char* rest;
        std::vector<std::string> hints;
        bool logged;
    };
    const Case cases[] = {
        {"exit 3", {"No app here can open the store"}, true},
        {"exit 0", {}, false},
    };
    // The frames lines add up to 62, which leaves room for the dump before the program quits at
    // 90.
    std::ofstream(dir / "script.txt") << "frames 2\nclose GDPRUI\nframes 30\n"
                                         "tap /UIRoot/BottomCanvas/MenuUI/ControlObj/StarBtn\n"
                                         "frames 30\ndump scene scene.json\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        // Saved data from the first case must not carry over into the second.
        fs::remove_all(dir / "data");
        fs::remove(dir / "link");
        Opener(c.rest);
        const std::string command =
            "cd '" + dir.string() + "' && PATH='" + (dir / "bin").string() +
            "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + CONCENTRIC_DESKTOP +
            "' --data data --seed 3 --script script.txt --quit-after-frames 90 > out.txt "
            "2> err.txt";
        const int status = std::system(command.c_str());
        // WEXITSTATUS means something only after a normal exit, so this check goes first.
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << testing_support::ReadFile(dir / "err.txt");
        EXPECT_EQ(testing_support::ReadFile(dir / "link"), kStoreLink);

        const host::Json scene =
            host::Json::Parse(testing_support::ReadFile(dir / "scene.json")).value_or(host::Json());
        std::vector<std::string> hints;
        const host::Json list =
            testing_support::NodeIn(scene, "UIRoot/TopCanvas/HintUI/BG/Content");
        for (const host::Json& item : list.Get("children").Elements()) {
            // Only hints the player can see count.
            if (!item.Get("activeInHierarchy").AsBool()) continue;
            for (const host::Json& part : item.Get("children").Elements()) {
                if (part.Get("name").AsString() == "info") {
                    hints.push_back(testing_support::TextOf(part));
                }
            }
        }
        EXPECT_EQ(hints, c.hints);
        const std::string out = testing_support::ReadFile(dir / "out.txt");
        // Checked both ways: the line must be there after status 3 and absent after status 0.
        EXPECT_EQ(out.find("MenuUI: no program opened the store page (xdg-open exited with "
                           "status 3)") != std::string::npos,
                  c.logged)
            << out;
    }
}

}  // namespace
