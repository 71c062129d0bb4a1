#include <gtest/gtest.h>

#include "frame/GameState.h"
#include "frame/GlobalState.h"
#include "frame/InitState.h"
#include "frame/MenuState.h"
#include "frame/SoundManager.h"
#include "persistence/ModeFacts.h"
#include "sdk/SampleAdSettings.h"
#include "sdk/SampleAdUI.h"
#include "tests/support/GameFixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::MessageBoxSpy;
using Strings = std::vector<std::string>;

class StartupTest : public GameFixture {};

TEST_F(StartupTest, FreshInstallEndsInTheMenuAfterTheConsentScreen) {
    Step();
    // One frame carries the game through InitState and into the menu, which is why InitState is
    // already the previous state.
    EXPECT_EQ(Current(), States().FindState("MenuState"));
    EXPECT_EQ(States().PreviousState(), States().FindState("InitState"));
    EXPECT_EQ(States().GlobalState(), States().FindState("GlobalState"));
    EXPECT_EQ(Ui().ShowingScreens(), (Strings{"GDPRUI", "MenuUI"}));
    // Nobody answers the consent screen here: showing it is enough to set the flag.
    EXPECT_TRUE(Data().IsOpenGDPR());
    EXPECT_EQ(Host().Prefs().GetInt("_isOpenGDPR"), 1);  // saved at once
    EXPECT_EQ(SoundManager::Instance()->CurrentMusic(), "StartBgm");
    EXPECT_EQ(Host().TargetFrameRate(), 60);
    EXPECT_FALSE(Host().MultiTouchEnabled());
    EXPECT_TRUE(Host().ScreenNeverSleeps());
    EXPECT_TRUE(Scene().Find("/Main")->KeepAlive());
    EXPECT_TRUE(Scene().Find("/UIRoot")->KeepAlive());
}

TEST_F(StartupTest, ConsentAlreadyGivenHidesTheBannerInstead) {
    Host().Prefs().SetInt("_isOpenGDPR", 1);
    // The banner is put up first, so that finding it gone afterwards proves start-up hid it.
    Ads().ShowBanner();
    Step();
    EXPECT_EQ(Ui().ShowingScreens(), (Strings{"MenuUI"}));
    EXPECT_FALSE(Ads().BannerShown());
}

TEST_F(StartupTest, RunningGameStartsStraightInItsModeScreen) {
    // Both values must be in place before the first frame, when start-up chooses between the menu
    // and the game.
    Host().Prefs().SetInt("GamePlayerState", 3);  // Playing
    Host().Prefs().SetInt("GameMode", 2);         // Double
    Step();
    EXPECT_EQ(Current(), States().FindState("GameState"));
    EXPECT_EQ(States().PreviousState(), States().FindState("InitState"));
    EXPECT_EQ(Ui().ShowingScreens(), (Strings{"GameDoubleModeUI"}));
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Playing);  // the first entry keeps it
    EXPECT_TRUE(Ads().BannerShown());
    EXPECT_EQ(SoundManager::Instance()->CurrentMusic(), "GameBgm");
}

TEST_F(StartupTest, UnregisteringTheStatesLeavesNothingForTheNextFrameToRun) {
    Step();
    TheMain().UnInitGmaeState();
    // The current, previous and global pointers have to go together with the states they name.
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(States().PreviousState(), nullptr);
    EXPECT_EQ(States().GlobalState(), nullptr);
    Step(3);  // would update the freed menu and global states
    EXPECT_EQ(States().FindState("MenuState"), nullptr);
}

TEST_F(StartupTest, ModeScreensByMode) {
    const std::pair<GameMode, const char*> cases[] = {
        {GameMode::Classic, "GameClassicModeUI"}, {GameMode::Double, "GameDoubleModeUI"},
        {GameMode::OneRing, "GameOneRingModeUI"}, {GameMode::Time, "GameTimeModeUI"},
        {GameMode::None, "GameClassicModeUI"},
    };
    for (const auto& [mode, name] : cases) EXPECT_STREQ(ModeFacts::BoardOf(mode).screen, name);
}

TEST_F(StartupTest, EachModeIsEnteredWithItsOwnGameAndTheOneLeftWaitsForItsReturn) {
    Step();
    Main& main = TheMain();
    main.ChangeState("GameState");  // Classic, first entry of the run
    Data().SetGameState(GamePlayState::Playing);
    PressBack();
    ASSERT_EQ(Current(), States().FindState("MenuState"));

    main.ChangeState("GameState");  // the same mode again
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Playing);
    Data().SetCurrentScore(7);
    PressBack();

    Data().SetGameMode(GameMode::Double);  // no Double game yet: it begins afresh
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Ready);
    main.ChangeState("GameState");
    EXPECT_TRUE(Ui().IsTheUIShowing("GameDoubleModeUI"));
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Ready);  // until its first move
    EXPECT_EQ(Data().GetCurrentScore(), 0);
    PressBack();

    Data().SetGameMode(GameMode::Classic);  // the Classic game was put aside, not lost
    main.ChangeState("GameState");
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Playing);
    EXPECT_EQ(Data().GetCurrentScore(), 7);
}

TEST_F(StartupTest, MenuBackKeyShowsTheExitBoxEveryTimeAndAnAdEverySecondTime) {
    Step();
    MessageBoxSpy spy;
    MessageCenter::Instance().RegisterObserver(&spy);

    // The box is not closed between presses, yet every press gives a new one. Presses 2 and 4 also
    // ask for an ad, which makes two "Home" requests.
    for (int press = 1; press <= 4; ++press) PressBack();
    ASSERT_EQ(spy.boxes.size(), 4u);
    EXPECT_EQ(spy.boxes[0].Title, 17u);
    EXPECT_EQ(spy.boxes[0].Info, 18u);
    EXPECT_EQ(spy.boxes[0].SureTxt, 19u);
    EXPECT_EQ(spy.boxes[0].CancelTxt, 20u);
    EXPECT_EQ(spy.boxes[0].Type, MessageBoxType::YesAndNo);
    EXPECT_TRUE(Ui().IsTheUIShowing("HintMessageBoxUI"));
    EXPECT_EQ(Ads().InterstitialRequests(), (Strings{"Home", "Home"}));

    // With mode selection open a press only closes it, and does not count.
    Ui().ShowGameUI("GameModeUI", {});
    PressBack();
    EXPECT_FALSE(Ui().IsTheUIShowing("GameModeUI"));
    EXPECT_EQ(spy.boxes.size(), 4u);
    PressBack();  // the 5th counted press: box, no ad
    EXPECT_EQ(spy.boxes.size(), 5u);
    EXPECT_EQ(Ads().InterstitialRequests().size(), 2u);
    // Six presses were made, but the one that closed the mode selection was not counted: 4 + 1 =
    // 5.
    EXPECT_EQ(static_cast<MenuState*>(Current())->ExitGameCount(), 5);
    MessageCenter::Instance().RemoveObserver(&spy);
}

TEST_F(StartupTest, MenuBackKeyActsWhenReleasedNotWhenPressed) {
    Step();
    MessageBoxSpy spy;
    MessageCenter::Instance().RegisterObserver(&spy);
    host::FrameInput in;
    in.deltaTime = 1.0f / 64.0f;
    // The flag beside the key is true for going down and false for coming up. The frames between
    // the two carry no key event, which stands for a key held down.
    in.keys = {{host::kKeyBack, true}};
    StepInput(in);
    Step(5);  // held down
    EXPECT_TRUE(spy.boxes.empty());
    in.keys = {{host::kKeyBack, false}};
    StepInput(in);
    EXPECT_EQ(spy.boxes.size(), 1u);
    MessageCenter::Instance().RemoveObserver(&spy);
}

TEST_F(StartupTest, ConfirmingTheExitBoxQuitsTheGame) {
    Step();
    MessageBoxSpy spy;
    MessageCenter::Instance().RegisterObserver(&spy);
    PressBack();
    ASSERT_EQ(spy.boxes.size(), 1u);
    MessageCenter::Instance().RemoveObserver(&spy);
    // The spy keeps the box after leaving the message centre, so its confirm action can be run
    // directly. The quit is looked for one frame later.
    spy.boxes[0].SureAction();
    Step();
    EXPECT_TRUE(Host().HasQuit());
}

TEST_F(StartupTest, GameBackKeyClosesOverlaysFirstThenLeavesToTheMenu) {
    Host().Prefs().SetInt("GamePlayerState", 3);
    Step();
    ASSERT_EQ(Current(), States().FindState("GameState"));

    Ui().ShowGameUI("HintMessageBoxUI", {});
    PressBack();
    // An open message box uses up the press: it closes and the game stays where it is.
    EXPECT_FALSE(Ui().IsTheUIShowing("HintMessageBoxUI"));
    EXPECT_EQ(Current(), States().FindState("GameState"));

    // Unlike the message box, these two screens do not hold the player back. A single press closes
    // both along with the mode's own screen and goes to the menu.
    Ui().ShowGameUI("GameModeUI", {});
    Ui().ShowGameUI("GameOverUI", {});
    PressBack();
    EXPECT_FALSE(Ui().IsTheUIShowing("GameOverUI"));
    EXPECT_FALSE(Ui().IsTheUIShowing("GameModeUI"));
    EXPECT_FALSE(Ui().IsTheUIShowing("GameClassicModeUI"));
    EXPECT_EQ(Current(), States().FindState("MenuState"));
    EXPECT_TRUE(Ui().IsTheUIShowing("MenuUI"));
    EXPECT_EQ(SoundManager::Instance()->CurrentMusic(), "StartBgm");
}

TEST_F(StartupTest, IdleInterstitialComesStrictlyAfterFortySecondsAndAgainFortyLater) {
    const float dt = 0.25f;  // exact in binary, so the clock hits 40.0 exactly
    // No ad ever fills: the requests are counted, and none covers the game.
    sdk::OverrideSampleAdSetting("fillRate", "0");
    Step(1, dt);    // start-up at clock 0.25
    // Idle time counts from the first frame, so 160 frames of 0.25 s make exactly 40 s, which is
    // not yet enough. The next frame reaches 40.25 s and asks for the ad.
    Step(160, dt);  // clock 40.25: exactly 40 s idle
    EXPECT_TRUE(Ads().InterstitialRequests().empty());
    Step(1, dt);
    EXPECT_EQ(Ads().InterstitialRequests(), (Strings{"Time"}));
    // The request restarts the count, so the same 160 + 1 frames are needed for the second one.
    Step(160, dt);
    EXPECT_EQ(Ads().InterstitialRequests().size(), 1u);
    Step(1, dt);
    EXPECT_EQ(Ads().InterstitialRequests().size(), 2u);

    // A touch restarts the idle time; keys do not.
    Step(100, dt);
    // Without this touch the two runs of 25 s would add up to 50 s and bring an ad too early.
    Touch(dt);
    Step(100, dt);
    // This is the first counted press in the menu, so it adds no "Home" request of its own.
    PressBack();  // the exit box, in the menu; not a touch
    EXPECT_EQ(Ads().InterstitialRequests(), (Strings{"Time", "Time"}));
    // Since the touch there were 25 s, the press and now 15 s, which together pass 40 s. Had the
    // key restarted the count, only these 15 s would stand and no ad would come.
    Step(60, dt);
    EXPECT_EQ(Ads().InterstitialRequests(), (Strings{"Time", "Time", "Time"}));
}

TEST_F(StartupTest, ResumeAsksForAnInterstitialUnlessTheStoreWasOpened) {
    Step();
    SendApp(host::AppEvent::Pause);
    // Pausing asks for nothing; the request belongs to the return.
    EXPECT_TRUE(Ads().InterstitialRequests().empty());
    SendApp(host::AppEvent::Resume);
    EXPECT_EQ(Ads().InterstitialRequests(), (Strings{"BackHome"}));

    Ads().SetIsOpenAd(true);
    SendApp(host::AppEvent::Pause);
    SendApp(host::AppEvent::Resume);
    // The count stays at the 1 from before: with the flag set, coming back adds no request.
    EXPECT_EQ(Ads().InterstitialRequests().size(), 1u);
}

// The sample ad overlay is not built by the first frame, which would wait for it, but once its
// template has been read ahead; a first ad that comes late shows and closes as one at the start
// would.
TEST_F(StartupTest, TheSampleAdOverlayComesAfterTheFirstFrameAndALateFirstAdWorks) {
    const float dt = 0.25f;
    sdk::OverrideSampleAdSetting("fillRate", "0");  // no banner, no ad for a while
    Step(1, dt);
    host::Node* canvas = Host().GetScene().Find("/UIRoot/TopCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->FindChild(sdk::SampleAdUI::NAME), nullptr);
    Step(120, dt);
    host::Node* early = canvas->FindChild(sdk::SampleAdUI::NAME);
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->Find("Interstitial")->ActiveSelf());
    EXPECT_FALSE(early->Find("Banner")->ActiveSelf());

    sdk::OverrideSampleAdSetting("fillRate", "1");
    Step(200, dt);  // ads load; the idle interstitial comes after forty seconds untouched
    host::Node* overlay = canvas->FindChild(sdk::SampleAdUI::NAME);
    ASSERT_NE(overlay, nullptr);
    host::Node* interstitial = overlay->Find("Interstitial");
    ASSERT_NE(interstitial, nullptr);
    ASSERT_TRUE(interstitial->ActiveInHierarchy());
    EXPECT_EQ(overlay->SiblingIndex(), canvas->ChildCount() - 1);  // over everything
    Step(12, dt);                                                  // past its close delay
    host::Node* close = overlay->Find("Interstitial/Panel/Close");
    ASSERT_TRUE(close->ActiveInHierarchy());
    overlay->GetComponent<sdk::SampleAdUI>()->BtnEvnt_Close();
    Step(2, dt);
    EXPECT_FALSE(interstitial->ActiveSelf());
    EXPECT_EQ(overlay, early);
}

}  // namespace
