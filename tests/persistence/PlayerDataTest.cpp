/*
 * Checks how player data is loaded, saved and swapped between game modes, using a real preference
 * store in a temporary folder. A test changes values through the setters or writes odd ones
 * straight into the preferences, then reloads, restarts the host or selects another mode and reads
 * the result back. What survives a restart must therefore have gone through the stored
 * preferences. The later tests compare the player data's own table of saved fields with a second
 * table written out here by hand, so a changed key, default or range has to be changed in both
 * places.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "frame/Main.h"
#include "persistence/PlayerData.h"
#include "persistence/SavedInt.h"
#include "tests/support/HostFixture.h"

namespace {

namespace fs = std::filesystem;

// Gives a test its own data folder and a running host on it. Restart may be called again within a
// test: it keeps the folder, so only what was stored carries over.
class PlayerDataTest : public testing_support::HostFixture {
  protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side from sharing
        // one preference file.
        folder = fs::temp_directory_path() /
                 ("concentric-playerdata-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind, since a fresh
        // install must find no stored values.
        fs::remove_all(folder);
        Restart();
    }
    void TearDown() override {
        // The base class goes first and the folder last, so whatever the host might still write
        // while it shuts down is removed too.
        HostFixture::TearDown();
        fs::remove_all(folder);
    }
    // A new run of the app on the same data folder.
    void Restart(host::SystemLanguage language = host::SystemLanguage::English) {
        // Nothing is saved here before the new host starts. Tests rely on that to show that
        // unsaved changes are lost.
        StartHost({language, folder});
        Scene().CreateRoot("Main");
        // Fetched again after every start so that the tests read the player data of the new run.
        // Don't carry a copy of the old pointer across a Restart.
        data = PlayerData::Instance();
        data->LoadData();
    }
    fs::path folder;
    PlayerData* data = nullptr;
};

TEST_F(PlayerDataTest, FreshInstallLoadsTheDefaults) {
    EXPECT_EQ(data->GetGameMode(), GameMode::Classic);
    EXPECT_EQ(data->GetGameState(), GamePlayState::Ready);  // a fresh game, as a new deal's
    EXPECT_EQ(data->GetBackSpacedCount(), 3);
    EXPECT_EQ(data->GetRecoryCount(), 5);
    EXPECT_EQ(data->GetCurrentCombo(), 0);
    EXPECT_EQ(data->GetCurrentScore(), 0);
    // One sum covers the four best scores. Loaded scores are clamped to 0 or more, so none can
    // cancel another and a total of 0 means that each is 0.
    EXPECT_EQ(data->GetClassicMaxScore() + data->GetDoubleMaxScore() + data->GetOneMaxScore() +
                  data->GetMaxScore(GameMode::Time),
              0);
    EXPECT_EQ(data->GetColorMode(), 0);
    EXPECT_EQ(data->GetDieCount(), 0);
    EXPECT_FALSE(data->IsOpenGDPR());
}

TEST_F(PlayerDataTest, SavedValuesComeBackInTheNextRunAndUnsavedOnesDoNot) {
    int snapshots = 0;
    data->SaveDataMsg = [&] { ++snapshots; };
    // Names the mode whose board the snapshot callback would save. It is OneRing while Classic is
    // still selected, so the mode change below takes no snapshot and the single one counted comes
    // from SaveData.
    data->SaveDataMode = GameMode::OneRing;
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

// Selecting Double stores the Classic game under Classic's own keys and starts from the defaults;
// selecting Classic again reads it back.
TEST_F(PlayerDataTest, SelectingAnotherModePutsTheRunningGameAsideUntilItsModeComesBack) {
    // A Classic game left to the menu, then Double selected without starting it.
    int snapshots = 0;
    data->SaveDataMsg = [&] { ++snapshots; };
    // The board on hand belongs to Classic. The callback runs only while this mode is also the
    // selected one, which is why the count stays at 1 after Double is selected.
    data->SaveDataMode = GameMode::Classic;
    data->SetGameState(GamePlayState::Playing);
    data->SetCurrentScore(40);
    data->SetCurrentCombo(2);
    data->SetBackSpacedCount(1);
    data->SetGameMode(GameMode::Double);
    EXPECT_EQ(snapshots, 1);  // the Classic board, while Classic was still the selected mode
    EXPECT_EQ(data->GetGameState(), GamePlayState::Ready);
    EXPECT_EQ(data->GetCurrentScore(), 0);
    EXPECT_EQ(data->GetBackSpacedCount(), 3);
    data->SaveData();
    EXPECT_EQ(snapshots, 1);  // never under Double's keys

    // Drops the values held in memory, so the Classic game found below can only come from the
    // preferences.
    Restart();
    EXPECT_EQ(data->GetGameMode(), GameMode::Double);
    EXPECT_EQ(data->GetGameState(), GamePlayState::Ready);
    data->SetGameMode(GameMode::Classic);
    EXPECT_EQ(data->GetGameState(), GamePlayState::Playing);
    EXPECT_EQ(data->GetCurrentScore(), 40);
    EXPECT_EQ(data->GetCurrentCombo(), 2);
    EXPECT_EQ(data->GetBackSpacedCount(), 1);
}

TEST_F(PlayerDataTest, PausingTheAppSaves) {
    data->SetClassicMaxScore(77);
    host::FrameInput in;
    // SaveData is not called in this test. The pause event alone has to get the 77 into the file.
    in.appEvents = {host::AppEvent::Pause};
    StepInput(in);
    Restart();
    EXPECT_EQ(data->GetClassicMaxScore(), 77);
}

TEST_F(PlayerDataTest, ModeChangeIsToldOnlyForANewMode) {
    std::vector<GameMode> told;
    // The check sits inside the callback because the order matters: a listener that asks for the
    // current mode must already get the new one.
    data->ChangeGameMode = [&](GameMode m) {
        EXPECT_EQ(data->GetGameMode(), m);  // the field already holds it
        told.push_back(m);
    };
    // A fresh install is already in Classic, so this call changes nothing. Of the three calls only
    // the second is a real change, which leaves one Double in the list.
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
        // The system language is handed to the host at its start, so each case needs a new run.
        Restart(system);
        data->SetCurrenLanguage(EAppLanguage::Default);  // never read back
        EXPECT_EQ(data->CurrenLanguage(), expected);
    }
}

TEST_F(PlayerDataTest, CorruptPreferenceFileIsMovedAsideAndDefaultsLoad) {
    data->SetCurrentScore(5);
    data->SaveData();
    // The host is ended before the file is overwritten, or a later write of its own could replace
    // the broken text.
    host_.reset();
    // The text stops before its braces close, so it doesn't parse, though a 5 can be read in it.
    // The score of 0 below shows that nothing is salvaged from it. The unnamed stream closes at
    // the end of this statement, so the text is on disk before the restart.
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
    // One odd value: how it is stored, how it is read back, and a piece of the warning it must
    // cause. The piece is searched for within the message, so a row may give only part of the
    // text.
    struct Case {
        const char* key;
        std::function<void(Prefs&, const std::string&)> store;
        std::function<int(const PlayerData&)> loaded;
        int expected;
        const char* logged;  // nullptr: no warning
    };
    // These helpers return a lambda that runs after they have returned, so the value is captured
    // by copy.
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
    // A combo of 2147483647 comes back as 999, the top of its range, while a mode of 42 stays 42.
    // A state of 2.5 gives the default 1, and so does 1e20: it has no fraction but is far too
    // large for an int.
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
        {"GamePlayerState", real(2.5f), state, 1,
         "GamePlayerState holds the float 2.5, not a whole number; 1 is used"},
        {"GamePlayerState", real(1e20f), state, 1, "not a whole number; 1 is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.logged ? c.logged : "(no warning)"));
        // With everything else missing, the row's value is the only one that can cause a warning.
        // Missing keys take their defaults silently, as the first row's count of 0 shows.
        Host().Prefs().DeleteAll();
        c.store(Host().Prefs(), c.key);
        // Cleared after the value is stored, so that only lines logged by the load are counted.
        logLines_.clear();
        data->LoadData();
        EXPECT_EQ(c.loaded(*data), c.expected);
        const auto warnings = Messages(static_cast<int>(host::LogLevel::Warning));
        // Must stop the test on a wrong count, because warnings[0] is read next and an empty list
        // has no such element.
        ASSERT_EQ(warnings.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
        }
    }
}

// The game another mode put aside is read through the same checks when its mode comes back.
TEST_F(PlayerDataTest, AParkedGameIsCheckedWhenItsModeIsSelected) {
    // A mode's own copy of a value is stored under the mode's word, an underscore and the plain
    // key. No load is called here: selecting the mode is what reads these.
    Host().Prefs().SetInt("Double_CurrentCombo", -9);
    Host().Prefs().SetFloat("Double_GamePlayerState", 3);
    logLines_.clear();
    data->SetGameMode(GameMode::Double);
    EXPECT_EQ(data->GetCurrentCombo(), 0);
    EXPECT_EQ(data->GetGameState(), GamePlayState::Playing);
    const auto warnings = Messages(static_cast<int>(host::LogLevel::Warning));
    ASSERT_EQ(warnings.size(), 2u);
    // The state is reported before the combo although it was stored second, so the warnings follow
    // the order of the key table.
    EXPECT_NE(warnings[0].find("Double_GamePlayerState holds the float 3"), std::string::npos);
    EXPECT_NE(warnings[1].find("Double_CurrentCombo = -9 is outside 0..999"), std::string::npos);
}

}  // namespace

namespace {

// Every stored value with its default, its range and whether each mode keeps a copy; `read` is
// its public reader, where it has one that shows the stored number.
struct KeyCase {
    const char* key;
    int fallback;
    // Both ends belong to the range: with 0 to 99, 99 is accepted and 100 is outside.
    int min, max;
    SavedInt::OutOfRange outside;
    bool perMode;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Where
    // it is null, only the field's own getter is checked.
    int (*read)(const PlayerData&);
};
constexpr int kIntMax = std::numeric_limits<int>::max();
using Outside = SavedInt::OutOfRange;
// Amounts such as scores and counts are clamped, while modes, states and switches are kept as
// stored. Six rows are per mode, and ParkTest checks that number, so it must change along with
// them.
const KeyCase kKeys[] = {
    {"GameMode", 1, 0, 4, Outside::Keep, false,
     [](const PlayerData& d) { return static_cast<int>(d.GetGameMode()); }},
    {"GamePlayerState", 1, 0, 4, Outside::Keep, true,
     [](const PlayerData& d) { return static_cast<int>(d.GetGameState()); }},
    {"BackSpaceCount", 3, 0, 99, Outside::Clamp, true,
     [](const PlayerData& d) { return d.GetBackSpacedCount(); }},
    {"CurrentCombo", 0, 0, 999, Outside::Clamp, true,
     [](const PlayerData& d) { return d.GetCurrentCombo(); }},
    {"CurrentScore", 0, 0, kIntMax, Outside::Clamp, true,
     [](const PlayerData& d) { return d.GetCurrentScore(); }},
    {"RecoveryCount", 5, 0, 99, Outside::Clamp, true,
     [](const PlayerData& d) { return d.GetRecoryCount(); }},
    {"ClassicMaxScore", 0, 0, kIntMax, Outside::Clamp, false,
     [](const PlayerData& d) { return d.GetClassicMaxScore(); }},
    {"DoubleMaxScore", 0, 0, kIntMax, Outside::Clamp, false,
     [](const PlayerData& d) { return d.GetDoubleMaxScore(); }},
    {"OneMaxScore", 0, 0, kIntMax, Outside::Clamp, false,
     [](const PlayerData& d) { return d.GetOneMaxScore(); }},
    {"TimeMaxScore", 0, 0, kIntMax, Outside::Clamp, false,
     [](const PlayerData& d) { return d.GetMaxScore(GameMode::Time); }},
    {"ColorMode", 0, 0, 1, Outside::Keep, false,
     [](const PlayerData& d) { return d.GetColorMode(); }},
    {"DieCount", 0, 0, 99, Outside::Clamp, true,
     [](const PlayerData& d) { return d.GetDieCount(); }},
    {"_isOpenGDPR", 0, 0, 1, Outside::Keep, false, nullptr},
    {"GDPRConsent", 0, 0, 2, Outside::Keep, false, nullptr},
};

// The player data's key table is these rows, in this order (the order of the scene dump).
TEST_F(PlayerDataTest, TheKeyTableHoldsEveryStoredValueWithItsDefaultAndRange) {
    const auto fields = PlayerData::SavedFields();
    // Stops on a different length, since the loop uses the same index for both tables.
    ASSERT_EQ(fields.size(), std::size(kKeys));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const KeyCase& c = kKeys[i];
        SCOPED_TRACE(c.key);
        EXPECT_STREQ(fields[i].key, c.key);
        EXPECT_EQ(fields[i].fallback, c.fallback);
        EXPECT_EQ(fields[i].range.min, c.min);
        EXPECT_EQ(fields[i].range.max, c.max);
        EXPECT_EQ(fields[i].range.outside, c.outside);
        EXPECT_EQ(fields[i].perMode, c.perMode);
    }
}

// Load gives each key's default for a missing key, and for a value just outside its range the
// nearest end (clamped) or the value itself (kept), as its public reader shows.
TEST_F(PlayerDataTest, LoadGivesEachKeysDefaultWhenMissingAndItsRangeWhenOutside) {
    for (const PlayerData::SavedField& field : PlayerData::SavedFields()) {
        SCOPED_TRACE(field.key);
        const KeyCase* c = nullptr;
        for (const KeyCase& k : kKeys) {
            // Matched by key text and not by position, so a change of order fails only the table
            // test above.
            if (std::string(k.key) == field.key) c = &k;
        }
        ASSERT_NE(c, nullptr) << "a key the test does not know";
        // Compares the value twice, through the table's getter and through the public reader, so a
        // row wired to the wrong member shows up.
        const auto loaded = [&](int expected) {
            EXPECT_EQ(field.get(*data), expected);
            if (c->read) {
                EXPECT_EQ(c->read(*data), expected);
            }
        };
        Host().Prefs().DeleteAll();
        // For BackSpaceCount this sets 10 where the default is 3. A load that skipped missing keys
        // would leave the 10 in place.
        field.set(*data, c->fallback + 7);  // so that the load has to put the default back
        data->LoadData();
        loaded(c->fallback);

        std::vector<std::pair<int, int>> outside;  // stored, read
        // BackSpaceCount is tried with -1, read as 0, and with 100, read as 99. ColorMode is kept,
        // so -1 and 2 come back unchanged.
        const bool keep = c->outside == Outside::Keep;
        if (c->min > std::numeric_limits<int>::min())
            outside.push_back({c->min - 1, keep ? c->min - 1 : c->min});
        // A score's range ends at the largest int. Adding 1 to that would overflow, so scores are
        // tried only below their range.
        if (c->max < kIntMax) outside.push_back({c->max + 1, keep ? c->max + 1 : c->max});
        for (const auto& [stored, read] : outside) {
            SCOPED_TRACE(stored);
            Host().Prefs().DeleteAll();
            Host().Prefs().SetInt(field.key, stored);
            data->LoadData();
            loaded(read);
        }
    }
}

struct ParkCase {
    // A plain int, so that 9, which is none of the four modes, can stand beside them. Its word is
    // the number itself.
    int mode;
    const char* word;
};

class ParkTest : public PlayerDataTest, public testing::WithParamInterface<ParkCase> {};

// Every value a mode keeps for itself is put aside under its word when another mode is selected
// (which starts from the defaults) and comes back when the mode does.
TEST_P(ParkTest, EveryPerModeValueIsPutAsideUnderTheModesWordAndComesBack) {
    const GameMode mode = static_cast<GameMode>(GetParam().mode);
    // Has to differ from the mode under test, because selecting the same mode again is no change
    // and would put nothing aside.
    const GameMode other = mode == GameMode::Double ? GameMode::OneRing : GameMode::Double;
    data->SetGameMode(mode);
    data->SetClassicMaxScore(321);  // kept by all modes alike
    std::vector<std::pair<const PlayerData::SavedField*, int>> set;
    int n = 0;
    for (const PlayerData::SavedField& field : PlayerData::SavedFields()) {
        if (!field.perMode) continue;
        // The growing n gives each field a value that is neither its default nor another field's:
        // in table order 2, 5, 3, 4, 10 and 6. Two fields swapped on the way out or back would be
        // noticed.
        int v = field.fallback + 1 + n++;
        // Keeps the value inside the range, since one outside could be clamped when it is read
        // back. None of the present rows gets this far.
        if (v > field.range.max) v = field.range.min;
        field.set(*data, v);
        // The pointers are used after this loop, so SavedFields must hand out rows that outlive
        // the call.
        set.push_back({&field, v});
    }
    // Without this count, a table that had lost its per-mode flags would pass with nothing
    // checked.
    ASSERT_EQ(set.size(), 6u);

    data->SetGameMode(other);
    for (const auto& [field, v] : set) {
        SCOPED_TRACE(field->key);
        // Read straight from the preferences to prove the key's exact name. A missing key reads as
        // -1, which none of the values set above equals.
        EXPECT_EQ(Host().Prefs().GetInt(std::string(GetParam().word) + "_" + field->key, -1), v);
        EXPECT_EQ(field->get(*data), field->fallback);  // the other mode has no game yet
    }
    EXPECT_EQ(data->GetClassicMaxScore(), 321);

    data->SetGameMode(mode);
    // Checked only once the mode is selected again, after the defaults seen above had replaced
    // these values in memory.
    for (const auto& [field, v] : set) EXPECT_EQ(field->get(*data), v) << field->key;
    EXPECT_EQ(data->GetClassicMaxScore(), 321);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ParkTest,
                         testing::Values(ParkCase{1, "Classic"}, ParkCase{2, "Double"},
                                         ParkCase{3, "OneRing"}, ParkCase{4, "Time"},
                                         ParkCase{9, "9"}),
                         [](const testing::TestParamInfo<ParkCase>& info) {
                             // Names the case after its word, with Unknown in place of the bare
                             // number. Making one side a std::string compares the text and not two
                             // pointers.
                             return std::string(
                                 info.param.word == std::string("9") ? "Unknown" : info.param.word);
                         });

}  // namespace
