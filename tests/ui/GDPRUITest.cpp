/*
 * Tests of the privacy consent screen, run on a headless host whose preferences live in a real
 * folder of the test's own. StartIn brings up a host in a chosen device language and shows the
 * screen; the tests then read its text nodes, send pointer frames to its buttons and scroll view,
 * and look at the log, the ad manager and the preferences file. The folder outlives a restart, so
 * a second StartIn acts as the next run of the game. Nodes and screens have to be looked up again
 * after each StartIn, because it replaces the host they came from.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/GameADManager.h"
#include "frame/ConfigManager.h"
#include "frame/ProductSettings.h"
#include "frame/SoundManager.h"
#include "host/widgets/ScrollView.h"
#include "host/widgets/TextWidget.h"
#include "persistence/PlayerData.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiFixture.h"
#include "ui/GDPRUI.h"

namespace {

namespace fs = std::filesystem;

// Path of the scrolled text below the screen's root node, in the form At and Text take.
const char* const kContent = "Root/Scroll View/Viewport/Content";

// Splits at line feeds and keeps empty lines: "a\nb" gives "a" and "b", and "a\n" gives "a" and
// "". The loop runs while start <= size, so even an empty text gives one line and back() on the
// result is valid.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Counts matches, overlapping ones too, since each search resumes one byte after the last hit:
// "aa" occurs twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class GDPRUITest : public testing_support::UiFixture {
  protected:
    // The process id and test name keep test processes running side by side out of each other's
    // preferences. The folder is emptied before the host starts, so an answer left there earlier
    // can't be read as this test's own.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("concentric-gdpr-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        UiFixture::SetUp();
        StartIn(host::SystemLanguage::English);
    }
    // The folder goes last, so that anything still written during the base teardown goes with it.
    void TearDown() override {
        UiFixture::TearDown();
        fs::remove_all(folder);
    }
    // Starts afresh in the given language but leaves the folder alone, so preferences saved by the
    // previous host are read again. StartHost also clears the kept log lines, which makes LogCount
    // count from this start. Config, sound, player data and ads are set up before the screen is
    // shown.
    void StartIn(host::SystemLanguage language) {
        platform::HeadlessPlatform::Settings settings;
        settings.language = language;
        settings.dataFolder = folder;
        StartHost(settings);
        BuildUi();
        ConfigManager::Instance().LoadConfig();
        SoundManager::Instance()->Initialize();
        PlayerData::Instance()->LoadData();
        GameADManager::Instance()->Initialize();
        Ui().ShowGameUI("GDPRUI", {});
    }
    // Null when the screen is not there or is of another type.
    GDPRUI* Screen() { return dynamic_cast<GDPRUI*>(Ui().FindScreen("GDPRUI")); }
    host::Node* At(const std::string& path) {
        host::Node* root = Ui().FindRoot("GDPRUI");
        return root ? root->Find(path) : nullptr;
    }
    // Dereferences without a check, so the path must lead to an existing node with a TextWidget; a
    // wrong path crashes the test instead of failing it.
    host::TextWidget& Text(const std::string& path) {
        return *At(path)->GetComponent<host::TextWidget>();
    }
    // Runs one frame carrying a single pointer event. Positions are given in canvas units, as
    // WorldRect yields them, and converted to the screen coordinates that the frame input takes.
    void Send(host::PointerEvent::Kind kind, host::Vec2 at) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64;
        in.pointers = {{kind, 0, Host().CanvasToScreen(at)}};
        StepInput(in);
    }
    void Tap(const std::string& path) {
        // Taken once, before the press, so the release lands on the same point without looking the
        // node up again.
        const host::Vec2 at = At(path)->WorldRect().Center();
        Send(host::PointerEvent::Kind::Down, at);
        Send(host::PointerEvent::Kind::Up, at);
    }
    // Drags from the middle of the text up by `rise` units, in steps as a finger moves.
    void DragTextUp(float rise) {
        const host::Vec2 from = At("Root/Scroll View")->WorldRect().Center();
        Send(host::PointerEvent::Kind::Down, from);
        // Ten equal moves, one per frame: a rise of 200 goes 20, 40 and so on to 200. The release
        // repeats the last position, so it adds no movement.
        for (int i = 1; i <= 10; ++i) {
            Send(host::PointerEvent::Kind::Move,
                 {from.x, from.y + rise * static_cast<float>(i) / 10});
        }
        Send(host::PointerEvent::Kind::Up, {from.x, from.y + rise});
    }
    // Counts whole messages that are equal to the given one, at all log levels.
    int LogCount(const std::string& message) const {
        const auto all = Messages();
        return static_cast<int>(std::count(all.begin(), all.end(), message));
    }

    fs::path folder;
};

// A device language that is neither English nor Chinese falls back to English, and the three
// Chinese settings share one text. The font is checked too, as it changes with the language.
TEST_F(GDPRUITest, TheTextFollowsTheDeviceLanguageAndSoDoTheTitleAndCaptions) {
    struct Case {
        host::SystemLanguage device;
        bool chinese;
        const char* title;
        const char* accept;
        const char* decline;
    };
    const char* const cnTitle = "\xE6\x82\xA8\xE7\x9A\x84\xE9\x9A\x90\xE7\xA7\x81";  // 您的隐私
    const char* const cnAccept = "\xE5\x90\x8C\xE6\x84\x8F";                         // 同意
    const char* const cnDecline = "\xE6\x8B\x92\xE7\xBB\x9D";                        // 拒绝
    const Case cases[] = {
        {host::SystemLanguage::English, false, "Your privacy", "Accept", "Decline"},
        {host::SystemLanguage::Other, false, "Your privacy", "Accept", "Decline"},
        {host::SystemLanguage::Chinese, true, cnTitle, cnAccept, cnDecline},
        {host::SystemLanguage::ChineseSimplified, true, cnTitle, cnAccept, cnDecline},
        {host::SystemLanguage::ChineseTraditional, true, cnTitle, cnAccept, cnDecline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        StartIn(c.device);
        ASSERT_NE(Screen(), nullptr);
        EXPECT_EQ(Text(kContent).Text(), c.chinese ? Screen()->chinese : Screen()->english);
        EXPECT_EQ(Text("Root/Image/Title").Text(), c.title);
        EXPECT_EQ(Text("Root/AcceptBtn/AcceptTxt").Text(), c.accept);
        EXPECT_EQ(Text("Root/CancelBtn/CancelTxt").Text(), c.decline);
        const std::string font = c.chinese ? "WenQuanYi Micro Hei" : "DejaVu Sans Bold";
        for (const char* path : {kContent, "Root/Image/Title", "Root/AcceptBtn/AcceptTxt"}) {
            ASSERT_NE(Text(path).Font(), nullptr) << path;
            EXPECT_EQ(Text(path).Font()->Family(), font) << path;
        }
    }
}

TEST_F(GDPRUITest, BothTextsHaveTheSixSectionsInOrderAndGiveTheContactAddressOnce) {
    const GDPRUI screen;
    const std::vector<std::string> english = {"1.COLLECTION OF INFORMATION",
                                              "2.USE OF PERSONAL DATA",
                                              "3.SHARING OF PERSONAL DATA",
                                              "4.Legal Basis for Data Processing",
                                              "5.International Transfers of Personal Data",
                                              "6.Your Rights"};
    std::vector<std::string> headings;
    // A heading is a line starting with a digit and a dot, with something after them. Whole lines
    // are compared, so a body line of that shape would also fail the test.
    for (const std::string& line : LinesOf(screen.english)) {
        if (line.size() > 2 && line[1] == '.' &&
            std::isdigit(static_cast<unsigned char>(line[0]))) {
            headings.push_back(line);
        }
    }
    EXPECT_EQ(headings, english);
    // The Chinese sections are headed "1." to "6." in order, each a line of its own.
    std::vector<char> numbers;
    // No digit check is needed to skip ordinary Chinese lines: the second byte of a multi-byte
    // UTF-8 character is never a dot.
    for (const std::string& line : LinesOf(screen.chinese)) {
        if (line.size() > 2 && line[1] == '.') numbers.push_back(line[0]);
    }
    EXPECT_EQ(numbers, (std::vector<char>{'1', '2', '3', '4', '5', '6'}));
    EXPECT_EQ(
        Occurrences(screen.chinese, "\xE6\xAC\xA7\xE6\xB4\xB2\xE7\xBB\x8F\xE6\xB5\x8E\xE5\x8C\xBA"),
        1u);  // 欧洲经济区, the European Economic Area
    for (const std::string* text : {&screen.english, &screen.chinese}) {
        EXPECT_EQ(Occurrences(*text, kPrivacyContact), 1u);
        // The contact must stand in the very last line, so the text can't end with a line feed:
        // LinesOf would then give an empty last line.
        EXPECT_NE(LinesOf(*text).back().find(kPrivacyContact), std::string::npos);  // last
    }
}

// This build collects and sends nothing: its ads and measurement are simulations inside the
// game. The text on screen says so, and none of a real ad network's claims creep back.
TEST_F(GDPRUITest, TheShownTextClaimsNoCollectionAndSaysNothingLeavesTheDevice) {
    struct Case {
        host::SystemLanguage device;
        std::vector<std::string> claims;  // lowercase
        // Lowercase as well, since they are searched for in the same lowercased text.
        std::vector<std::string> truths;
    };
    const Case cases[] = {
        {host::SystemLanguage::English,
         {"we and our partners", "we collect", "we share", "we use this", "we process",
          "ip address", "our service providers", "our advertising"},
         {"collects nothing about you and sends nothing anywhere", "nothing leaves this device",
          "no network connection", "in a build with a real ad network, your consent would be"}},
        {host::SystemLanguage::ChineseSimplified,
         {"\xE6\x88\x91\xE4\xBB\xAC\xE5\x8F\x8A",              // 我们及 (合作伙伴)
          "\xE4\xBC\x9A\xE6\x94\xB6\xE9\x9B\x86",              // 会收集
          "\xE6\x88\x91\xE4\xBB\xAC\xE4\xBD\xBF\xE7\x94\xA8",  // 我们使用
          "\xE5\x85\xB1\xE4\xBA\xAB\xE8\xBF\x99\xE4\xBA\x9B",  // 共享这些
          "ip \xE5\x9C\xB0\xE5\x9D\x80"},                      // ip 地址
         // 不向任何地方发送数据, 没有任何数据离开本设备, 不联网,
         // 若是接入真实广告网络的版本，您的同意将是
         {"\xE4\xB8\x8D\xE5\x90\x91\xE4\xBB\xBB\xE4\xBD\x95\xE5\x9C\xB0\xE6\x96\xB9\xE5"
          "\x8F\x91\xE9\x80\x81\xE6\x95\xB0\xE6\x8D\xAE",
          "\xE6\xB2\xA1\xE6\x9C\x89\xE4\xBB\xBB\xE4\xBD\x95\xE6\x95\xB0\xE6\x8D\xAE\xE7"
          "\xA6\xBB\xE5\xBC\x80\xE6\x9C\xAC\xE8\xAE\xBE\xE5\xA4\x87",
          "\xE4\xB8\x8D\xE8\x81\x94\xE7\xBD\x91",
          "\xE8\x8B\xA5\xE6\x98\xAF\xE6\x8E\xA5\xE5\x85\xA5\xE7\x9C\x9F\xE5\xAE\x9E\xE5"
          "\xB9\xBF\xE5\x91\x8A\xE7\xBD\x91\xE7\xBB\x9C\xE7\x9A\x84\xE7\x89\x88\xE6\x9C"
          "\xAC\xEF\xBC\x8C\xE6\x82\xA8\xE7\x9A\x84\xE5\x90\x8C\xE6\x84\x8F\xE5\xB0\x86"
          "\xE6\x98\xAF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.device));
        StartIn(c.device);
        std::string shown = Text(kContent).Text();
        // Lowercasing finds a phrase at the start of a sentence too. The unsigned char parameter
        // matters for the Chinese text, whose bytes above 127 could be negative as plain char,
        // which tolower doesn't accept.
        std::transform(shown.begin(), shown.end(), shown.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        for (const std::string& claim : c.claims) {
            EXPECT_EQ(shown.find(claim), std::string::npos) << claim;
        }
        for (const std::string& truth : c.truths) {
            EXPECT_NE(shown.find(truth), std::string::npos) << truth;
        }
    }
}

TEST_F(GDPRUITest, ADragScrollsTheWholeTextThroughTheClippedViewport) {
    for (const auto device : {host::SystemLanguage::English, host::SystemLanguage::Chinese}) {
        SCOPED_TRACE(static_cast<int>(device));
        StartIn(device);
        host::Node& content = *At(kContent);
        const host::Rect view = At("Root/Scroll View/Viewport")->WorldRect();
        auto& scroll = *At("Root/Scroll View")->GetComponent<host::ScrollView>();
        // As tall as its text, which is well taller than the view; its top showing first.
        EXPECT_GE(content.RectSize().y, Text(kContent).PreferredHeight());
        EXPECT_LE(content.RectSize().y, Text(kContent).PreferredHeight() + 20);
        EXPECT_GT(content.RectSize().y, view.Size().y + 300);
        EXPECT_FLOAT_EQ(content.WorldRect().max.y, view.max.y);

        DragTextUp(200);
        // The text follows the finger one to one, so its top ends 200 units above the viewport's.
        EXPECT_NEAR(content.WorldRect().max.y, view.max.y + 200, 0.01);
        DragTextUp(5000);  // held at the end: the last line shows, inside the viewport
        EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 1);
        EXPECT_NEAR(content.WorldRect().min.y, view.min.y, 0.01);
        host::FrameInput in;
        in.deltaTime = 1.0f / 64;
        // An extra frame without input, run for its draw list. The last line after wrapping is
        // then found by its text among the drawn items.
        const host::DrawList list = Host().Frame(in);
        const std::string last = Text(kContent).Lines().back().text;
        const auto item = std::find_if(list.items.begin(), list.items.end(),
                                       [&](const host::DrawItem& i) { return i.text == last; });
        ASSERT_NE(item, list.items.end());
        ASSERT_TRUE(item->clipped);
        // The lower edge of the line, moved by the item's transform, must not fall below the clip
        // rectangle, or the end of the text would be cut off.
        EXPECT_GE(item->transform.Apply(item->rect.min).y, item->clip.min.y);
        EXPECT_NEAR(item->clip.max.y, view.max.y, 0.01);
    }
}

// Each case answers on a fresh folder, checks the running game, then restarts to check what was
// stored.
TEST_F(GDPRUITest, EachAnswerGoesToTheAdLayerOnceIsStoredAtOnceAndDestroysTheScreen) {
    struct Case {
        const char* button;
        bool granted;
        // Granted is stored as 1 and declined as 2. ConsentGranted is false both before an answer
        // and after a refusal, so only the stored number shows that a refusal was given.
        int stored;
        const char* line;
    };
    const Case cases[] = {
        {"Root/AcceptBtn", true, 1, "QV_AdsSDK consent granted"},
        {"Root/CancelBtn", false, 2, "QV_AdsSDK consent declined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Without this the second case would start with the first one's stored grant, and the
        // check for no answer yet would fail.
        fs::remove_all(folder);
        StartIn(host::SystemLanguage::English);
        EXPECT_FALSE(GameADManager::Instance()->ConsentGranted());  // no answer yet
        Tap(c.button);
        Step();
        EXPECT_FALSE(Ui().IsUILoad("GDPRUI"));
        EXPECT_FALSE(Ui().IsUIOpened("GDPRUI"));
        EXPECT_EQ(GameADManager::Instance()->ConsentGranted(), c.granted);
        EXPECT_EQ(LogCount(c.line), 1);
        // With the check above, this shows that the opposite answer was not logged: the two counts
        // must add up to 1 + 0.
        EXPECT_EQ(LogCount("QV_AdsSDK consent granted") + LogCount("QV_AdsSDK consent declined"),
                  1);
        // On disk already, before any save of the player data.
        const std::string file = testing_support::ReadFile(folder / "prefs.json");
        EXPECT_NE(file.find("\"GDPRConsent\""), std::string::npos) << file;
        EXPECT_EQ(file.find("\"BackSpaceCount\""), std::string::npos) << file;

        StartIn(host::SystemLanguage::English);  // the next run takes the answer up
        // The folder was not emptied before this restart, so the number comes from the file the
        // previous host wrote.
        EXPECT_EQ(Host().Prefs().GetInt("GDPRConsent"), c.stored);
        EXPECT_EQ(GameADManager::Instance()->ConsentGranted(), c.granted);
    }
}

}  // namespace
