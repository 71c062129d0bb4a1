/*
 * Runs both programs through a shell inside a scratch folder that is rebuilt for each test, so the
 * relative names in the arguments mean the files made by SetUp. The first test gives each bad
 * value to both programs and splits standard error into the expected error line and the usage
 * after it. The second passes acceptable values, among them the largest seed, and expects a normal
 * exit with nothing on standard error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestFiles.h"

// Both programs read the options they share through one parser: every bad value is refused
// before anything opens, with one line naming the option, the usage, and status 2.
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

struct Program {
    const char* name;
    const char* path;
};
// The order matters: the refusal test recognises the headless runner as entry 1.
constexpr Program kPrograms[] = {{"concentric", CONCENTRIC_DESKTOP},
                                 {"concentric-headless", CONCENTRIC_RUNNER}};

struct Outcome {
    int status = -1;
    std::string out, err;
};

class DesktopProgramOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("concentric-options-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        fs::create_directories(dir / "no-assets");
        std::ofstream(dir / "file.txt") << "frames 1\n";
        // These files fail at different stages: not-json.json does not parse, list.json parses but
        // is an array, and unknown.json is an object with a field name that is not known.
        std::ofstream(dir / "not-json.json") << "{fillRate";
        std::ofstream(dir / "list.json") << "[1]";
        std::ofstream(dir / "bad-rate.json") << R"({"fillRate": "most"})";
        std::ofstream(dir / "unknown.json") << R"({"fillRat": 1})";
    }
    // GoogleTest calls this after a failed ASSERT too, so the folder does not outlive the test;
    // failure messages have to carry the output themselves.
    void TearDown() override { fs::remove_all(dir); }

    // Runs in the test's folder, on SDL's offscreen driver, with nothing on standard input; a
    // program that took a bad value and ran on is stopped after a while.
    Outcome Start(const Program& program, const std::string& args, const std::string& env = "") {
        // The extra variable must stand before "timeout" for the shell to read it as an
        // assignment, and timeout hands it on to the program. A run that is stopped ends with
        // status 124, which matches neither the 2 nor the 0 the tests expect. The arguments are
        // unquoted so that the shell splits them and a case can pass a quoted empty word.
        const std::string command =
            "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env +
            " timeout 30 '" + program.path + "' " + args + " < /dev/null > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        Outcome r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(dir / "out.txt");
        r.err = ReadFile(dir / "err.txt");
        return r;
    }

    fs::path dir;
};

TEST_F(DesktopProgramOptionsTest, EveryBadValueIsRefusedBeforeAnythingOpens) {
    struct Case {
        std::string args;
        std::string line;  // after "PROGRAM: "
        std::string env = "";
        std::string runnerLine = "";  // where the runner says otherwise
    };
    // The long numbers test overflow: 18446744073709551616 is one more than a 64-bit unsigned
    // integer can hold, and must be refused instead of wrapping to 0. Likewise -3 must not turn
    // into a huge unsigned seed.
    const Case cases[] = {
        {"--quit-after-frames -5",
         "--quit-after-frames: needs a frame number from 1 to 10000000, not '-5'"},
        {"--quit-after-frames 99999999999999999999",
         "--quit-after-frames: needs a frame number from 1 to 10000000, not "
         "'99999999999999999999'"},
        {"--quit-after-frames 0",
         "--quit-after-frames: needs a frame number from 1 to 10000000, "
         "not '0'"},
        {"--seed -3", "--seed: needs a whole number from 0 to 18446744073709551615, not '-3'"},
        {"--seed 18446744073709551616",
         "--seed: needs a whole number from 0 to 18446744073709551615, not "
         "'18446744073709551616'"},
        {"--seed x3", "--seed: needs a whole number from 0 to 18446744073709551615, not 'x3'"},
        {"--seed", "--seed needs a value (N)"},
        {"--seed ''", "--seed: needs a value (N), not an empty word"},
        {"--language Klingon",
         "--language: unknown language 'Klingon' (English, Chinese, ChineseSimplified, "
         "ChineseTraditional or Other)"},
        {"--assets /missing", "--assets: '/missing' is not a folder"},
        {"--assets file.txt", "--assets: 'file.txt' is not a folder"},
        {"--assets no-assets", "--assets: 'no-assets' holds no game assets (no Config/ in it)"},
        {"", "CONCENTRIC_ASSETS: 'no-assets' holds no game assets (no Config/ in it)",
         "CONCENTRIC_ASSETS=no-assets"},
        {"--ad-settings /missing", "--ad-settings: cannot read '/missing'"},
        {"--ad-settings folder", "--ad-settings: 'folder' is a folder"},
        {"--ad-settings not-json.json", "--ad-settings: 'not-json.json' is not JSON"},
        {"--ad-settings list.json",
         "--ad-settings: 'list.json': expected a JSON object of ad settings"},
        {"--ad-settings unknown.json", "--ad-settings: 'unknown.json': fillRat: unknown field"},
        {"--start foo", "--start: unknown mode 'foo' (classic, double, onering or time)"},
        {"--script /missing", "--script: cannot read /missing"},
        {"--script folder", "--script: folder is a folder, not a script"},
        {"--data file.txt", "--data: 'file.txt' is not a folder"},
        {"--screenshot nowhere/shot.png",
         "--screenshot: no folder 'nowhere' to write 'shot.png' in"},
        {"--screenshot folder", "--screenshot: 'folder' is a folder"},
        {"--screenshot-frames 0",
         "--screenshot-frames: needs a frame number from 1 to 10000000, not '0'"},
        {"--screenshot-seconds -1",
         "--screenshot-seconds: needs a number of seconds from 0 to 86400, not '-1'"},
        {"--window 0x5", "--window: needs WIDTHxHEIGHT, each from 1 to 8192, not '0x5'"},
        {"--window big", "--window: needs WIDTHxHEIGHT, each from 1 to 8192, not 'big'"},
        {"--bogus", "unknown option --bogus"},
        {"stray", "unexpected argument 'stray'", "", "SCRIPT: cannot read stray"},
    };
    for (const Program& program : kPrograms) {
        // Run once per program, as its output is the reference for the usage text in all the cases
        // below.
        const Outcome help = Start(program, "--help");
        ASSERT_EQ(help.status, 0) << program.name;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program.name) + " " + c.args);
            const Outcome r = Start(program, c.args, c.env);
            EXPECT_EQ(r.status, 2);
            // This compares pointers, not text, which works because program is a reference to an
            // element of kPrograms.
            const bool runner = program.path == kPrograms[1].path;
            // For "stray" the desktop must say "concentric: unexpected argument 'stray'", while
            // the runner takes the word as its script and must say "concentric-headless: SCRIPT:
            // cannot read stray".
            const std::string expected = std::string(program.name) + ": " +
                                         (runner && !c.runnerLine.empty() ? c.runnerLine : c.line) +
                                         "\n";
            // This has to be an ASSERT: once it passes, standard error is at least as long as the
            // expected line, so the substr below cannot throw.
            ASSERT_EQ(r.err.substr(0, expected.size()), expected) << r.err;
            // Then the usage, as --help prints it; nothing on standard output: no assets were
            // read and no window opened ("window WxH" and "assets DIR" are said then).
            const std::string usage = r.err.substr(expected.size());
            EXPECT_EQ(usage.rfind("usage: ", 0), 0u) << usage;
            // The help must begin with the usage but may go on after it. An empty usage would
            // match too, which the check above rules out.
            EXPECT_EQ(help.out.rfind(usage, 0), 0u) << usage;
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST_F(DesktopProgramOptionsTest, TheLimitsThemselvesAreTaken) {
    std::ofstream(dir / "ads.json") << R"({"fillRate": 0})";
    // 18446744073709551615 is the largest 64-bit unsigned value. The "data" folder is not made by
    // SetUp, so a data folder that does not exist yet has to be accepted, whereas the other test
    // expects a file in its place to be refused.
    const std::string args =
        "--seed 18446744073709551615 --language Chinese --data data --start double "
        "--ad-settings ads.json --window 412x915 --quit-after-frames 2 --script file.txt";
    for (const Program& program : kPrograms) {
        const Outcome r = Start(program, args);
        EXPECT_EQ(r.status, 0) << program.name << "\n" << r.err;
        EXPECT_EQ(r.err, "") << program.name;
    }
}

}  // namespace
