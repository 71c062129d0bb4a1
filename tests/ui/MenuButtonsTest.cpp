/*
 * Clicks the menu's buttons in a running game and checks the effects outside the menu: the mute
 * switch, the links opened, the ads requested and the warnings logged. Click calls the button's
 * handler directly and then runs a frame, so touch hit testing is not part of these tests. The
 * store tests follow the click with pause and resume, since the link's outcome decides whether the
 * return shows an ad.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/SoundManager.h"
#include "host/widgets/ImageWidget.h"
#include "tests/support/GameFixture.h"
#include "ui/UIButton.h"

// The menu's sound switch and store link, clicked as a tap would.
namespace {

class MenuButtonsTest : public testing_support::GameFixture {
  protected:
    // Returning a reference rules out ASSERT here, so EXPECT is used to report the path of a node
    // that was not found.
    host::Node& MenuNode(const std::string& path) {
        host::Node* node = Scene().Find("/UIRoot/BottomCanvas/MenuUI/" + path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    void Click(const std::string& path) {
        MenuNode(path).GetComponent<UIButton>()->Click();
        Step();
    }
    std::string Sprite(const std::string& path) {
        const host::ImageAsset* sprite = MenuNode(path).GetComponent<host::ImageWidget>()->Sprite();
        return sprite ? sprite->Name() : std::string();
    }
};

TEST_F(MenuButtonsTest, TheSoundButtonFlipsTheSwitchAndItsPicture) {
    Step(30);
    EXPECT_EQ(Sprite("ControlObj/SoundBtn"), "SoundOpen");
    Click("ControlObj/SoundBtn");
    // The game starts with sound on, so the first click mutes and the second brings back both the
    // switch and the picture.
    EXPECT_TRUE(SoundManager::Instance()->IsMute());
    EXPECT_EQ(Sprite("ControlObj/SoundBtn"), "SoundClose");
    Click("ControlObj/SoundBtn");
    EXPECT_FALSE(SoundManager::Instance()->IsMute());
    EXPECT_EQ(Sprite("ControlObj/SoundBtn"), "SoundOpen");
}

TEST_F(MenuButtonsTest, TheRateButtonOpensTheStorePageAndSparesTheResumeInterstitial) {
    Step(30);
    Click("ControlObj/StarBtn");
    EXPECT_EQ(Platform().OpenedUrls(),
              (std::vector<std::string>{"market://details?id=org.concentric.game"}));
    // Leaving through the store link sets this flag, and the pause and resume that follow must
    // then request no "BackHome" ad.
    EXPECT_TRUE(Ads().isOpenAd());
    SendApp(host::AppEvent::Pause);
    SendApp(host::AppEvent::Resume);
    // The whole list is searched, as requests for other scenes are no failure here.
    for (const std::string& scene : Ads().InterstitialRequests()) EXPECT_NE(scene, "BackHome");
}

class MenuWithoutLinkOpenerTest : public MenuButtonsTest {
  protected:
    // Set in the constructor because gtest runs it before SetUp, so the setting is in place when
    // the fixture starts up.
    MenuWithoutLinkOpenerTest() { platformSettings.opensUrls = false; }
};

TEST_F(MenuWithoutLinkOpenerTest, AStoreLinkNothingOpensIsLoggedAndResumeStillShowsItsAd) {
    Step(30);
    Click("ControlObj/StarBtn");
    // The platform records the attempt even though nothing opens, so the failure shows only in the
    // flag and in the warning.
    EXPECT_EQ(Platform().OpenedUrls().size(), 1u);
    EXPECT_FALSE(Ads().isOpenAd());
    const auto warnings = Messages(static_cast<int>(host::LogLevel::Warning));
    EXPECT_NE(
        std::find(warnings.begin(), warnings.end(), "MenuUI: no program opened the store page"),
        warnings.end());
    SendApp(host::AppEvent::Pause);
    SendApp(host::AppEvent::Resume);
    // An empty list has to stop the test here, since back() below needs an element.
    ASSERT_FALSE(Ads().InterstitialRequests().empty());
    EXPECT_EQ(Ads().InterstitialRequests().back(), "BackHome");
}

}  // namespace
