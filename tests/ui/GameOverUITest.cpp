/*
 * Runs the result screen inside a live host and judges it from outside: a test shows it with a
 * payload of score, best and mode, steps frames, then reads node texts, visibility, the stored
 * bests, the game state and the recorded sounds. The usual order is to start a Classic board, show
 * the screen, wait until its opening is over and only then tap, because the buttons ignore presses
 * before that. Bests reach the player data as the screen is shown, while the visible record
 * effects follow over later frames, so the moment of a check matters. Sounds and warnings pile up
 * through a test, which is why loops compare counts taken before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "tests/support/ClassicFixture.h"
#include "ui/GameOverUI.h"

// The result screen over a Classic board: the record and its fireworks, the best stored per
// mode, folding, the two ways on, the banner, and payloads that are not what they should be.
namespace {

using Payload = host::Payload;

class GameOverUITest : public testing_support::ClassicFixture {
  protected:
    // Looked up by name on each call instead of being kept, because leaving through a button or
    // the back key destroys the screen and a stored pointer would dangle.
    GameOverUI* Screen() { return dynamic_cast<GameOverUI*>(Ui().FindScreen("GameOverUI")); }
    host::Node* At(const std::string& path) {
        host::Node* root = Ui().FindRoot("GameOverUI");
        return root ? root->Find(path) : nullptr;
    }
    // A node that does not exist reads as not shown, so a false result alone does not tell a
    // hidden node from an absent one.
    bool Shown(const std::string& path) {
        host::Node* node = At(path);
        return node && node->ActiveInHierarchy();
    }
    // The fallback text names the path, so a failed comparison says which node was absent. A node
    // that is found must carry a TextWidget, as the component is used without a check.
    std::string Text(const std::string& path) {
        host::Node* node = At(path);
        return node ? node->GetComponent<host::TextWidget>()->Text() : "(no node " + path + ")";
    }
    std::string ScoreText() { return Text("HideObj/MideleObj/Image/CurrentScoreTxt"); }
    std::string BestText() { return Text("HideObj/ScoreImgShadow/ScoreImg/MaxScoreTxt"); }
    void Tap(const std::string& path) {
        host::Node* node = At(path);
        ASSERT_NE(node, nullptr) << path;
        // Taken once, before the press, so that both events land on the same point and the node is
        // not touched again after a tap that may destroy it.
        const host::Vec2 at = node->WorldRect().Center();
        // Down and Up go into separate frames, so one tap advances the game by 2/64 s.
        for (auto kind : {host::PointerEvent::Kind::Down, host::PointerEvent::Kind::Up}) {
            host::FrameInput in;
            in.deltaTime = 1.0f / 64;
            in.pointers = {{kind, 0, Host().CanvasToScreen(at)}};
            StepInput(in);
        }
    }
    // Frames until the opening (and any record) sequence is over; how many it took.
    int WaitIdle() {
        int frames = 0;
        // The cap of 400 frames, 6.25 s at 64 a second, ends the wait if an animation never
        // finishes; a screen that is gone ends it too.
        while (Screen() && Screen()->IsAnimating() && frames < 400) {
            Step();
            ++frames;
        }
        return frames;
    }
    int Heard(const std::string& clip) {
        int n = 0;
        for (const auto& r : Platform().AudioRecords()) n += r.clip == clip;
        return n;
    }
    int Warnings(const std::string& start) {
        const auto lines = Messages(static_cast<int>(host::LogLevel::Warning));
        // rfind with position 0 can match only at the beginning of the line, which makes this a
        // prefix test.
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& l) { return l.rfind(start, 0) == 0; }));
    }
    void StoreBests(int classic, int two, int one, int time) {
        Data().SetClassicMaxScore(classic);
        Data().SetDoubleMaxScore(two);
        Data().SetOneMaxScore(one);
        Data().SetMaxScore(GameMode::Time, time);
    }
};

TEST_F(GameOverUITest, ARecordIsPlayedAndStoredOnlyForTheModeShownAndOnlyWhenBeaten) {
    StartClassic();
    struct Case {
        GameMode mode;
        int score;
        bool record;
        int classic, two, one, time;  // the stored bests once shown; all start at 150
    };
    // A score counts as a record when it is at least the best in the payload: 150 against 150
    // does, 149 does not. Each row changes at most one of the four bests, so a write to the wrong
    // mode shows up in another column.
    const Case cases[] = {
        {GameMode::Classic, 120, false, 150, 150, 150, 150},
        {GameMode::Classic, 150, true, 150, 150, 150, 150},  // equal counts, stores nothing new
        {GameMode::Double, 200, true, 150, 200, 150, 150},
        {GameMode::OneRing, 151, true, 150, 150, 151, 150},
        {GameMode::None, 160, true, 160, 150, 150, 150},  // the Classic best
        {GameMode::Time, 300, true, 150, 150, 150, 300},
        {GameMode::Time, 149, false, 150, 150, 150, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + std::to_string(c.score));
        // Undoes what the previous row stored; without it the 200 from the Double row would still
        // be there for the OneRing row.
        StoreBests(150, 150, 150, 150);
        const int records = Heard("NewRecord");
        Ui().ShowGameUI("GameOverUI", {c.score, 150, c.mode});
        // Stored at once, before any animation.
        EXPECT_EQ(Data().GetClassicMaxScore(), c.classic);
        EXPECT_EQ(Data().GetDoubleMaxScore(), c.two);
        EXPECT_EQ(Data().GetOneMaxScore(), c.one);
        EXPECT_EQ(Data().GetMaxScore(GameMode::Time), c.time);
        EXPECT_EQ(ScoreText(), std::to_string(c.score));
        // The label still has the old best here, even on a record whose new value is already
        // stored; the record sequence changes it later.
        EXPECT_EQ(BestText(), "150");
        ASSERT_NE(Screen(), nullptr);
        EXPECT_EQ(Screen()->IsNewRecord(), c.record);

        // At 64 frames a second the opening takes about 29 frames and a record about 86; the
        // tolerance of 0.06 s allows nearly 4 frames either way.
        const int frames = WaitIdle();
        // The opening clip is 0.45 s; a record adds 0.9 s.
        EXPECT_NEAR(frames / 64.0, c.record ? 1.35 : 0.45, 0.06);
        Step(40);  // the best's pulse
        EXPECT_EQ(Shown("HideObj/MideleObj/ScoreTxt"), !c.record);
        EXPECT_EQ(Shown("HideObj/MideleObj/HintScoreTxt"), c.record);
        EXPECT_EQ(Shown("HideObj/Effect"), c.record);
        EXPECT_EQ(Shown("HideObj/Effect/eff_newhighscore"), c.record);  // the fireworks
        EXPECT_EQ(BestText(), c.record ? std::to_string(c.score) : "150");
        EXPECT_EQ(At("HideObj/ScoreImgShadow/ScoreImg/MaxScoreTxt")->Scale().x, 1.0f);
        EXPECT_EQ(At("HideObj/MideleObj/HintScoreTxt")->Scale().x, c.record ? 1.0f : 0.0f);
        EXPECT_EQ(Heard("NewRecord"), records + (c.record ? 1 : 0));
        // Closed, not destroyed (as the back key used to): the next showing reuses it.
        Ui().CloseGameUI("GameOverUI");
        Step();
    }
}

TEST_F(GameOverUITest, ButtonsWaitForTheOpeningThenRestartTheSameModeAfresh) {
    GameClassicModeUI& board = StartClassic();
    // A move is played first so that the restart has something to wipe: the score and cell 4 are
    // both checked at the end.
    board.Blocks()[0]->SetData({0, 2, 0});
    board.ExecuteGameLogic(board.Blocks()[0], board.Maps().at(4));
    Step(60);
    Data().SetGameState(GamePlayState::GameOver);
    Ui().ShowGameUI("GameOverUI", {30, 0, GameMode::Classic});

    Tap("HideObj/RestBtn");  // during the opening: nothing
    EXPECT_TRUE(Ui().IsTheUIShowing("GameOverUI"));
    EXPECT_EQ(Data().GetGameState(), GamePlayState::GameOver);
    WaitIdle();

    // Restarting ends in the same state object, so the current state alone could not show that
    // anything happened; the previous state being that object too is what proves the re-entry.
    State* game = Current();
    Tap("HideObj/RestBtn");
    EXPECT_FALSE(Ui().IsUILoad("GameOverUI"));
    EXPECT_EQ(Current(), game);
    EXPECT_EQ(States().PreviousState(), game);  // left and entered again
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Ready);
    Step(40);
    EXPECT_TRUE(Ui().IsTheUIShowing("GameClassicModeUI"));
    EXPECT_EQ(board.CurrentScore(), 0);
    EXPECT_TRUE(board.Maps().at(4)->IsNull());
    EXPECT_TRUE(Ads().BannerShown());  // the next game's entry brings the banner back
}

TEST_F(GameOverUITest, TheMenuButtonLeavesTheBoardClosedAndTheNextResultIsBuiltAfresh) {
    StartClassic();
    Data().SetGameState(GamePlayState::GameOver);
    Ui().ShowGameUI("GameOverUI", {30, 100, GameMode::Classic});
    WaitIdle();
    Tap("HideObj/CloseBtn");
    EXPECT_EQ(Current(), States().FindState("MenuState"));
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Ready);
    EXPECT_FALSE(Ui().IsTheUIShowing("GameClassicModeUI"));
    EXPECT_FALSE(Ui().IsUILoad("GameOverUI"));
    // The screen counts as unloaded right after the tap, but its nodes are looked for only after
    // another frame.
    Step();
    EXPECT_EQ(Ui().FindRoot("GameOverUI"), nullptr);
    EXPECT_EQ(Scene().Find("/UIRoot/TopCanvas/GameOverUI"), nullptr);
}

TEST_F(GameOverUITest, TheBackKeysExitLeavesEvenDuringTheOpening) {
    StartClassic();
    Data().SetGameState(GamePlayState::GameOver);
    Ui().ShowGameUI("GameOverUI", {500, 100, GameMode::Classic});
    // Two frames are far inside the opening of about 29, so the exit below really interrupts it.
    Step(2);
    ASSERT_TRUE(Screen()->IsAnimating());
    // Called directly, not through a tap; unlike the buttons, this exit does not wait for the
    // opening.
    Screen()->BtnEvnt_Back();
    EXPECT_EQ(Current(), States().FindState("MenuState"));
    EXPECT_EQ(Data().GetGameState(), GamePlayState::Ready);
    EXPECT_FALSE(Ui().IsUILoad("GameOverUI"));
    EXPECT_EQ(Data().GetClassicMaxScore(), 500);
    // 120 frames are 1.875 s, longer than the 1.35 s that a full record showing takes.
    Step(120);  // the record steps that were pending do not run on the destroyed screen
    EXPECT_EQ(Heard("NewRecord"), 0);
}

TEST_F(GameOverUITest, TheHideButtonFoldsThePanelAndTheMaskBringsItBack) {
    StartClassic();
    Ui().ShowGameUI("GameOverUI", {30, 100, GameMode::Classic});
    Tap("HideObj/HideBtn");  // during the opening: nothing
    EXPECT_TRUE(Shown("HideObj"));
    WaitIdle();
    Tap("HideObj/HideBtn");
    EXPECT_FALSE(Shown("HideObj"));
    EXPECT_TRUE(Shown("MskObj"));
    EXPECT_FALSE(Screen()->IsHideMsk());
    Tap("MskObj");
    EXPECT_TRUE(Shown("HideObj"));
    EXPECT_FALSE(Shown("MskObj"));
}

TEST_F(GameOverUITest, TheBannerStaysHiddenWhileTheResultShows) {
    StartClassic();
    ASSERT_TRUE(Ads().BannerShown());
    Ui().ShowGameUI("GameOverUI", {30, 100, GameMode::Classic});
    EXPECT_FALSE(Ads().BannerShown());
    // The cycle would have shown it 5 s later; a minute on it is still hidden.
    for (int i = 0; i < 2; ++i) {
        // 120 steps of 0.25 s make 30 s, so the two rounds cover the minute.
        Step(30 * 4, 0.25f);
        EXPECT_FALSE(Ads().BannerShown());
        Tap("HideObj/BG");  // a touch keeps the idle interstitial away
    }
    EXPECT_FALSE(Ads().BannerShown());
    Tap("HideObj/RestBtn");
    EXPECT_TRUE(Ads().BannerShown());
}

TEST_F(GameOverUITest, AGameEndedOnTheBoardShowsItsResultWithTheInterstitial) {
    GameClassicModeUI& board = StartClassic();
    Data().SetClassicMaxScore(2);
    // Every cell is full but the middle one, which lacks its big ring; the piece that fills it
    // leaves nothing that fits.
    RingsData full;
    // The first argument is the ring's slot, the second its colour; colour 0 empties a slot, as
    // the open cell's slot 2 shows.
    full.InsertData(0, 1);
    full.InsertData(1, 2);
    full.InsertData(2, 3);
    RingsData open = full;
    open.InsertData(2, 0);
    for (const auto& [key, cell] : board.Maps()) cell->PutOnDataToItem(key == 4 ? open : full);
    // The two pieces left over need slot 1 and slot 2, both taken in every cell once the gap is
    // filled. Colour 4 of the played piece appears nowhere else on the board.
    board.Blocks()[1]->SetData({0, 2, 0});
    board.Blocks()[2]->SetData({0, 0, 3});
    board.Blocks()[0]->SetData({0, 0, 4});
    Step(40);
    board.ExecuteGameLogic(board.Blocks()[0], board.Maps().at(4));
    // Waits up to 200 frames for the board to end the game by itself; the test never shows the
    // screen directly.
    for (int i = 0; i < 200 && !Ui().IsTheUIShowing("GameOverUI"); ++i) Step();
    ASSERT_TRUE(Ui().IsTheUIShowing("GameOverUI"));
    ASSERT_FALSE(Ads().InterstitialRequests().empty());
    EXPECT_EQ(Ads().InterstitialRequests().back(), "GameOver");
    EXPECT_EQ(ScoreText(), std::to_string(board.CurrentScore()));
    // The stored best of 2 stands unless the board's own score passes it, so the expected value is
    // worked out from that score.
    EXPECT_EQ(BestText(), std::to_string(std::max(2, board.CurrentScore())));
    EXPECT_EQ(Data().GetClassicMaxScore(), std::max(2, board.CurrentScore()));
    EXPECT_FALSE(Ads().BannerShown());
    // No warning means the board passed all three parameters with the right types.
    EXPECT_EQ(Warnings("GameOverUI"), 0);
}

TEST_F(GameOverUITest, APayloadShortOrOfTheWrongTypeShowsWhatThePlayerDataHolds) {
    StartClassic();
    // `selected` is the mode in the player data before the showing, `mode` the one the screen must
    // settle on; `warnings` counts the parameters that had to be replaced.
    struct Case {
        const char* what;
        Payload paras;
        GameMode selected;
        std::string score, best;
        GameMode mode;
        int warnings;
    };
    // A replaced best follows the mode the screen settles on, not the selected one: with Double in
    // the payload and Classic selected, a word for the best gives Double's 500, not Classic's 80.
    // A plain 2 is accepted as Double without a warning, while 9 falls back to the selected mode
    // with one.
    const Case cases[] = {
        {"empty", {}, GameMode::Classic, "42", "80", GameMode::Classic, 3},
        {"a word", {std::string("x")}, GameMode::Classic, "42", "80", GameMode::Classic, 3},
        {"fractions", {1.5f, 2.5f}, GameMode::OneRing, "42", "70", GameMode::OneRing, 3},
        {"a word for the best",
         {100, std::string("best"), GameMode::Double},
         GameMode::Classic,
         "100",
         "500",
         GameMode::Double,
         1},
        {"no such mode", {100, 50, 9}, GameMode::Classic, "100", "50", GameMode::Classic, 1},
        {"the mode as its number",
         {100, 50, 2},
         GameMode::Classic,
         "100",
         "50",
         GameMode::Double,
         0},
        {"the time trial selected", {}, GameMode::Time, "42", "60", GameMode::Time, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data().SetGameMode(c.selected);
        Data().SetCurrentScore(42);
        // The four bests all differ, so the text on show tells which mode's best was read.
        StoreBests(80, 500, 70, 60);
        const int before = Warnings("GameOverUI: parameter");
        Ui().ShowGameUI("GameOverUI", c.paras);
        ASSERT_TRUE(Ui().IsTheUIShowing("GameOverUI"));
        EXPECT_EQ(ScoreText(), c.score);
        EXPECT_EQ(BestText(), c.best);
        EXPECT_EQ(Screen()->CurrentGameMode(), c.mode);
        EXPECT_EQ(Warnings("GameOverUI: parameter") - before, c.warnings);
        WaitIdle();
        // Tells a finished opening from a wait that merely ran into its frame cap.
        EXPECT_FALSE(Screen()->IsAnimating());
        // Destroyed rather than closed, so that each case gets a newly built screen.
        Ui().DestoryGameUI("GameOverUI");
        Step();
    }
    EXPECT_EQ(Data().GetDoubleMaxScore(), 500);  // 100 is no record there
}

}  // namespace
