#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/Main.h"
#include "persistence/PlayerData.h"
#include "tests/support/HostFixture.h"

namespace {

namespace fs = std::filesystem;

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
        HostFixture::TearDown();
        fs::remove_all(folder);
    }
    // A new run of the app on the same data folder.
    void Restart(host::SystemLanguage language = host::SystemLanguage::English) {
        StartHost({language, folder});
        Scene().CreateRoot("Main");
        data = PlayerData::Instance();
        data->LoadData();
    }
    fs::path folder;
    PlayerData* data = nullptr;
};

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
    in.appEvents = {host::AppEvent::Pause};
    StepInput(in);
    Restart();
    EXPECT_EQ(data->GetClassicMaxScore(), 77);
}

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
        Restart(system);
        data->SetCurrenLanguage(EAppLanguage::Default);  // never read back
        EXPECT_EQ(data->CurrenLanguage(), expected);
    }
}

TEST_F(PlayerDataTest, CorruptPreferenceFileIsMovedAsideAndDefaultsLoad) {
    data->SetCurrentScore(5);
    data->SaveData();
    host_.reset();
    std::ofstream(folder / "prefs.json", std::ios::trunc) << "{ \"CurrentScore\": {\"int\": 5";
    Restart();
    EXPECT_EQ(data->GetCurrentScore(), 0);
    EXPECT_TRUE(fs::exists(folder / "prefs.json.corrupt"));
    ASSERT_FALSE(Messages(2).empty());
}

TEST_F(PlayerDataTest, OutOfRangeStoredValuesAreUsedAsTheyAre) {
    Host().Prefs().SetInt("GameMode", 42);
    Host().Prefs().SetInt("GamePlayerState", -3);
    data->LoadData();
    EXPECT_EQ(static_cast<int>(data->GetGameMode()), 42);
    EXPECT_EQ(static_cast<int>(data->GetGameState()), -3);
}

}  // namespace
