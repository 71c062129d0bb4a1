/*
 * PlayerData is run against a real preference file in a temporary folder, and a restart on that
 * folder stands for the next launch of the app. Values set through the setters live in memory
 * until SaveData or a pause writes them, and LoadData reads them back through range and type
 * checks. Selecting another mode stores the running game's numbers under the old mode's name and
 * loads those of the new one. The board itself is saved by whoever listens to SaveDataMsg, which
 * is called only while SaveDataMode is the selected mode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "frame/Main.h"
#include "persistence/PlayerData.h"
#include "tests/support/HostFixture.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a data folder of its own, named after the process and the test, so that runs
// side by side do not share a store. The folder is cleared before the first start, because
// leftovers of an earlier process with the same id would spoil the defaults.
class PlayerDataTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("concentric-playerdata-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        Restart();
    }
    void TearDown() override {
        // The host is taken down first, so that its folder is no longer in use when it is deleted.
        HostFixture::TearDown();
        fs::remove_all(folder);
    }
    // A new run of the app on the same data folder.
    void Restart(host::SystemLanguage language = host::SystemLanguage::English) {
        StartHost({language, folder});
        Scene().CreateRoot("Main");
        // The instance is fetched anew for each run; a test that restarts has to go through `data`
        // and not keep its own pointer from before.
        data = PlayerData::Instance();
        data->LoadData();
    }
    fs::path folder;
    PlayerData* data = nullptr;
};

// An empty store gives three undos and five refreshes. The state is None here, unlike the Ready
// that a mode without a stored game gets when it is selected later.
TEST_F(PlayerDataTest, FreshInstallLoadsTheDefaults) {
    EXPECT_EQ(data->GetGameMode(), GameMode::Classic);
    EXPECT_EQ(data->GetGameState(), GamePlayState::None);
    EXPECT_EQ(data->GetBackSpacedCount(), 3);
    EXPECT_EQ(data->GetRecoryCount(), 5);
    EXPECT_EQ(data->GetCurrentCombo(), 0);
    EXPECT_EQ(data->GetCurrentScore(), 0);
    EXPECT_EQ(data->GetClassicMaxScore() + data->GetDoubleMaxScore() + data->GetOneMaxScore(), 0);
    EXPECT_EQ(data->GetColorMode(), 0);
    EXPECT_EQ(data->GetDieCount(), 0);
    EXPECT_FALSE(data->IsOpenGDPR());
}

TEST_F(PlayerDataTest, SavedValuesComeBackInTheNextRunAndUnsavedOnesDoNot) {
    int snapshots = 0;
    data->SaveDataMsg = [&] { ++snapshots; };
    data->SaveDataMode = GameMode::OneRing;
    // The mode is selected before the state and score are set, because a change of mode replaces
    // both with what the new mode has stored.
    data->SetGameMode(GameMode::OneRing);
    data->SetGameState(GamePlayState::Playing);
    data->SetCurrentScore(420);
    data->SetDoubleMaxScore(999);
    data->SetIsOpenGDPR(true);
    data->SaveData();
    EXPECT_EQ(snapshots, 1);
    data->SetCurrentScore(1);  // changed after the save, lost with the run

    Restart();
    EXPECT_EQ(data->GetGameMode(), GameMode::OneRing);
    EXPECT_EQ(data->GetGameState(), GamePlayState::Playing);
    EXPECT_EQ(data->GetCurrentScore(), 420);
    EXPECT_EQ(data->GetDoubleMaxScore(), 999);
    EXPECT_TRUE(data->IsOpenGDPR());
}

TEST_F(PlayerDataTest, SelectingAnotherModePutsTheRunningGameAsideUntilItsModeComesBack) {
    // A Classic game left to the menu, then Double selected without starting it.
    int snapshots = 0;
    data->SaveDataMsg = [&] { ++snapshots; };
    // Marks the listener's board as a Classic one. This is what lets the switch below ask for a
    // snapshot and keeps the later SaveData, with Double selected, from asking again.
    data->SaveDataMode = GameMode::Classic;
    data->SetGameState(GamePlayState::Playing);
    data->SetCurrentScore(40);
    data->SetCurrentCombo(2);
    data->SetBackSpacedCount(1);
    // The switch works in a fixed order: snapshot, put Classic's numbers aside, then load
    // Double's. Double has none stored, so the score goes from 40 to 0 and the undos from 1 back
    // to 3.
    data->SetGameMode(GameMode::Double);
    EXPECT_EQ(snapshots, 1);  // the Classic board, while Classic was still the selected mode
    EXPECT_EQ(data->GetGameState(), GamePlayState::Ready);
    EXPECT_EQ(data->GetCurrentScore(), 0);
    EXPECT_EQ(data->GetBackSpacedCount(), 3);
    data->SaveData();
    EXPECT_EQ(snapshots, 1);  // never under Double's keys

    Restart();
    EXPECT_EQ(data->GetGameMode(), GameMode::Double);
    EXPECT_EQ(data->GetGameState(), GamePlayState::Ready);
    // The Classic game was put aside on disk and not just in memory, so it returns even though the
    // app was restarted with Double selected.
    data->SetGameMode(GameMode::Classic);
    EXPECT_EQ(data->GetGameState(), GamePlayState::Playing);
    EXPECT_EQ(data->GetCurrentScore(), 40);
    EXPECT_EQ(data->GetCurrentCombo(), 2);
    EXPECT_EQ(data->GetBackSpacedCount(), 1);
}

// SaveData is not called here: the pause event alone must get the 77 into the file before the
// restart.
TEST_F(PlayerDataTest, PausingTheAppSaves) {
    data->SetClassicMaxScore(77);
    host::FrameInput in;
    in.appEvents = {host::AppEvent::Pause};
    StepInput(in);
    Restart();
    EXPECT_EQ(data->GetClassicMaxScore(), 77);
}

// Classic is already the mode of a fresh store, so the first call is silent, as is the second call
// with Double. One message is left out of three calls.
TEST_F(PlayerDataTest, ModeChangeIsToldOnlyForANewMode) {
    std::vector<GameMode> told;
    data->ChangeGameMode = [&](GameMode m) {
        EXPECT_EQ(data->GetGameMode(), m);  // the field already holds it
        told.push_back(m);
    };
    data->SetGameMode(GameMode::Classic);
    data->SetGameMode(GameMode::Double);
    data->SetGameMode(GameMode::Double);
    EXPECT_EQ(told, (std::vector<GameMode>{GameMode::Double}));
}

TEST_F(PlayerDataTest, LanguageFollowsTheSystemAtEveryRead) {
    const std::pair<host::SystemLanguage, EAppLanguage> cases[] = {
        {host::SystemLanguage::Chinese, EAppLanguage::Chinese},
        {host::SystemLanguage::ChineseSimplified, EAppLanguage::Chinese},
        {host::SystemLanguage::ChineseTraditional, EAppLanguage::Chinese},
        {host::SystemLanguage::English, EAppLanguage::English},
        {host::SystemLanguage::Other, EAppLanguage::English},
        {host::SystemLanguage::Unknown, EAppLanguage::English},
    };
    for (const auto& [system, expected] : cases) {
        // The system language is fixed when the host starts, so each case needs a run of its own.
        Restart(system);
        data->SetCurrenLanguage(EAppLanguage::Default);  // never read back
        EXPECT_EQ(data->CurrenLanguage(), expected);
    }
}

TEST_F(PlayerDataTest, CorruptPreferenceFileIsMovedAsideAndDefaultsLoad) {
    data->SetCurrentScore(5);
    data->SaveData();
    // The host goes down before the file is damaged, so that no running store can write over the
    // broken text.
    host_.reset();
    // The JSON stops before its closing braces. The 5 can still be read by eye, but nothing of a
    // broken file is used, so the score comes back as 0.
    std::ofstream(folder / "prefs.json", std::ios::trunc) << "{ \"CurrentScore\": {\"int\": 5";
    Restart();
    EXPECT_EQ(data->GetCurrentScore(), 0);
    EXPECT_TRUE(fs::exists(folder / "prefs.json.corrupt"));
    ASSERT_FALSE(Messages(2).empty());
}

// Each odd value read back gives one warning naming the key and the values. Scores, counts and
// the combo are clamped; an unknown mode or state is kept, for its readers answer it with their
// defaults; a string or a fraction gives the default, a float holding a whole number is read.
TEST_F(PlayerDataTest, StoredValuesOfAnotherTypeOrOutOfRangeAreLoggedOnceEach) {
    using Prefs = host::PreferenceStore;
    // One stored value and its outcome: `store` writes it under `key`, `loaded` reads the matching
    // getter after LoadData, and `logged` is a part of the one warning expected.
    struct Case {
        const char* key;
        std::function<void(Prefs&, const std::string&)> store;
        std::function<int(const PlayerData&)> loaded;
        int expected;
        const char* logged;  // nullptr: no warning
    };
    // These helpers return the function that does the storing, so that a case can name its value
    // now and have it written later, once the store has been emptied.
    const auto integer = [](int v) {
        return [v](Prefs& p, const std::string& k) { p.SetInt(k, v); };
    };
    const auto real = [](float v) {
        return [v](Prefs& p, const std::string& k) { p.SetFloat(k, v); };
    };
    const auto text = [](const char* v) {
        return [v](Prefs& p, const std::string& k) { p.SetString(k, v); };
    };
    const auto combo = [](const PlayerData& d) { return d.GetCurrentCombo(); };
    const auto score = [](const PlayerData& d) { return d.GetCurrentScore(); };
    const auto state = [](const PlayerData& d) { return static_cast<int>(d.GetGameState()); };
    // The limits show in the numbers: a combo of 2147483647 comes down to 999 and a score of -5
    // goes up to 0. The float 1e20 has no fraction but is far too large for an int, so it is
    // refused just as 2.5 is.
    const Case cases[] = {
        {"CurrentCombo", integer(7), combo, 7, nullptr},
        {"CurrentCombo", integer(2147483647), combo, 999,
         "CurrentCombo = 2147483647 is outside 0..999; 999 is used"},
        {"CurrentScore", integer(-5), score, 0, "CurrentScore = -5 is outside 0..2147483647"},
        {"CurrentScore", text("lots"), score, 0,
         "CurrentScore holds the string \"lots\", not a whole number; 0 is used"},
        {"ClassicMaxScore", integer(-1), [](const PlayerData& d) { return d.GetClassicMaxScore(); },
         0, "ClassicMaxScore = -1 is outside"},
        {"BackSpaceCount", integer(-2), [](const PlayerData& d) { return d.GetBackSpacedCount(); },
         0, "BackSpaceCount = -2 is outside 0..99; 0 is used"},
        {"RecoveryCount", integer(1000000), [](const PlayerData& d) { return d.GetRecoryCount(); },
         99, "RecoveryCount = 1000000 is outside 0..99; 99 is used"},
        {"DieCount", integer(-1), [](const PlayerData& d) { return d.GetDieCount(); }, 0,
         "DieCount = -1 is outside"},
        {"GameMode", integer(42),
         [](const PlayerData& d) { return static_cast<int>(d.GetGameMode()); }, 42,
         "GameMode = 42 is outside 0..4; it is kept as it is"},
        {"GamePlayerState", integer(-3), state, -3,
         "GamePlayerState = -3 is outside 0..4; it is kept"},
        {"GamePlayerState", real(3), state, 3,
         "GamePlayerState holds the float 3; it is read as 3"},
        {"GamePlayerState", real(2.5f), state, 0,
         "GamePlayerState holds the float 2.5, not a whole number; 0 is used"},
        {"GamePlayerState", real(1e20f), state, 0, "not a whole number; 0 is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.logged ? c.logged : "(no warning)"));
        // Emptying the store removes the key of the case before, which would otherwise add its own
        // warning to this one.
        Host().Prefs().DeleteAll();
        c.store(Host().Prefs(), c.key);
        logLines_.clear();
        data->LoadData();
        EXPECT_EQ(c.loaded(*data), c.expected);
        const auto warnings = Messages(static_cast<int>(host::LogLevel::Warning));
        // The count has to be right before warnings[0] is read, so a wrong one ends the test here.
        ASSERT_EQ(warnings.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
        }
    }
}

// The game another mode put aside is read through the same checks when its mode comes back.
TEST_F(PlayerDataTest, AParkedGameIsCheckedWhenItsModeIsSelected) {
    // Keys with a mode's name in front hold the game that mode put aside; selecting Double reads
    // them in place of the plain keys.
    Host().Prefs().SetInt("Double_CurrentCombo", -9);
    Host().Prefs().SetFloat("Double_GamePlayerState", 3);
    logLines_.clear();
    data->SetGameMode(GameMode::Double);
    EXPECT_EQ(data->GetCurrentCombo(), 0);
    EXPECT_EQ(data->GetGameState(), GamePlayState::Playing);
    const auto warnings = Messages(static_cast<int>(host::LogLevel::Warning));
    ASSERT_EQ(warnings.size(), 2u);
    // The state is read before the combo, whatever order they were stored in. Double's other keys
    // are absent and give their defaults without a warning, which keeps the count at two.
    EXPECT_NE(warnings[0].find("Double_GamePlayerState holds the float 3"), std::string::npos);
    EXPECT_NE(warnings[1].find("Double_CurrentCombo = -9 is outside 0..999"), std::string::npos);
}

}  // namespace
