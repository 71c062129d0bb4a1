/*
 * Tests the menu's sound button and its store link, with a platform that opens links at once, one
 * that cannot open them and one that answers later. A click on the star button should reach the
 * platform as a store URL. The platform's answer then decides three things together: whether a
 * hint is shown, whether a warning is logged and whether the next resume asks for its
 * interstitial. The derived fixtures differ only in the platform settings they choose before the
 * host starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/SoundManager.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "tests/support/GameFixture.h"
#include "ui/UIButton.h"

// The menu's sound switch and store link, clicked as a tap would.
namespace {

// The helpers look nodes up by path on every call and keep no pointers, so they go on working
// after a test has replaced the host and rebuilt the scene.
class MenuButtonsTest : public testing_support::GameFixture {
  protected:
    host::Node& MenuNode(const std::string& path) {
        host::Node* node = Scene().Find("/UIRoot/BottomCanvas/MenuUI/" + path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    void Click(const std::string& path) {
        // Calls the button directly instead of sending pointer events, then runs one frame.
        MenuNode(path).GetComponent<UIButton>()->Click();
        Step();
    }
    std::string Sprite(const std::string& path) {
        const host::ImageAsset* sprite = MenuNode(path).GetComponent<host::ImageWidget>()->Sprite();
        return sprite ? sprite->Name() : std::string();
    }
    // The texts the hint stack shows, top to bottom.
    std::vector<std::string> Hints() {
        std::vector<std::string> out;
        const host::Node* list = Scene().Find("/UIRoot/TopCanvas/HintUI/BG/Content");
        // A hint list that does not exist counts as no hints: the loop condition tests the pointer
        // before it asks for the child count.
        for (std::size_t i = 0; list && i < list->ChildCount(); ++i) {
            const host::Node* item = list->ChildAt(i);
            if (item->ActiveInHierarchy()) {
                out.push_back(item->FindChild("info")->GetComponent<host::TextWidget>()->Text());
            }
        }
        return out;
    }
    std::vector<std::string> Warnings() const {
        return Messages(static_cast<int>(host::LogLevel::Warning));
    }
    // Sends the app through a real pause and resume, which changes its state, so the tests call it
    // last. Requests pile up, hence only those added after `before` are searched for "BackHome".
    bool ResumeAsksForItsAd() {
        const std::size_t before = Ads().InterstitialRequests().size();
        SendApp(host::AppEvent::Pause);
        SendApp(host::AppEvent::Resume);
        const auto& requests = Ads().InterstitialRequests();
        return std::find(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                         "BackHome") != requests.end();
    }
};

const char* const kNoStoreEnglish = "No app here can open the store";
// 这里没有能打开应用商店的应用
const char* const kNoStoreChinese =
    "\xE8\xBF\x99\xE9\x87\x8C\xE6\xB2\xA1\xE6\x9C\x89\xE8\x83\xBD\xE6\x89\x93\xE5\xBC"
    "\x80\xE5\xBA\x94\xE7\x94\xA8\xE5\x95\x86\xE5\xBA\x97\xE7\x9A\x84\xE5\xBA\x94\xE7"
    "\x94\xA8";

TEST_F(MenuButtonsTest, TheSoundButtonFlipsTheSwitchAndItsPicture) {
    Step(30);
    EXPECT_EQ(Sprite("ControlObj/SoundBtn"), "SoundOpen");
    Click("ControlObj/SoundBtn");
    EXPECT_TRUE(SoundManager::Instance()->IsMute());
    EXPECT_EQ(Sprite("ControlObj/SoundBtn"), "SoundClose");
    // The second click must undo the first, in the sound manager as well as in the picture.
    Click("ControlObj/SoundBtn");
    EXPECT_FALSE(SoundManager::Instance()->IsMute());
    EXPECT_EQ(Sprite("ControlObj/SoundBtn"), "SoundOpen");
}

TEST_F(MenuButtonsTest, TheRateButtonOpensTheStorePageAndSparesTheResumeInterstitial) {
    Step(30);
    Click("ControlObj/StarBtn");
    EXPECT_EQ(Platform().OpenedUrls(),
              (std::vector<std::string>{"market://details?id=org.concentric.game"}));
    EXPECT_TRUE(Ads().isOpenAd());
    // Gives a wrongly raised hint some frames to appear before the list is checked.
    Step(10);
    EXPECT_TRUE(Hints().empty());
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
    EXPECT_FALSE(ResumeAsksForItsAd());
}

class MenuWithoutLinkOpenerTest : public MenuButtonsTest {
  protected:
    // Set in the constructor because googletest runs it before SetUp, so the setting is there for
    // the first host too.
    MenuWithoutLinkOpenerTest() { platformSettings.opensUrls = false; }
};

TEST_F(MenuWithoutLinkOpenerTest, AStoreLinkNothingOpensIsToldInThePlayersLanguageAndLogged) {
    const std::pair<host::SystemLanguage, const char*> cases[] = {
        {host::SystemLanguage::English, kNoStoreEnglish},
        {host::SystemLanguage::ChineseSimplified, kNoStoreChinese},
    };
    for (const auto& [language, hint] : cases) {
        SCOPED_TRACE(hint);
        platformSettings.language = language;
        // A fresh host for each language also starts a fresh record of URLs, which is why the
        // count below is 1 in the second round as well.
        StartHost(platformSettings);
        BuildGameScene(Host());
        Step(30);
        Click("ControlObj/StarBtn");
        EXPECT_EQ(Platform().OpenedUrls().size(), 1u);
        EXPECT_EQ(Hints(), (std::vector<std::string>{hint}));
        EXPECT_FALSE(Ads().isOpenAd());
        // Only the hint is translated; the log line is the same in both languages.
        EXPECT_EQ(Warnings(), (std::vector<std::string>{
                                  "MenuUI: no program opened the store page (the headless "
                                  "platform has no program for links)"}));
        EXPECT_TRUE(ResumeAsksForItsAd());
    }
}

// As on a desktop, whose opener program answers only when it ends.
class MenuWithSlowLinkOpenerTest : public MenuButtonsTest {
  protected:
    MenuWithSlowLinkOpenerTest() { platformSettings.answersUrlsLater = true; }
};

TEST_F(MenuWithSlowLinkOpenerTest, TheOpenersLaterAnswerDecidesOnTheHintAndTheResumeAd) {
    // `opened` is both the answer given and the expected isOpenAd afterwards; the resume ad is
    // expected exactly when it is false.
    struct Case {
        bool opened;
        std::vector<std::string> hints;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {true, {}, {}},
        {false,
         {kNoStoreEnglish},
         {"MenuUI: no program opened the store page (xdg-open exited with status 3)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        StartHost(platformSettings);
        BuildGameScene(Host());
        Step(30);
        Click("ControlObj/StarBtn");
        Step(20);
        // While the opener runs the player is taken to have left for the store.
        EXPECT_TRUE(Ads().isOpenAd());
        EXPECT_TRUE(Hints().empty());
        // The reason text is passed in both cases, but only a failed opening may put it in the
        // log.
        Platform().AnswerUrls(c.opened, "xdg-open exited with status 3");
        Step();
        EXPECT_EQ(Hints(), c.hints);
        EXPECT_EQ(Warnings(), c.warnings);
        EXPECT_EQ(Ads().isOpenAd(), c.opened);
        EXPECT_EQ(ResumeAsksForItsAd(), !c.opened);
    }
}

TEST_F(MenuWithSlowLinkOpenerTest, AnAnswerThatComesAfterTheMenuHasClosedStillCounts) {
    Step(30);
    Click("ControlObj/StarBtn");
    Click("MiddleObj/StartGameBtn");
    Step(60);
    // The test means nothing unless the menu is really gone before the answer arrives. Even then a
    // failed opening must show the hint and clear the ad flag, so the handling of the answer may
    // not depend on the menu being on show.
    ASSERT_FALSE(Ui().IsTheUIShowing("MenuUI"));
    Platform().AnswerUrls(false, "xdg-open exited with status 3");
    Step();
    EXPECT_EQ(Hints(), (std::vector<std::string>{kNoStoreEnglish}));
    EXPECT_FALSE(Ads().isOpenAd());
}

}  // namespace
