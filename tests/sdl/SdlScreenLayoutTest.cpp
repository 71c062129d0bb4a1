#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "apps/script/ScriptRunner.h"
#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "effects/ScoreEffectItem.h"
#include "host/runtime/Host.h"
#include "host/scene/Scene.h"
#include "host/widgets/TextWidget.h"
#include "persistence/PlayerData.h"
#include "platform/sdl/SdlTextCache.h"
#include "tests/sdl/LayoutCheck.h"
#include "ui/HintManager.h"

// Every screen in every window a player may have, in both languages, with the fonts the window
// draws: texts fit their boxes, controls keep clear of each other and of what they do not lie
// on, and everything stays in view (LayoutCheck.h has the rules).
namespace {

namespace fs = std::filesystem;

struct Window {
    int width, height;
};

// Phones (a small one, two tall ones), a tablet, a laptop's default portrait window and two
// landscape desktop windows.
const Window kWindows[] = {{360, 800}, {412, 915},  {320, 568}, {768, 1024},
                           {388, 691}, {1366, 768}, {1280, 720}};

struct Board {
    const char* word;  // the mode's word in the saved game
    const char* tray;  // the tray's path in the screen
    int mode;          // its GameMode
    int side;          // the board's grid side
    int cellRow;       // the centre cell, where the clearing move goes
    int cellColumn;
    const char* screen;
};

const Board kClassic{"Classic", "BlockObj", 1, 3, 1, 1, "GameClassicModeUI"};
const Board kDouble{"Double", "BlockObj", 2, 5, 2, 2, "GameDoubleModeUI"};
const Board kOneRing{"OneRing", "BottomObj/BlockObj", 3, 3, 1, 1, "GameOneRingModeUI"};

std::string Entry(const std::string& key, int value) {
    return "\"" + key + "\": {\"int\": " + std::to_string(value) + "}";
}

// A game under way in which the first tray piece, dropped on the centre cell, clears: in the
// modes of three rings the cell lacks only that ring to be full of one colour; Double's cells
// take two rings and clear in lines, so there the piece completes a row of three. `undos` undos
// are left.
std::string GameWithAClearingMove(const Board& board, int undos) {
    const bool inLines = board.side == 5;
    std::vector<std::string> entries = {Entry("_isOpenGDPR", 1),     Entry("GameMode", board.mode),
                                        Entry("GamePlayerState", 3), Entry("BackSpaceCount", undos),
                                        Entry("CurrentCombo", 1),    Entry("CurrentScore", 0),
                                        Entry("RecoveryCount", 5)};
    const std::string word = board.word;
    for (int row = 0; row < board.side; ++row) {
        for (int column = 0; column < board.side; ++column) {
            const bool centre = row == board.cellRow && column == board.cellColumn;
            const bool beside = row == board.cellRow &&
                                (column == board.cellColumn - 1 || column == board.cellColumn + 1);
            const std::string cell = word + "_ChessesItem_" + std::to_string(row) + "_" +
                                     std::to_string(column) + "_Rings";
            entries.push_back(Entry(cell + "0", inLines ? beside : centre));
            entries.push_back(Entry(cell + "1", !inLines && centre));
            entries.push_back(Entry(cell + "2", 0));
        }
    }
    const int pieces[3][3] = {{inLines ? 1 : 0, 0, inLines ? 0 : 1}, {2, 0, 0}, {0, 3, 0}};
    for (int i = 0; i < 3; ++i) {
        const std::string piece = word + "_DragBlock_" + std::to_string(i) + "_";
        for (int slot = 0; slot < 3; ++slot) {
            entries.push_back(Entry(piece + "Rings" + std::to_string(slot), pieces[i][slot]));
        }
        entries.push_back(Entry(piece + "used", 0));
    }
    std::string json = "{";
    for (std::size_t i = 0; i < entries.size(); ++i) json += (i ? ", " : "") + entries[i];
    return json + "}";
}

const std::string kSeen = "{" + Entry("_isOpenGDPR", 1) + "}";

// How a screen is brought up: the saved state the game starts from, the mode it starts, the
// script up to the screen, and what runs in each window.
struct ScreenCase {
    const char* name;
    std::string prefs;    // the preference file; empty: a first start
    const char* start;    // the mode started after the first frame, or none
    std::string setup;    // script lines
    const Board* clears;  // in each window: the clearing move, checked frame by frame, undone
    std::vector<std::string> shows;  // what must be on show in every window (under /UIRoot/)
    std::function<void()> before;    // run in process once the game runs, before `setup`
    float follow = 0;  // in the first window: seconds checked frame by frame, all of it
};

const std::string kBox = "/UIRoot/TopCanvas/HintMessageBoxUI/Root/";
const std::string kClassicScreen = "/UIRoot/MiddleCanvas/GameClassicModeUI/";
const std::string kClassicTop = kClassicScreen + "TopObj/";

// The longest round of a help picture (the combo's two moves), with some to spare.
constexpr float kRound = 6.5f;

// The help opened from the menu and paged on `pages` times.
std::string Help(int pages) {
    std::string script =
        "frames 30\ntap /UIRoot/BottomCanvas/MenuUI/ControlObj/HelpBtn\nframes 2\n";
    for (int i = 0; i < pages; ++i)
        script += "tap /UIRoot/TopCanvas/HowToPlayUI/NextBtn\nframes 2\n";
    return script + "frames 40\n";
}

std::vector<ScreenCase> Cases() {
    // The banner comes up a few seconds into a game, and the ads are loaded by then.
    const std::string banner = "seconds 6\n";
    const std::string menu = "BottomCanvas/MenuUI", top = "TopCanvas/",
                      ad = "TopCanvas/SampleAdUI/";
    const std::string classic = "MiddleCanvas/GameClassicModeUI";
    return {
        {"menu", kSeen, "", "frames 60\n", nullptr, {menu}, {}},
        // The last page, the time trial's, and a best of four digits.
        {"menu time page",
         "{" + Entry("_isOpenGDPR", 1) + ", " + Entry("GameMode", 4) + ", " +
             Entry("TimeMaxScore", 9999) + "}",
         "",
         "frames 60\n",
         nullptr,
         {menu + "/MiddleObj/GameModeBg/PageView/Content/Time Trial"},
         {}},
        {"consent", "", "", "frames 60\n", nullptr, {top + "GDPRUI"}, {}},
        {"mode panel",
         kSeen,
         "",
         "frames 30\nshow GameModeUI\nframes 60\n",
         nullptr,
         {top + "GameModeUI"},
         {}},
        // Each step of the help, every frame of a round of its picture in the first window, and
        // other moments of it in the others.
        {"help 1", kSeen, "", Help(0), nullptr, {top + "HowToPlayUI/Steps/Step1"}, {}, kRound},
        {"help 2", kSeen, "", Help(1), nullptr, {top + "HowToPlayUI/Steps/Step2"}, {}, kRound},
        {"help 3", kSeen, "", Help(2), nullptr, {top + "HowToPlayUI/Steps/Step3"}, {}, kRound},
        {"help 4", kSeen, "", Help(3), nullptr, {top + "HowToPlayUI/Steps/Step4"}, {}, kRound},
        {"help 5", kSeen, "", Help(4), nullptr, {top + "HowToPlayUI/Steps/Step5"}, {}, kRound},
        {"exit question",
         kSeen,
         "",
         "frames 30\nback\nframes 60\n",
         nullptr,
         {top + "HintMessageBoxUI"},
         {}},
        {"hint",
         kSeen,
         "",
         "frames 60\n",
         nullptr,
         {top + "HintUI"},
         [] {
             // The hint a player meets: the store link that nothing on the machine opens.
             HintManager::Instance().ShowHint(
                 CommonFunction::GetConstString(50, PlayerData::Instance()->CurrenLanguage()));
         }},
        {"Classic",
         GameWithAClearingMove(kClassic, 9),
         "classic",
         banner,
         &kClassic,
         {classic, ad + "Banner"},
         {}},
        {"Double",
         GameWithAClearingMove(kDouble, 9),
         "double",
         banner,
         &kDouble,
         {"MiddleCanvas/GameDoubleModeUI"},
         {}},
        {"One Ring",
         GameWithAClearingMove(kOneRing, 9),
         "onering",
         banner,
         &kOneRing,
         {"MiddleCanvas/GameOneRingModeUI"},
         {}},
        {"time trial", kSeen, "time", "frames 60\n", nullptr, {"MiddleCanvas/GameTimeModeUI"}, {}},
        {"reset question",
         GameWithAClearingMove(kClassic, 3),
         "classic",
         banner + "tap " + kClassicTop + "RefreshGameBtn\nframes 60\n",
         nullptr,
         {top + "HintMessageBoxUI", ad + "Banner"},
         {}},
        {"result",
         GameWithAClearingMove(kClassic, 3),
         "classic",
         "frames 30\nshow GameOverUI 180 150\nseconds 4\n",
         nullptr,
         {top + "GameOverUI"},
         {}},
        {"revive offer",
         GameWithAClearingMove(kClassic, 3),
         "classic",
         banner + "show MessageBoxUI x x 150 151\nseconds 3\n",
         nullptr,
         {top + "MessageBoxUI", ad + "Banner"},
         {}},
        {"new colour",
         GameWithAClearingMove(kClassic, 3),
         "classic",
         "frames 30\nshow NewColorUI 8\nframes 60\n",
         nullptr,
         {top + "NewColorUI"},
         {}},
        {"banner",
         GameWithAClearingMove(kClassic, 3),
         "classic",
         banner,
         nullptr,
         {ad + "Banner"},
         {}},
        {"interstitial",
         GameWithAClearingMove(kClassic, 3),
         "classic",
         "seconds 3\ntap " + kClassicTop + "BackBtn\nseconds 2\n",
         nullptr,
         {ad + "Interstitial"},
         {}},
        // With no undo left, undoing a move asks for a video.
        {"video",
         GameWithAClearingMove(kClassic, 0),
         "classic",
         "seconds 3\ndown " + kClassicScreen + "BlockObj/Block0\nframes 6\nmove " + kClassicScreen +
             "Layout/ChessesObj7\nframes 2\nup " + kClassicScreen +
             "Layout/ChessesObj7\nseconds 2\ntap " + kClassicTop + "RollBackBtn\nseconds 1\n",
         nullptr,
         {ad + "Video"},
         {}},
    };
}

// Plays a screen case on a headless game of the test's own, its texts measured with the fonts
// the window draws, and checks its layout.
class LayoutRunner : public ::testing::Test {
  protected:
    using Found = std::map<std::string, std::pair<std::string, std::string>>;

    void SetUp() override {
        host::TextWidget::SetTextMeasurer(std::make_shared<platform::SdlTextMeasurer>());
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/' || c == ' ') c = '-';
        }
        dir_ = fs::temp_directory_path() /
               ("concentric-layout-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        runner_.reset();
        host::TextWidget::SetTextMeasurer(nullptr);
        fs::remove_all(dir_);
    }

    void Start(const ScreenCase& screen, host::SystemLanguage language) {
        runner_.reset();
        fs::remove(dir_ / "prefs.json");
        if (!screen.prefs.empty()) std::ofstream(dir_ / "prefs.json") << screen.prefs;
        ScriptRunner::Settings settings;
        settings.language = language;
        settings.dataFolder = dir_;
        settings.assetsFolder = fs::path(CONCENTRIC_SOURCE_DIR) / "assets";
        settings.start = screen.start;
        settings.screenWidth = kWindows[0].width;
        settings.screenHeight = kWindows[0].height;
        runner_ = std::make_unique<ScriptRunner>(settings, log_);
        runner_->afterFrame = [this](host::Host& host, const host::DrawList&) {
            host_ = &host;
            if (!everyFrame_) return;
            const host::Node* popup = popup_.empty() ? nullptr : host.GetScene().Find(popup_);
            if (popup && popup->ActiveInHierarchy()) popupSeen_ = true;
            Note(testing_support::FindLayoutFaults(host, everyFrameScope_));
        };
        Play("frames 1\n");
        if (screen.before) screen.before();
        Play(screen.setup);
    }

    void Play(const std::string& script) {
        std::istringstream in(script);
        std::string error;
        ASSERT_TRUE(runner_->Run(in, error)) << error;
    }

    host::Node* Find(const std::string& path) { return host_->GetScene().Find(path); }

    void Note(const std::vector<testing_support::LayoutFault>& faults) {
        for (const testing_support::LayoutFault& fault : faults) {
            faults_.emplace(fault.what, fault.where);
        }
    }

    // Drops the board's first piece on its centre cell, checks every frame from the end of the
    // drop until the score has flown in and the board at rest after it, and takes the move back.
    void ClearingMove(const Board& board) {
        const std::string screen = std::string("/UIRoot/MiddleCanvas/") + board.screen;
        host::Node* target = nullptr;
        host::Node* layout = Find(screen + "/Layout");
        ASSERT_NE(layout, nullptr);
        for (ChessesItem* cell : layout->GetComponentsInChildren<ChessesItem>()) {
            if (cell->Row == board.cellRow && cell->Column == board.cellColumn) {
                target = &cell->GetNode();
            }
        }
        ASSERT_NE(target, nullptr);
        // The piece floats 120 units above the finger.
        const host::Vec2 at = target->WorldRect().Center() - host::Vec2{0, 120};
        const std::string x = std::to_string(at.x), y = std::to_string(at.y);
        Play("down " + screen + "/" + board.tray + "/Block0\nframes 6\nmove " + x + " " +
             std::to_string(at.y - 30) + "\nmove " + x + " " + y + "\nframes 2\nup " + x + " " + y +
             "\nframes 8\n");
        popup_ = screen + "/ScoreEffectItem";
        popupSeen_ = false;
        everyFrame_ = true;
        everyFrameScope_ = testing_support::LayoutScope::ScorePopup;
        Play("seconds 1.6\n");
        everyFrame_ = false;
        popup_.clear();
        EXPECT_TRUE(popupSeen_) << "the move scored nothing";
        // At rest after the move, with the undo button up.
        Note(testing_support::FindLayoutFaults(*host_));
        Play("tap " + screen + "/TopObj/RollBackBtn\nseconds 1\n");
    }

    // Each fault of the case, with the windows it shows in and where it was seen first.
    Found Check(const ScreenCase& screen) {
        Found found;
        for (const Window& window : kWindows) {
            const std::string size =
                std::to_string(window.width) + "x" + std::to_string(window.height);
            faults_.clear();
            Play("window " + std::to_string(window.width) + " " + std::to_string(window.height) +
                 "\nframes 3\n");
            for (const std::string& path : screen.shows) {
                const host::Node* node = Find("/UIRoot/" + path);
                EXPECT_TRUE(node && node->ActiveInHierarchy())
                    << path << " is not on show in " << size;
            }
            if (screen.clears) ClearingMove(*screen.clears);
            // The pictures move alike in every window: one window is enough to follow them.
            if (screen.follow > 0 && &window == &kWindows[0]) {
                everyFrame_ = true;
                everyFrameScope_ = testing_support::LayoutScope::Everything;
                Play("seconds " + std::to_string(screen.follow) + "\n");
                everyFrame_ = false;
            }
            Note(testing_support::FindLayoutFaults(*host_));
            for (const auto& [what, where] : faults_) {
                auto& [windows, first] = found[what];
                if (windows.empty()) first = where;
                windows += (windows.empty() ? "" : ", ") + size;
            }
        }
        return found;
    }

    fs::path dir_;
    std::ostringstream log_;
    std::unique_ptr<ScriptRunner> runner_;
    host::Host* host_ = nullptr;
    bool everyFrame_ = false;
    testing_support::LayoutScope everyFrameScope_ = testing_support::LayoutScope::ScorePopup;
    std::string popup_;  // the score pop-up's path while a move scores
    bool popupSeen_ = false;
    std::map<std::string, std::string> faults_;  // of one window: what, and where first seen
};

class SdlScreenLayoutTest : public LayoutRunner,
                            public ::testing::WithParamInterface<std::string> {};

TEST_P(SdlScreenLayoutTest, FitsEveryWindowInBothLanguages) {
    ScreenCase screen;
    for (ScreenCase& c : Cases()) {
        if (c.name == GetParam()) screen = std::move(c);
    }
    ASSERT_NE(screen.name, nullptr);
    for (const auto& [language, word] : {std::pair{host::SystemLanguage::English, "English"},
                                         std::pair{host::SystemLanguage::Chinese, "Chinese"}}) {
        Start(screen, language);
        if (HasFatalFailure()) return;
        const Found found = Check(screen);
        if (HasFatalFailure()) return;
        for (const auto& [what, seen] : found) {
            ADD_FAILURE() << word << ", " << seen.first << ":\n  " << what << "\n  " << seen.second;
        }
    }
}

// Each rule catches the fault it is written for: planted one at a time in a Classic board at
// rest under its banner, the check names it, and once it is taken out again nothing is found.
class SdlLayoutCheckTest : public LayoutRunner {
  protected:
    host::Node& At(const std::string& path) {
        host::Node* node = Find("/UIRoot/MiddleCanvas/GameClassicModeUI/" + path);
        if (!node) node = Find("/UIRoot/" + path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    std::function<void()> Shift(const std::string& path, host::Vec2 by) {
        return [this, path, by] { At(path).SetAnchoredPosition(At(path).AnchoredPosition() + by); };
    }
    std::function<void()> Text(const std::string& path, std::string text, bool wrap) {
        return [this, path, text, wrap] {
            auto* widget = At(path).GetComponent<host::TextWidget>();
            widget->SetText(text);
            widget->wrap = wrap;
        };
    }
};

TEST_F(SdlLayoutCheckTest, FindsEachFaultPlantedInABoard) {
    ScreenCase game{
        "Classic", GameWithAClearingMove(kClassic, 3), "classic", "seconds 6\n", nullptr, {}, {}};
    Start(game, host::SystemLanguage::English);
    ASSERT_FALSE(HasFatalFailure());
    Play("window 412 915\nframes 3\n");
    ASSERT_TRUE(Find("/UIRoot/TopCanvas/SampleAdUI/Banner")->ActiveInHierarchy());
    using testing_support::LayoutScope;
    struct Plant {
        const char* fault;  // a part of what the check says
        std::function<void()> plant, undo;
        LayoutScope scope = LayoutScope::Everything;
    };
    host::Node* popup = nullptr;
    const Plant plants[] = {
        {"TopObj/RollBackBtn (control) and MiddleCanvas/GameClassicModeUI/TopObj/ScorePanel "
         "overlap",
         [&] {
             At("TopObj/RollBackBtn").SetActive(true);
             Shift("TopObj/RollBackBtn", {-100, 108})();
         },
         [&] {
             Shift("TopObj/RollBackBtn", {100, -108})();
             At("TopObj/RollBackBtn").SetActive(false);
         }},
        {"BlockObj/Block0 (control) and MiddleCanvas/GameClassicModeUI/BlockObj/Block1 (control) "
         "overlap",
         Shift("BlockObj/Block0", {100, 0}), Shift("BlockObj/Block0", {-100, 0})},
        {"Layout/ChessesObj6 (control) and MiddleCanvas/GameClassicModeUI/BlockObj/Shelf overlap",
         Shift("BlockObj/Shelf", {0, 140}), Shift("BlockObj/Shelf", {0, -140})},
        {"LeftDecorate/Rail and MiddleCanvas/GameClassicModeUI/Layout/ChessesObj0 (control) "
         "overlap",
         [&] {
             At("LeftDecorate/Rail").SetSizeDelta({92, 0});
         },
         [&] {
             At("LeftDecorate/Rail").SetSizeDelta({28, 0});
         }},
        {"TopObj/BestLabel: text \"The very best\" is wider than its box",
         Text("TopObj/BestLabel", "The very best", false), Text("TopObj/BestLabel", "Best", true)},
        {"TopObj/BestLabel: text \"The very best\" is taller than its box",
         Text("TopObj/BestLabel", "The very best", true), Text("TopObj/BestLabel", "Best", true)},
        {"TopObj/BackBtn reaches out of the window", Shift("TopObj/BackBtn", {-100, 0}),
         Shift("TopObj/BackBtn", {100, 0})},
        {"TopObj/RefreshGameBtn is a control within 8.0 of the window's edge",
         Shift("TopObj/RefreshGameBtn", {0, 66}), Shift("TopObj/RefreshGameBtn", {0, -66})},
        {"BlockObj/Block1 (control) and TopCanvas/SampleAdUI/Banner overlap",
         Shift("TopCanvas/SampleAdUI/Banner", {0, 100}),
         Shift("TopCanvas/SampleAdUI/Banner", {0, -100})},
        {"TopObj/ScoreText (text) and MiddleCanvas/GameClassicModeUI/ScoreEffectItem/"
         "ScoreEffectItem (text) overlap",
         [&] {
             Play("spawn ScoreEffectItem /UIRoot/MiddleCanvas/GameClassicModeUI\n");
             popup = &At("ScoreEffectItem");
             popup->GetComponent<ScoreEffectItem>()->SetScore(3);
             popup->SetWorldPosition(At("TopObj/ScoreText").WorldPosition() - host::Vec2{0, 50});
         },
         [&] { popup->Destroy(); }, LayoutScope::ScorePopup},
        {"TopCanvas/SampleAdUI/Banner is drawn over TopCanvas/HintMessageBoxUI, a screen of the "
         "top canvas",
         [&] {
             Play("tap /UIRoot/MiddleCanvas/GameClassicModeUI/TopObj/RefreshGameBtn\nframes 40\n");
             At("TopCanvas/SampleAdUI").SetAsLastSibling();
         },
         [&] { Play("tap /UIRoot/TopCanvas/HintMessageBoxUI/Root/Cancel\nframes 40\n"); }},
    };
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.fault);
        p.plant();
        bool named = false;
        for (const testing_support::LayoutFault& fault :
             testing_support::FindLayoutFaults(*host_, p.scope)) {
            if (fault.what.find(p.fault) != std::string::npos) named = true;
        }
        EXPECT_TRUE(named);
        p.undo();
        Play("frames 1\n");
        for (const testing_support::LayoutFault& fault :
             testing_support::FindLayoutFaults(*host_)) {
            ADD_FAILURE() << "left behind: " << fault.what;
        }
    }
}

// A piece of the help's pictures may lie over its own picture's cells and tray, and over
// nothing outside the picture.
TEST_F(SdlLayoutCheckTest, AHelpPieceMayLieOverItsOwnPictureOnly) {
    ScreenCase help{"help", kSeen, "", Help(0), nullptr, {}, {}};
    Start(help, host::SystemLanguage::English);
    ASSERT_FALSE(HasFatalFailure());
    Play("window 412 915\nframes 3\n");
    host::Node& piece = At("TopCanvas/HowToPlayUI/Steps/Step1/Picture/Piece");
    const host::Node& cell = At("TopCanvas/HowToPlayUI/Steps/Step1/Picture/Cell1");
    const host::Node& text = At("TopCanvas/HowToPlayUI/Steps/Step1/Text");
    const auto faults = [&] {
        std::string all;
        for (const auto& fault : testing_support::FindLayoutFaults(*host_)) {
            all += fault.what + "\n";
        }
        return all;
    };
    // Half over a cell and half over the tray, as in its move.
    piece.SetAnchoredPosition(cell.AnchoredPosition() - host::Vec2{0, 48});
    EXPECT_EQ(faults(), "");
    piece.SetWorldPosition(text.WorldPosition());
    EXPECT_NE(faults().find("Step1/Picture/Piece/Index1 and TopCanvas/HowToPlayUI/Steps/Step1/"
                            "Text (text) overlap"),
              std::string::npos)
        << faults();
}

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const ScreenCase& c : Cases()) names.push_back(c.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(SdlScreens, SdlScreenLayoutTest, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param) {
                                 if (c != ' ') name += c;
                             }
                             return name;
                         });

}  // namespace
