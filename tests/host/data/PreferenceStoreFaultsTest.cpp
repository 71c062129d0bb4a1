// The preference store on a disk that fails: power cuts during saves, and full or read-only disks.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/data/PreferenceStore.h"
#include "modes/BoardModeUI.h"
#include "sdk/SampleAdSettings.h"
#include "tests/reliability/BoardMoves.h"
#include "tests/reliability/FaultyFiles.h"
#include "tests/reliability/PowerCut.h"

namespace host {
namespace {

using reliability::FaultyFiles;

// A short run of the power-cut driver (scripts/reliability --long runs 1,000 rounds): a quarter
// of the rounds play the game, saving on each pause.
TEST(PreferenceStorePowerCutTest, EveryStartBringsBackTheLastSyncedSaveOrTheOneBefore) {
    const reliability::PowerCutFigures figures = reliability::RunPowerCuts(7, 40, 4);
    for (const std::string& failure : figures.failures) ADD_FAILURE() << failure;
    EXPECT_EQ(figures.rounds, 40);
    EXPECT_EQ(figures.gameRounds, 10);
    // The cuts fall inside saves, and both outcomes a cut allows are met.
    EXPECT_GT(figures.cuts, 30);
    EXPECT_GT(figures.lastSave, 0);
    EXPECT_GT(figures.saveBefore, 0);
}

// A save that cannot be written leaves both files as they were with one line, and the next save
// once the disk has room again goes through.
TEST(PreferenceStoreFullDiskTest, AFailedSaveLeavesBothFilesAndTheNextOneGoesThrough) {
    const std::filesystem::path file = "/data/prefs.json";
    const struct {
        FaultyFiles::Call call;
        const char* name;
    } calls[] = {{FaultyFiles::Call::Create, "open"},
                 {FaultyFiles::Call::Write, "write"},
                 {FaultyFiles::Call::Sync, "sync"},
                 {FaultyFiles::Call::Rename, "rename"}};
    for (const auto& call : calls) {
        for (const int error : {ENOSPC, EROFS, EIO}) {
            SCOPED_TRACE(std::string(call.name) + " fails with " + std::strerror(error));
            FaultyFiles files(1);
            Log log;
            std::vector<LogEntry> lines;
            log.AddListener([&](const LogEntry& e) {
                if (e.level != LogLevel::Info) lines.push_back(e);
            });
            PreferenceStore store(log, file, {}, files);
            for (int score : {1, 2}) {
                store.SetInt("Score", score);
                ASSERT_TRUE(store.Save());
            }
            const std::optional<std::string> main = files.Contents(file);
            const std::optional<std::string> backup = files.Contents("/data/prefs.json.bak");
            ASSERT_TRUE(main && backup);
            ASSERT_NE(*main, *backup);

            files.Fail(call.call, error);
            store.SetInt("Score", 3);
            EXPECT_FALSE(store.Save());
            EXPECT_EQ(files.Contents(file), main);
            EXPECT_EQ(files.Contents("/data/prefs.json.bak"), backup);
            EXPECT_EQ(files.Names(),
                      (std::vector<std::string>{"/data/prefs.json", "/data/prefs.json.bak"}));
            EXPECT_EQ(lines.size(), 1u);
            if (!lines.empty()) {
                EXPECT_EQ(lines.back().level, LogLevel::Error);
                EXPECT_NE(lines.back().message.find(std::strerror(error)), std::string::npos)
                    << lines.back().message;
            }
            EXPECT_EQ(store.GetInt("Score"), 3);  // the game goes on with what it holds

            files.Fail(call.call, 0);
            EXPECT_TRUE(store.Save());
            EXPECT_EQ(PreferenceStore(log, file, {}, files).GetInt("Score"), 3);
            EXPECT_EQ(files.Contents("/data/prefs.json.bak"), main);
            EXPECT_EQ(lines.size(), 1u);
        }
    }
}

// The real game on a full disk: each pause's save fails with one line and play goes on; once the
// disk has room the next pause saves the game as it stands, and the next start brings it back.
TEST(PreferenceStoreFullDiskTest, TheGameGoesOnAndItsNextSaveGoesThroughOnceThereIsRoom) {
    FaultyFiles files(3);
    files.Put("/game/prefs.json", "{\"_isOpenGDPR\": {\"int\": 1}}");
    std::string latest;
    {
        reliability::GameDriver game(3, "/game", false, {}, &files);
        sdk::OverrideSampleAdSetting("fillRate", "0");  // no interstitial takes the screen
        game.Frames(2);
        std::string error;
        ASSERT_TRUE(game.StartGameInMode("classic", error)) << error;
        game.Frames(60);
        const auto pause = [&] {
            game.App(AppEvent::Pause);
            game.Frames(1);
            game.App(AppEvent::Resume);
            game.Frames(1);
        };
        pause();
        const std::optional<std::string> saved = files.Contents("/game/prefs.json");
        const size_t errors = game.Errors().size();

        files.Fail(FaultyFiles::Call::Write, ENOSPC);
        std::mt19937_64 random(3);
        for (int moves = 0, turns = 0; moves < 3 && turns < 50; ++turns) {
            BoardModeUI* board = game.Board();
            ASSERT_NE(board, nullptr);
            if (!reliability::PlayAMove(game, *board, random)) continue;
            ++moves;
            pause();
            EXPECT_EQ(game.Errors().size(), errors + moves);
        }
        ASSERT_EQ(files.Contents("/game/prefs.json"), saved);
        // The moves changed the board the game holds, though none of them was saved.
        EXPECT_NE(game.Host().Prefs().ToJson().Dump(), Json::Parse(*saved)->Dump());

        files.Fail(FaultyFiles::Call::Write, 0);
        pause();
        EXPECT_EQ(game.Errors().size(), errors + 3);
        latest = game.Host().Prefs().ToJson().Dump();
    }
    reliability::GameDriver next(4, "/game", false, {}, &files);
    EXPECT_EQ(next.Host().Prefs().ToJson().Dump(), latest);
}

}  // namespace
}  // namespace host
