/*
 * Runs the revive offer inside the test process, frame by frame, and watches it through its
 * widgets, the recorded sounds, the log and the scheduler's updator count. ShowOffer hands over
 * two callbacks that write to `ran`; taps and Seconds move time on, and the tests compare `ran`
 * with the exact answers expected. The offer passes through opening, counting and closing, and the
 * same tap has a different effect in each, so the waits between steps matter. A callback is
 * expected only after the box is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/Scheduler.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "tests/support/GameFixture.h"
#include "ui/MessageBoxUI.h"

// The revive offer over the running game, answered with real taps.
namespace {

// A power of two, so the frame time is exact in a float and adding up frames brings no rounding
// drift.
constexpr float kDt = 1.0f / 64;

class MessageBoxUITest : public testing_support::GameFixture {
  protected:
    // The base set-up has to come first, since Ui() is used right after it. The consent screen is
    // closed and a frame stepped so that each test begins without it.
    void SetUp() override {
        GameFixture::SetUp();
        Step(30);
        Ui().CloseGameUI("GDPRUI");
        Step();
    }
    // Shows the offer with callbacks that note when they ran and whether the box was still up.
    void ShowOffer(int best, int current) {
        // The payload goes by position: confirm, cancel, best score, current score.
        Ui().ShowGameUI(MessageBoxUI::NAME,
                        {host::Callback<>([this] { Note("confirm"); }),
                         host::Callback<>([this] { Note("cancel"); }), best, current});
    }
    // The suffix makes a plain "cancel" or "confirm" in `ran` prove two things at once: which
    // callback ran, and that the box was already hidden by then.
    void Note(const std::string& what) {
        ran.push_back(what + (Ui().IsTheUIShowing(MessageBoxUI::NAME) ? " while shown" : ""));
    }
    // Null when the box has no root or the path is not found. Text, Fill and Tap use the result
    // unchecked, so they need a box that has been shown and a path that exists.
    host::Node* At(const std::string& path) {
        host::Node* root = Ui().FindRoot(MessageBoxUI::NAME);
        return root ? root->Find(path) : nullptr;
    }
    std::string Text(const std::string& path) {
        return At(path)->GetComponent<host::TextWidget>()->Text();
    }
    float Fill() {
        return At("Root/PlayAds/CountDown")->GetComponent<host::ImageWidget>()->fillAmount;
    }
    bool Showing() { return Ui().IsTheUIShowing(MessageBoxUI::NAME); }
    // Rounds to the nearest whole frame: 0.3 s is 19.2 frames and steps 19, while 0.15 s is 9.6
    // and steps 10.
    void Seconds(float s) { Step(static_cast<int>(s / kDt + 0.5f), kDt); }
    void Tap(const std::string& path) { TapAt(At(path)->WorldRect().Center()); }
    void TapAt(host::Vec2 at) {
        // Press and release each take a frame of their own, so a tap also moves the clock on by
        // 2/64 s.
        for (auto kind : {host::PointerEvent::Kind::Down, host::PointerEvent::Kind::Up}) {
            host::FrameInput in;
            in.deltaTime = kDt;
            in.pointers = {{kind, 0, Host().CanvasToScreen(at)}};
            StepInput(in);
        }
    }
    void TapBackground() { TapAt({0, 460}); }  // above the box
    // Keeps the order of playing and filters by clip name. The records pile up over a whole test,
    // so a test that shows several offers has to compare counts from before and after.
    std::vector<std::string> Sounds(const std::vector<std::string>& of) {
        std::vector<std::string> out;
        for (const auto& r : Platform().AudioRecords()) {
            if (std::find(of.begin(), of.end(), r.clip) != of.end()) out.push_back(r.clip);
        }
        return out;
    }

    std::vector<std::string> ran;
};

TEST_F(MessageBoxUITest, WithoutARecordTheRingEmptiesOverFiveSecondsAndThenCancelRunsOnce) {
    // Other parts of the game may have updators of their own, so the tests compare with this
    // starting count, not with zero.
    const std::size_t updators = Scheduler::Instance().UpdatorCount();
    ShowOffer(150, 120);
    EXPECT_EQ(Text("Root/HighScoreObj/HighScoreNum"), "150");
    EXPECT_EQ(Text("Root/CurrentScoreObj/CurrentScoreNum"), "120");
    Seconds(1.0f);  // still opening: the countdown has not begun
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_EQ(Scheduler::Instance().UpdatorCount(), updators);
    Seconds(0.3f);
    EXPECT_EQ(Scheduler::Instance().UpdatorCount(), updators + 1);
    const float early = Fill();
    Seconds(2.5f);
    // 2.5 s of a 5 s countdown should empty half of the ring; the tolerance leaves room for the
    // frame steps.
    EXPECT_NEAR(early - Fill(), 0.5f, 0.02f);
    Seconds(2.5f);  // past 5 s after the opening ended: the box is closing
    EXPECT_FLOAT_EQ(Fill(), 0);
    // Running out only starts the closing. The callback waits until that has finished, though the
    // countdown's updator is already gone.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Scheduler::Instance().UpdatorCount(), updators);
    Seconds(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(Sounds({"Boom", "NewRecord", "Cheer"}).empty());
    EXPECT_EQ(At("Root/EffectObj")->ChildCount(), 0u);
}

TEST_F(MessageBoxUITest, ANewRecordCelebratesInOrderWhileTheCountdownRuns) {
    ShowOffer(150, 151);
    // Steps 70 frames, about 1.09 s, which is just before the opening ends. The next 10 frames
    // reach 1.25 s and the first clip.
    Seconds(1.1f);
    EXPECT_TRUE(Sounds({"Boom", "NewRecord", "Cheer"}).empty());
    EXPECT_EQ(Text("Root/HighScoreObj/HighScoreNum"), "150");
    Seconds(0.15f);
    EXPECT_EQ(Sounds({"Boom", "NewRecord", "Cheer"}), (std::vector<std::string>{"Boom"}));
    ASSERT_NE(At("Root/EffectObj/eff_Adsnewhighscore"), nullptr);
    EXPECT_EQ(Text("Root/HighScoreObj/HighScoreNum"), "150");
    Seconds(0.25f);
    // The number changes after the first sound, at about 1.5 s, and is enlarged at that moment; by
    // 2 s it is back to its normal size.
    EXPECT_EQ(Text("Root/HighScoreObj/HighScoreNum"), "151");
    EXPECT_GT(At("Root/HighScoreObj/HighScoreNum")->Scale().x, 1.2f);
    EXPECT_LT(Fill(), 1);
    Seconds(0.5f);
    EXPECT_EQ(Sounds({"Boom", "NewRecord", "Cheer"}),
              (std::vector<std::string>{"Boom", "NewRecord", "Cheer"}));
    EXPECT_FLOAT_EQ(At("Root/HighScoreObj/HighScoreNum")->Scale().x, 1);
    Seconds(1.5f);
    EXPECT_EQ(At("Root/EffectObj/eff_Adsnewhighscore"), nullptr);  // it removed itself
}

// Only a score above the best is a new one: a score equal to the best, or one under it, is shown
// as it is, with no celebration.
TEST_F(MessageBoxUITest, OnlyAScorePastTheBestIsCelebrated) {
    struct Case {
        int best, score;
        bool celebrates;
    };
    for (const Case& c : {Case{150, 151, true}, Case{150, 150, false}, Case{150, 149, false}}) {
        SCOPED_TRACE(std::to_string(c.score) + " against " + std::to_string(c.best));
        // Sounds of the earlier cases are still in the records, so only the growth since here
        // belongs to this case.
        const std::size_t before = Sounds({"Boom", "NewRecord", "Cheer"}).size();
        ShowOffer(c.best, c.score);
        Seconds(2.5f);  // the celebration is over by now
        EXPECT_EQ(Sounds({"Boom", "NewRecord", "Cheer"}).size() - before, c.celebrates ? 3u : 0u);
        EXPECT_EQ(Text("Root/HighScoreObj/HighScoreNum"),
                  std::to_string(c.celebrates ? c.score : c.best));
        Ui().CloseGameUI(MessageBoxUI::NAME);
        Seconds(1.0f);
    }
}

TEST_F(MessageBoxUITest, TheVideoButtonIsDeadWhileOpeningAndConfirmsOnceWhileCounting) {
    ShowOffer(150, 120);
    Seconds(0.6f);
    Tap("Root/PlayAds/PlayAdsBtn");
    Seconds(0.7f);
    EXPECT_TRUE(Showing());
    EXPECT_LT(Fill(), 1);  // counting, the tap changed nothing
    // Just before the countdown ends: it would run out while the box closes.
    Seconds(4.75f);
    // Guards the test itself: with the ring already empty, the taps would no longer compete with
    // the countdown.
    ASSERT_GT(Fill(), 0);
    Tap("Root/PlayAds/PlayAdsBtn");
    // The second tap arrives while the box is closing and must not add another confirm.
    Tap("Root/PlayAds/PlayAdsBtn");
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(ran.empty());
    Seconds(2.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"confirm"}));
    EXPECT_FALSE(Showing());
}

TEST_F(MessageBoxUITest, TwoQuickBackgroundTapsCancelOnce) {
    ShowOffer(150, 120);
    Seconds(1.5f);
    TapBackground();
    TapBackground();
    Seconds(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel"}));
    // Longer than a full countdown, so one left running after the taps would show up as a second
    // cancel.
    Seconds(6.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel"}));
}

TEST_F(MessageBoxUITest, TheGameCanDeclineWhileTheBoxIsStillOpening) {
    const std::size_t updators = Scheduler::Instance().UpdatorCount();
    // A record score on purpose: with it, the missing Boom shows that declining also stopped the
    // celebration from starting.
    ShowOffer(150, 151);
    Seconds(0.3f);
    static_cast<MessageBoxUI*>(Ui().FindScreen(MessageBoxUI::NAME))->Decline();
    Seconds(1.5f);
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(Scheduler::Instance().UpdatorCount(), updators);  // no countdown began
    EXPECT_TRUE(Sounds({"Boom"}).empty());
}

TEST_F(MessageBoxUITest, ClosedFromOutsideItRunsNeitherCallbackLater) {
    const std::size_t updators = Scheduler::Instance().UpdatorCount();
    for (float openFor : {0.5f, 2.0f}) {  // while opening, while counting
        ShowOffer(150, 120);
        Seconds(openFor);
        Ui().CloseGameUI(MessageBoxUI::NAME);
        EXPECT_FALSE(Showing());
        // Checked before another frame is stepped: closing must drop the countdown's updator at
        // once.
        EXPECT_EQ(Scheduler::Instance().UpdatorCount(), updators);
        // Covers the rest of the opening, the whole countdown and the closing, so a callback still
        // pending would have run by now.
        Seconds(8.0f);
        EXPECT_TRUE(ran.empty());
        EXPECT_EQ(Scheduler::Instance().UpdatorCount(), updators);
    }
}

TEST_F(MessageBoxUITest, ADroppedActionIsNotRunButTheOtherStillIs) {
    for (bool dropConfirm : {true, false}) {
        ran.clear();
        // Held in variables because DropAction is given the same callback that went into the
        // payload.
        const host::Callback<> confirm([this] { Note("confirm"); });
        const host::Callback<> cancel([this] { Note("cancel"); });
        Ui().ShowGameUI(MessageBoxUI::NAME, {confirm, cancel, 150, 120});
        static_cast<MessageBoxUI*>(Ui().FindScreen(MessageBoxUI::NAME))
            ->DropAction(dropConfirm ? confirm : cancel);
        Seconds(1.5f);
        Tap("Root/PlayAds/PlayAdsBtn");
        Seconds(1.0f);
        EXPECT_FALSE(Showing());
        // The video button is tapped in both passes. Dropping confirm leaves nothing to run but
        // the box still closes; dropping cancel leaves confirm untouched.
        EXPECT_EQ(ran,
                  dropConfirm ? std::vector<std::string>{} : std::vector<std::string>{"confirm"});
    }
}

TEST_F(MessageBoxUITest, AShowAfterAnOfferStartsAfresh) {
    ShowOffer(150, 120);
    Seconds(1.5f);
    TapBackground();
    Seconds(1.0f);
    ShowOffer(40, 30);
    // The first offer was cancelled with its ring partly empty, so a full ring shows that the
    // state was reset.
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_EQ(Text("Root/HighScoreObj/HighScoreNum"), "40");
    Seconds(1.5f);
    Tap("Root/PlayAds/PlayAdsBtn");
    Seconds(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "confirm"}));
}

TEST_F(MessageBoxUITest, DestroyedMidCelebrationItLeavesNoHooksBehind) {
    const std::size_t updators = Scheduler::Instance().UpdatorCount();
    ShowOffer(150, 151);
    Seconds(1.25f);  // the celebration has begun, the countdown runs
    // Makes sure the celebration is really under way; otherwise the later silence would prove
    // nothing.
    ASSERT_EQ(Sounds({"Boom"}).size(), 1u);
    Ui().DestoryGameUI(MessageBoxUI::NAME);
    EXPECT_EQ(Scheduler::Instance().UpdatorCount(), updators);
    Seconds(7.0f);
    EXPECT_TRUE(Sounds({"NewRecord", "Cheer"}).empty());
    EXPECT_TRUE(ran.empty());
}

// Parameters the runner's `show` or a careless caller may give: neutral texts, a warning per
// bad score, and the box still answers.
TEST_F(MessageBoxUITest, BadPayloadsShowZeroesAndStillClose) {
    struct Case {
        host::Payload paras;
        std::string best, current;
        std::size_t scoreWarnings;
    };
    // In order: nothing given; scores in the wrong places, with 150 read as the best and the
    // current one missing; a string and a fraction, both refused and not converted; empty
    // callbacks with good scores, which bring no score warning.
    const Case cases[] = {
        {{}, "0", "0", 2},
        {{std::string("x"), std::string("x"), 150}, "150", "0", 1},
        {{1, 2, std::string("150"), 2.5}, "0", "0", 2},
        {{host::Callback<>(), host::Callback<>(), 7, 9}, "7", "9", 0},
    };
    for (const Case& c : cases) {
        const std::size_t before = Messages(1).size();
        Ui().ShowGameUI(MessageBoxUI::NAME, c.paras);
        EXPECT_EQ(Text("Root/HighScoreObj/HighScoreNum"), c.best);
        EXPECT_EQ(Text("Root/CurrentScoreObj/CurrentScoreNum"), c.current);
        std::size_t scoreWarnings = 0;
        const auto warnings = Messages(1);
        for (std::size_t i = before; i < warnings.size(); ++i)
            scoreWarnings += warnings[i].find("showing 0") != std::string::npos;
        EXPECT_EQ(scoreWarnings, c.scoreWarnings);
        Seconds(1.5f);
        TapBackground();
        Seconds(1.0f);
        EXPECT_FALSE(Showing());
    }
}

}  // namespace
