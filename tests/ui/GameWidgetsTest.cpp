/*
 * Tests for the small UI widgets: button sounds and cooldowns, texts and images that follow the
 * device language, grey text, the vertex gradient and a few text helpers. The fixture starts from
 * a UI scene with the config loaded and the sound manager initialized, and a test about languages
 * first restarts the host on the device it wants. Components that need their fields at creation
 * are added uncreated, filled in and then completed in one go. Outcomes are read back from the
 * widgets, except sounds, which are read from the test platform's audio records.
 */
#include <gtest/gtest.h>

#include "board/CommonFunction.h"
#include "frame/ConfigManager.h"
#include "frame/Scheduler.h"
#include "frame/SoundManager.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "tests/support/UiFixture.h"
#include "ui/Gradient.h"
#include "ui/LocalizationLanguage.h"
#include "ui/SetTextFontSize.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"

namespace {

class GameWidgetsTest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        ConfigManager::Instance().LoadConfig();
        SoundManager::Instance()->Initialize();
    }
    // A restart of the app on a device of `language`, with the same scene.
    void Device(host::SystemLanguage language) {
        StartHost({language, {}});
        BuildUi();
        // Both are singletons shared by the whole test program, so a new host needs them set up
        // again, in the same order as in SetUp.
        ConfigManager::Instance().LoadConfig();
        SoundManager::Instance()->Initialize();
    }
    host::Node* Canvas() { return Ui().TopCanvas(); }
    UIButton& MakeButton(const std::string& sound, float cd) {
        host::Node* n = Canvas()->CreateChild("Button");
        n->SetSizeDelta({200, 80});
        n->AddComponent<host::ImageWidget>();
        // Added uncreated so that the sound and the cooldown are already in place when
        // CompleteCreation runs the button's creation; the plain AddComponent would leave no room
        // to set them first.
        UIButton& b = n->AddComponentUncreated<UIButton>();
        b._btnSound = sound;
        b._cdTimer = cd;
        Scene().CompleteCreation(*n);
        return b;
    }
    // Sends a press and a release at one canvas point in two separate frames, since a click needs
    // both. A new button sits at the canvas centre, so {0, 0} hits it.
    void Tap(host::Vec2 canvas) {
        for (auto kind : {host::PointerEvent::Kind::Down, host::PointerEvent::Kind::Up}) {
            host::FrameInput in;
            in.deltaTime = 1.0f / 64;
            in.pointers = {{kind, 0, Host().CanvasToScreen(canvas)}};
            StepInput(in);
        }
    }
    // The records pile up over a test, so callers note the size before a click and compare it
    // afterwards.
    std::vector<std::string> Heard() {
        std::vector<std::string> clips;
        for (const auto& r : Platform().AudioRecords()) clips.push_back(r.clip);
        return clips;
    }
};

TEST_F(GameWidgetsTest, ButtonClickSoundDependsOnItsTemplateValueAndTheSwitch) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "click"}, {"Jump_UI", "Jump_UI"}, {"Close_UI", "Close_UI"}};
    for (const auto& [sound, heard] : cases) {
        UIButton& b = MakeButton(sound, 0);
        Step(8);  // past the 0.1 s repeat guard of the last case
        const std::size_t before = Heard().size();
        b.Click();
        // Has to stop the test on failure: with no new record, back() below would show an older
        // clip, or read an empty list.
        ASSERT_EQ(Heard().size(), before + 1) << "sound '" << sound << "'";
        EXPECT_EQ(Heard().back(), heard);
        b.GetNode().Destroy();
        Step();
    }
    SoundManager::Instance()->SetMusicMute(true);
    UIButton& silent = MakeButton("", 0);
    const std::size_t before = Heard().size();
    silent.Click();
    EXPECT_EQ(Heard().size(), before);
}

TEST_F(GameWidgetsTest, CooldownIsAttachedOnceAndIgnoresTouchesUntilTheTimerFires) {
    UIButton& plain = MakeButton("", 0);
    const std::size_t base = plain.ClickListenerCount();  // the sound only
    plain.SetCDTimer(2);
    // Setting the same cooldown again must not attach a second listener: the count grows by one,
    // not two. A cooldown of zero then takes that listener off again and leaves the click sound's.
    plain.SetCDTimer(2);
    EXPECT_EQ(plain.ClickListenerCount(), base + 1);
    plain.SetCDTimer(0);
    EXPECT_EQ(plain.ClickListenerCount(), base);
    plain.GetNode().Destroy();
    Step();

    UIButton& b = MakeButton("", 1.5f);
    int clicks = 0;
    b.AddClickListener([&] { ++clicks; });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // The cooldown works by switching off the image's raycastTarget, so later touches miss the
    // button instead of being filtered in the click handler.
    EXPECT_FALSE(b.GetNode().GetComponent<host::ImageWidget>()->raycastTarget);
    Tap({0, 0});  // ignored: the image takes no touches
    EXPECT_EQ(clicks, 1);
    // 96 ticks of 1/64 s make 1.5 s exactly, because 1/64 has no rounding error in a float. The
    // scheduler is updated by hand after each step, as the timer that gives the touches back runs
    // on it.
    for (int i = 0; i < 96; ++i) {  // 1.5 s of scheduler ticks, as Main would run them
        Step(1, 1.0f / 64);
        Scheduler::Instance().Update();
    }
    EXPECT_TRUE(b.GetNode().GetComponent<host::ImageWidget>()->raycastTarget);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(GameWidgetsTest, HoverAndPressAreTold) {
    UIButton& b = MakeButton("", 0);
    // The checks ask only that the words turn up, so the order and number of the calls are left
    // open.
    std::vector<std::string> told;
    b.onHover = [&](bool in) { told.push_back(in ? "hover" : "leave"); };
    b.onPress = [&](bool down) { told.push_back(down ? "down" : "up"); };
    Tap({0, 0});
    EXPECT_NE(std::find(told.begin(), told.end(), "down"), told.end());
    EXPECT_NE(std::find(told.begin(), told.end(), "up"), told.end());
    EXPECT_NE(std::find(told.begin(), told.end(), "hover"), told.end());
}

TEST_F(GameWidgetsTest, TextsFollowTheDeviceLanguage) {
    for (const auto lang : {host::SystemLanguage::English, host::SystemLanguage::Chinese}) {
        Device(lang);
        host::Node* n = Canvas()->CreateChild("Title");
        auto& text = n->AddComponentUncreated<host::TextWidget>();
        text.SetText("Leave?");
        // 30 differs from both sizes given to the localizer below, so the final size tells whether
        // the component touched the text: 40 in Chinese, still 30 in English, where even
        // EnglishFontSize is not applied.
        text.SetFontSize(30);
        auto& loc = n->AddComponentUncreated<LocalizationLanguage>();
        loc.key = "17";
        loc.type = LocalizationComType::Text;
        loc.ChineseFontSize = 40;
        loc.EnglishFontSize = 32;
        Scene().CompleteCreation(*n);
        if (lang == host::SystemLanguage::Chinese) {
            EXPECT_EQ(text.Text(), "要离开游戏吗？");
            // Guards the dereference on the next line.
            ASSERT_NE(text.Font(), nullptr);
            EXPECT_EQ(text.Font()->Name(), "mljxx");
            EXPECT_EQ(text.FontSize(), 40);
        } else {
            EXPECT_EQ(text.Text(), "Leave?");  // the template's, unchanged
            EXPECT_EQ(text.FontSize(), 30);
        }
    }
}

TEST_F(GameWidgetsTest, ImagesTakeTheChineseSpriteAtItsNativeSize) {
    Device(host::SystemLanguage::ChineseSimplified);
    host::Node* n = Canvas()->CreateChild("Logo");
    n->AddComponentUncreated<host::ImageWidget>();
    auto& loc = n->AddComponentUncreated<LocalizationLanguage>();
    // For an image the key is a sprite name, and Chinese adds the suffix: "GameMode" becomes
    // "GameMode_CN". The node is then resized to that sprite, whatever size it had.
    loc.key = "GameMode";
    loc.type = LocalizationComType::Image;
    Scene().CompleteCreation(*n);
    const auto* image = n->GetComponent<host::ImageWidget>();
    ASSERT_NE(image->Sprite(), nullptr);
    EXPECT_EQ(image->Sprite()->Name(), "GameMode_CN");
    EXPECT_EQ(n->SizeDelta(), image->Sprite()->NativeSize());
}

TEST_F(GameWidgetsTest, FontSizeAdaptsToTheLanguage) {
    Device(host::SystemLanguage::Chinese);
    host::Node* n = Canvas()->CreateChild("Caption");
    // This text is created at once, unlike the adapter below, which gets a pointer to it and must
    // have that pointer before its own creation runs.
    auto& text = n->AddComponent<host::TextWidget>();
    auto& adapt = n->AddComponentUncreated<SetTextFontSize>();
    adapt.text = &text;
    adapt.ChineseFontSize = 44;
    adapt.EnglishFontSize = 36;
    // With this on, the test expects the Chinese font as well as the Chinese size.
    adapt.IsSetFont = true;
    Scene().CompleteCreation(*n);
    EXPECT_EQ(text.FontSize(), 44);
    ASSERT_NE(text.Font(), nullptr);
    EXPECT_EQ(text.Font()->Name(), "mljxx");
}

TEST_F(GameWidgetsTest, TextHelpers) {
    EXPECT_EQ(CommonFunction::GetModeNameByType(GameMode::Time, EAppLanguage::Chinese), "限时模式");
    EXPECT_EQ(CommonFunction::GetModeNameByType(GameMode::Double, EAppLanguage::English), "Double");
    // None has no name of its own and is given the classic mode's.
    EXPECT_EQ(CommonFunction::GetModeNameByType(GameMode::None, EAppLanguage::Chinese), "经典模式");
    EXPECT_EQ(CommonFunction::GetSpriteNameByType("Start", EAppLanguage::Chinese), "Start_CN");
    EXPECT_EQ(CommonFunction::GetConstString(999, EAppLanguage::English), "");
    EXPECT_EQ(CommonFunction::GetFontByLanguage(EAppLanguage::English)->Name(), "showcardgothic");
}

TEST_F(GameWidgetsTest, GreyTextAndItsOutline) {
    host::Node* n = Canvas()->CreateChild("Label");
    // The outline and its blue are in place before the text's creation completes, so the text can
    // find it on its own node; HasOutline confirms that below.
    auto& outline = n->AddComponent<host::TextOutline>();
    outline.effectColor = {0, 0, 1, 1};
    auto& text = n->AddComponentUncreated<UIText>();
    text.SetColor({1, 1, 1, 1});
    text.colorGray = {0.5f, 0.5f, 0.5f, 1};
    Scene().CompleteCreation(*n);
    ASSERT_TRUE(text.HasOutline());
    text.SetGray(true);
    EXPECT_EQ(text.GetColor(), (host::Color{0.5f, 0.5f, 0.5f, 1}));
    text.SetGray(false);  // the colour stays grey; only the outline goes back
    EXPECT_EQ(text.GetColor(), (host::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(outline.effectColor, (host::Color{0, 0, 1, 1}));
}

TEST_F(GameWidgetsTest, GradientRunsFromTheLowestToTheHighestVertex) {
    host::Node* n = Canvas()->CreateChild("Shade");
    auto& g = n->AddComponent<Gradient>();
    g.topColor = {1, 0, 0, 1};
    g.bottomColor = {0, 0, 1, 1};
    // The vertices are out of order on purpose, so the lowest and highest must be searched for.
    // Here y runs from -10 to 30, a span of 40. The vertex at 10 is 20/40 of the way up, so its
    // red is 0.5; the one at 20 is 30/40 up, which leaves 0.25 of the bottom's blue.
    std::vector<Gradient::Vertex> quad = {
        {{0, 10}, {}}, {{5, 30}, {}}, {{5, -10}, {}}, {{0, 20}, {}}};
    g.ModifyMesh(quad);
    EXPECT_EQ(quad[1].color, (host::Color{1, 0, 0, 1}));  // top
    EXPECT_EQ(quad[2].color, (host::Color{0, 0, 1, 1}));  // bottom
    EXPECT_FLOAT_EQ(quad[0].color.r, 0.5f);               // half way up
    EXPECT_FLOAT_EQ(quad[3].color.b, 0.25f);
}

}  // namespace
