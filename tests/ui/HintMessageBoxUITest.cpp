/*
 * Shows the confirmation box through the hint manager and checks its buttons, its actions and its
 * texts on a headless host. The box is looked up by path below its root, and taps go to the centre
 * of a button through real pointer events, so hidden or covered buttons are not reached by
 * accident. Showing the box again without closing it reuses its state, which several tests depend
 * on. Config and sound are prepared again after every host start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/CommonFunction.h"
#include "frame/ConfigManager.h"
#include "frame/SoundManager.h"
#include "host/widgets/ButtonWidget.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "tests/support/UiFixture.h"
#include "ui/HintManager.h"

namespace {

// All text nodes of the box, including those on buttons that the current box type hides.
const char* const kTexts[] = {"Root/TitleBG/Title", "Root/Info", "Root/Sure/SureTxt",
                              "Root/Cancel/CancelTxt", "Root/Yes/YesTxt"};

class HintMessageBoxUITest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        Prepare();
    }
    void StartIn(host::SystemLanguage language) {
        platform::HeadlessPlatform::Settings settings;
        settings.language = language;
        StartHost(settings);
        BuildUi();
        Prepare();
    }
    static void Prepare() {
        ConfigManager::Instance().LoadConfig();
        SoundManager::Instance()->Initialize();
    }
    // Gives null while the box has no root. Shown, Text, Font and Tap use the result unchecked, so
    // a test has to show the box before it calls them.
    host::Node* At(const std::string& path) {
        host::Node* root = Ui().FindRoot("HintMessageBoxUI");
        return root ? root->Find(path) : nullptr;
    }
    bool Shown(const char* path) { return At(path)->ActiveInHierarchy(); }
    std::string Text(const char* path) {
        return At(path)->GetComponent<host::TextWidget>()->Text();
    }
    std::string Font(const char* path) {
        const host::FontAsset* font = At(path)->GetComponent<host::TextWidget>()->Font();
        // A missing font gives a name that matches no expected family, so the comparison fails
        // with a readable message.
        return font ? font->Family() : "none";
    }
    void Tap(const char* path) { TapAt(At(path)->WorldRect().Center()); }
    // Takes canvas coordinates and converts them to the screen. Press and release are two frames,
    // each 1/64 s long.
    void TapAt(host::Vec2 at) {
        for (auto kind : {host::PointerEvent::Kind::Down, host::PointerEvent::Kind::Up}) {
            host::FrameInput in;
            in.deltaTime = 1.0f / 64;
            in.pointers = {{kind, 0, Host().CanvasToScreen(at)}};
            StepInput(in);
        }
    }
    // The ids 17 to 20 are the strings of the exit question, the same ones the language test reads
    // back. Callbacks left out stay empty, which stands for a button without an action.
    static MessageInfo Info(MessageBoxType type, host::Callback<> sure = {},
                            host::Callback<> cancel = {}) {
        return {17, 18, 19, 20, type, std::move(sure), std::move(cancel)};
    }
};

TEST_F(HintMessageBoxUITest, TheBoxTypeDecidesWhichButtonsShow) {
    struct Case {
        MessageBoxType type;
        bool sure, cancel, yes;
    };
    // In this order: a value that is no box type leaves the buttons of the box before.
    const Case cases[] = {
        {MessageBoxType::Yes, false, false, true},
        {static_cast<MessageBoxType>(7), false, false, true},
        {MessageBoxType::YesAndNo, true, true, false},
        {static_cast<MessageBoxType>(-1), true, true, false},
        {MessageBoxType::Yes, false, false, true},
        {MessageBoxType::None, true, true, false},
    };
    // The box is not closed between cases, so each starts with the buttons of the one before. The
    // value 7 follows Yes and keeps the single button; -1 follows YesAndNo and keeps the pair. Yes
    // is then shown once more, so that the pair expected for None cannot simply be left over.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        HintManager::Instance().ShowMessageBox(Info(c.type));
        ASSERT_NE(At(""), nullptr);
        EXPECT_EQ(Shown("Root/Sure"), c.sure);
        EXPECT_EQ(Shown("Root/Cancel"), c.cancel);
        EXPECT_EQ(Shown("Root/Yes"), c.yes);
    }
}

TEST_F(HintMessageBoxUITest,
       EachButtonRunsItsActionOnceAndClosesTheBoxWhileTheBackgroundSwallowsTaps) {
    // A button behind the box, where the background lies.
    host::Node* behind = Ui().BottomCanvas()->CreateChild("Behind");
    // The node is 100 by 100 around (0, 400), the point tapped below, so the tap would hit it if
    // the box did not cover it.
    behind->SetSizeDelta({100, 100});
    behind->SetAnchoredPosition({0, 400});
    behind->AddComponent<host::ImageWidget>();
    int behindClicks = 0, sure = 0, cancel = 0;
    behind->AddComponent<host::ButtonWidget>().AddClickListener([&] { ++behindClicks; });
    const host::Callback<> onSure = [&] { ++sure; };
    const host::Callback<> onCancel = [&] { ++cancel; };
    auto& hints = HintManager::Instance();

    // The counters are never reset: each later check adds to the totals of the steps before it.
    hints.ShowMessageBox(Info(MessageBoxType::YesAndNo, onSure, onCancel));
    TapAt({0, 400});
    EXPECT_EQ(behindClicks, 0);
    EXPECT_TRUE(Ui().IsTheUIShowing("HintMessageBoxUI"));
    Tap("Root/Sure");
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(Ui().IsTheUIShowing("HintMessageBoxUI"));
    // The last clip heard is the closing sound, played by the button's tap.
    EXPECT_EQ(Platform().AudioRecords().back().clip, "Close_UI");
    TapAt({0, 400});  // with the box closed the tap reaches the button behind
    EXPECT_EQ(behindClicks, 1);

    hints.ShowMessageBox(Info(MessageBoxType::YesAndNo, onSure, onCancel));
    Tap("Root/Cancel");
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(Ui().IsTheUIShowing("HintMessageBoxUI"));

    // The Yes button runs the sure action, so that counter goes from 1 to 2.
    hints.ShowMessageBox(Info(MessageBoxType::Yes, onSure, onCancel));
    Tap("Root/Yes");
    EXPECT_EQ(sure, 2);
    EXPECT_FALSE(Ui().IsTheUIShowing("HintMessageBoxUI"));

    // No action set: the button only closes the box. An action may show the box again, which
    // replaces the action running.
    hints.ShowMessageBox(Info(MessageBoxType::YesAndNo));
    // The callback is empty here, so the box must check for that before it calls it.
    Tap("Root/Sure");
    EXPECT_FALSE(Ui().IsTheUIShowing("HintMessageBoxUI"));
    // Counts itself and then shows the box with other actions while it is still running. The
    // callable must outlive that replacement, and the new action must not run within the same tap:
    // the count goes from 2 to 3, not to 4.
    const host::Callback<> again = [&] {
        ++sure;
        hints.ShowMessageBox(Info(MessageBoxType::YesAndNo, onSure, onCancel));
    };
    hints.ShowMessageBox(Info(MessageBoxType::YesAndNo, again));
    Tap("Root/Sure");
    EXPECT_EQ(sure, 3);
    EXPECT_EQ(cancel, 1);
}

TEST_F(HintMessageBoxUITest, TextsAndFontsFollowTheDeviceLanguage) {
    struct Case {
        host::SystemLanguage device;
        EAppLanguage language;
        const char* exitTitle;
        const char* font;
    };
    const Case cases[] = {
        {host::SystemLanguage::English, EAppLanguage::English, "Leave the game?",
         "DejaVu Sans Bold"},
        {host::SystemLanguage::ChineseSimplified, EAppLanguage::Chinese,
         "\xE8\xA6\x81\xE7\xA6\xBB\xE5\xBC\x80\xE6\xB8\xB8\xE6\x88\x8F\xE5\x90\x97\xEF\xBC\x9F",
         "WenQuanYi Micro Hei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        // The host is restarted in the case's language before the box is shown, so the box is
        // built anew for each language.
        StartIn(c.device);
        const auto text = [&](uint32_t id) {
            // Looks the string up with the language given outright, so the box's own choice of
            // language is what gets tested. The title is compared with a literal as well, which
            // also pins the table's content.
            return CommonFunction::GetConstString(id, c.language);
        };
        auto& hints = HintManager::Instance();
        // In this overload the two callbacks stand between the body's id and the ids of the button
        // texts.
        hints.ShowMessageBox(MessageBoxType::YesAndNo, 17, 18, {}, {}, 19, 20);
        EXPECT_EQ(Text("Root/TitleBG/Title"), c.exitTitle);
        EXPECT_EQ(Text("Root/Info"), text(18));
        EXPECT_EQ(Text("Root/Sure/SureTxt"), text(19));
        // Sure and Yes share one text id, and the texts are set even on the button that is hidden.
        EXPECT_EQ(Text("Root/Yes/YesTxt"), text(19));
        EXPECT_EQ(Text("Root/Cancel/CancelTxt"), text(20));
        for (const char* path : kTexts) EXPECT_EQ(Font(path), c.font) << path;

        // Called while the first box is still open: title and body must be replaced by ids 28 and
        // 29.
        hints.ResetTheGame({});
        EXPECT_EQ(Text("Root/TitleBG/Title"), text(28));
        const std::string reset = Text("Root/Info");
        EXPECT_EQ(reset, text(29));
        // Both bodies are two lines, whichever way the table wrote the break.
        for (const std::string& body : {text(18), reset}) {
            // One newline means two lines. The two checks after it make sure that no break is left
            // in the text as a slash or backslash followed by n.
            EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 1) << body;
            EXPECT_EQ(body.find("/n"), std::string::npos) << body;
            EXPECT_EQ(body.find("\\n"), std::string::npos) << body;
        }
    }
}

}  // namespace
