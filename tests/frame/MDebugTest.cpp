/*
 * Logs lines through the host's log and through MDebug, then checks where they end up: as rows of
 * the on-screen overlay, in a text file under the data folder, in both or in neither. The fixture
 * gives each test its own data folder and the whole game scene, and Written reads back what
 * reached the disk. Overlay and file each have a level mask and a switch, so most tests set those
 * first, log, and then look at both ends. MDebug hears the host's log only from its first use,
 * which is why several tests open with a line of their own. The last two tests drive a LogWriter
 * alone, without the game.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "frame/LogWriter.h"
#include "frame/MDebug.h"
#include "frame/ScreenDebug.h"
#include "host/scene/Node.h"
#include "host/widgets/TextWidget.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Counts lines, not occurrences: the comparison adds 1 for a line holding the part, however often
// it holds it.
int Count(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos;
    return n;
}

class MDebugTest : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders. What a killed run with the same id left is removed first.
        folder = fs::temp_directory_path() /
                 ("concentric-mdebug-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Set before the base SetUp, so that the game starts with this folder as its data folder.
        platformSettings.dataFolder = folder;
        GameFixture::SetUp();
    }
    void TearDown() override {
        // The game goes first, then its folder, so nothing of the running game still uses the
        // files being removed.
        GameFixture::TearDown();
        fs::remove_all(folder);
    }

    ScreenDebug& Overlay() { return *ScreenDebug::Instance(); }
    // Every log file's text, after the writer has written what it was handed.
    std::string Written() {
        // There is no writer until file logging is switched on; the text is then simply empty.
        if (LogWriter* writer = MDebug::Writer()) writer->Flush();
        std::string all;
        // Iterating a path that is no directory would throw, and one test puts a plain file in its
        // place.
        if (!fs::is_directory(folder / "log")) return all;
        for (const auto& entry : fs::directory_iterator(folder / "log")) {
            all += testing_support::ReadFile(entry.path());
        }
        return all;
    }

    fs::path folder;
};

TEST_F(MDebugTest, OnlyErrorsAreShownByDefaultAndWrittenOnceFileLoggingIsOn) {
    MDebug::Info("start");  // its first use: it listens from here on
    Host().GetLog().Warning("a warning");
    Host().GetLog().Info("an info");
    EXPECT_TRUE(Overlay().Lines().empty());

    Host().GetLog().Error("first error");
    ASSERT_EQ(Overlay().Lines().size(), 1u);
    EXPECT_EQ(Overlay().Lines()[0].message, "first error");
    EXPECT_EQ(MDebug::Writer(), nullptr) << "file logging is off by default";
    EXPECT_FALSE(fs::exists(folder / "log"));

    MDebug::SetWriteLog(true);
    Host().GetLog().Warning("warning with the file on");
    MDebug::Error("second error");
    const std::string text = Written();
    EXPECT_EQ(text.find("warning"), std::string::npos);
    // Switching the file on does not write back earlier lines, though this one is still on screen.
    EXPECT_EQ(text.find("first error"), std::string::npos);
    // The whole text must match, so this is also the proof that exactly one entry was written:
    // local-looking date, milliseconds after a comma, the type, the message and an empty line.
    const std::regex line(
        R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,\d{3} \[SYS_Error\]: second error\n\n$)");
    EXPECT_TRUE(std::regex_match(text, line)) << text;

    MDebug::SetScreenDebug(false);
    Host().GetLog().Error("hidden");
    // Switching the screen off stops new lines but keeps the two errors already shown.
    EXPECT_EQ(Overlay().Lines().size(), 2u);
}

// The file the game opens itself is named after the day by the system's local clock (a test run
// across midnight may see either day).
TEST_F(MDebugTest, TheLogFileIsNamedAfterTodaysLocalDate) {
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y%m%d", &local);
        return std::string(text);
    };
    const std::string before = today();
    MDebug::SetWriteLog(true);
    MDebug::Error("dated");
    const std::string after = today();
    ASSERT_NE(MDebug::Writer(), nullptr);
    const fs::path path = MDebug::Writer()->LogFilePath();
    EXPECT_EQ(path.parent_path(), folder / "log");
    const std::string name = path.filename().string();
    EXPECT_TRUE(name == "log_" + before + ".txt" || name == "log_" + after + ".txt") << name;
    EXPECT_NE(Written().find("dated"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(path));
}

TEST_F(MDebugTest, LevelsPassAMaskOnlyWithAllTheirBitsAndTypesHaveTheirColours) {
    EXPECT_EQ(MDebug::CurrentScreenLevels(), LogLevel::Error);
    EXPECT_EQ(MDebug::CurrentWriteLevels(), LogLevel::Error);
    struct Case {
        LogLevel level, mask;
        bool passes;
    } cases[] = {
        {LogLevel::Error, LogLevel::Error, true},
        {LogLevel::Warning, LogLevel::Error, false},
        {LogLevel::Warning, LogLevel::Info, false},
        {LogLevel::Debug, LogLevel::Warning, true},
        {LogLevel::Error, static_cast<LogLevel>(7), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelPasses(c.level, c.mask), c.passes)
            << LogLevelName(c.level) << " in " << static_cast<int>(c.mask);
    }

    // This mask lets all three levels below through, where the default would keep only the error.
    MDebug::SetCurrentScreenLevels(static_cast<LogLevel>(7));
    Host().GetLog().Info("i");
    Host().GetLog().Warning("w");
    Host().GetLog().Error("e");
    ASSERT_EQ(Overlay().Lines().size(), 3u);
    host::Node* content = Overlay().Overlay()->Find("Content");
    const host::Color white{1, 1, 1, 1}, red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1};
    const host::Color expected[] = {white, yellow, red};
    for (int i = 0; i < 3; ++i) {
        // Row i of the content node belongs to line i of the list, so both must keep the order of
        // logging.
        const auto* text = content->ChildAt(i)->GetComponent<host::TextWidget>();
        EXPECT_EQ(text->Text(), Overlay().Lines()[i].message);
        EXPECT_EQ(text->GetColor().r, expected[i].r);
        EXPECT_EQ(text->GetColor().g, expected[i].g);
        EXPECT_EQ(text->GetColor().b, expected[i].b);
    }
}

TEST_F(MDebugTest, TheTwentySecondLinePushesTheFirstOut) {
    MDebug::Info("start");
    // The overlay holds 21 lines: with the 22nd, "error 1" goes and 2 to 22 remain, in the list
    // and in the rows alike.
    for (int i = 1; i <= 22; ++i) Host().GetLog().Error("error " + std::to_string(i));
    const auto& lines = Overlay().Lines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front().message, "error 2");
    EXPECT_EQ(lines.back().message, "error 22");
    host::Node* content = Overlay().Overlay()->Find("Content");
    EXPECT_EQ(content->ChildCount(), 21u);
    EXPECT_EQ(content->ChildAt(20)->GetComponent<host::TextWidget>()->Text(), "error 22");
    host::Node* uiRoot = Scene().Find("/UIRoot");
    EXPECT_EQ(uiRoot->ChildAt(uiRoot->ChildCount() - 1), Overlay().Overlay()) << "drawn last";

    Overlay().Clear();
    EXPECT_FALSE(Overlay().Overlay()->ActiveSelf());
}

TEST_F(MDebugTest, TheOverlayKeyTogglesItAndTheBackKeyDoesNot) {
    MDebug::Info("start");
    Step();
    Host().GetLog().Error("shown");
    ASSERT_TRUE(Overlay().Overlay()->ActiveSelf());
    const auto release = [this](int key) {
        host::FrameInput in;
        // Press and release arrive in the same frame's input, so one call is a full key stroke.
        in.keys = {{key, true}, {key, false}};
        StepInput(in);
    };
    release(host::kKeyBack);
    EXPECT_TRUE(Overlay().isVisible());
    release(host::kKeyDebugOverlay);
    EXPECT_FALSE(Overlay().isVisible());
    EXPECT_FALSE(Overlay().Overlay()->ActiveSelf());
    release(host::kKeyDebugOverlay);
    EXPECT_TRUE(Overlay().Overlay()->ActiveSelf());
}

TEST_F(MDebugTest, ALineFromAnotherThreadReachesTheOverlayInTheNextFrame) {
    MDebug::SetWriteLog(true);
    // Joined before the check, so the line has certainly been logged; the overlay is still empty
    // because it takes lines from other threads only when a frame runs.
    std::thread([this] { Host().GetLog().Error("from a worker"); }).join();
    EXPECT_TRUE(Overlay().Lines().empty());
    Step();
    ASSERT_EQ(Overlay().Lines().size(), 1u);
    EXPECT_EQ(Overlay().Lines()[0].message, "from a worker");
    EXPECT_NE(Written().find("from a worker"), std::string::npos);
}

TEST_F(MDebugTest, NothingIsWrittenAfterRelease) {
    MDebug::SetWriteLog(true);
    MDebug::Error("before");
    MDebug::Release();
    // The writer object outlives the release, closed, so Writer can still be asked here and by
    // Written.
    EXPECT_FALSE(MDebug::Writer()->IsOpen());
    MDebug::Error("after");
    Step();
    const std::string text = Written();
    EXPECT_NE(text.find("before"), std::string::npos);
    EXPECT_EQ(text.find("after"), std::string::npos);
}

TEST_F(MDebugTest, AFolderThatCannotBeMadeIsToldOnceAndNeverWrittenBack) {
    // A plain file with the folder's name makes creating the folder fail. The temporary stream
    // closes at the end of the statement.
    std::ofstream(folder / "log") << "a file where the folder should be";
    MDebug::SetWriteLog(true);
    for (int i = 0; i < 3; ++i) {
        MDebug::Error("error " + std::to_string(i));
        Step();
    }
    const auto errors = Messages(static_cast<int>(host::LogLevel::Error));
    EXPECT_EQ(Count(errors, "cannot create the log folder"), 1) << errors.size();
    // Counted over all levels: errors 0, 1 and 2 once each. The failure report does not contain
    // this text.
    EXPECT_EQ(Count(Messages(), "error "), 3);
    EXPECT_EQ(Count(errors, "error 2"), 1) << "the game's own lines are not repeated";
    EXPECT_TRUE(fs::is_regular_file(folder / "log"));
    // The report shows on screen like any error.
    EXPECT_EQ(Count({Overlay().Lines()[1].message}, "cannot create the log folder"), 1);
}

TEST(LogWriterTest, ASecondStartOnTheSameDayAppendsToTheSameFile) {
    const fs::path folder =
        fs::temp_directory_path() / ("concentric-logwriter-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    host::Log log;
    for (const char* line : {"first start", "second start"}) {
        // Each pass destroys its writer, so the second one finds the file already there and must
        // add to it. The date is passed in, so midnight cannot split the file.
        LogWriter writer(log, folder, "20240517");
        EXPECT_EQ(writer.LogFilePath(), folder / "log" / "log_20240517.txt");
        writer.Write(line);
        writer.Flush();
    }
    EXPECT_EQ(testing_support::ReadFile(folder / "log" / "log_20240517.txt"),
              "first start\nsecond start\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "log"), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

TEST(LogWriterTest, WithoutADataFolderNothingIsWrittenAndOneLineSaysSo) {
    host::Log log;
    std::vector<host::LogEntry> lines;
    // Listens before the writer exists, so a report made while constructing it would be counted
    // too; constructing, writing and flushing together may give only one.
    log.AddListener([&lines](const host::LogEntry& e) { lines.push_back(e); });
    LogWriter writer(log, {}, "20240517");
    writer.Write("lost");
    writer.Flush();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, host::LogLevel::Error);
    EXPECT_EQ(lines[0].tag, LogWriter::kTag);
    EXPECT_FALSE(writer.IsOpen());
}

}  // namespace
