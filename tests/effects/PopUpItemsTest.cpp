/*
 * Follows the score, combo and record pop-ups through their animations by stepping whole frames
 * and sampling scale, position and rotation between them. Spawn makes an item from its template
 * and Seconds moves time on. Midway samples check only bounds, while the end of a phase is checked
 * exactly. The combo and record items go through the same phases, so one test drives both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "board/CommonFunction.h"
#include "effects/ComboItem.h"
#include "effects/HighScoreItem.h"
#include "effects/ScoreEffectItem.h"
#include "frame/ResourceManager.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "tests/support/UiFixture.h"

namespace {

constexpr float kDt = 1.0f / 64;

class PopUpItemsTest : public testing_support::UiFixture {
  protected:
    template <class T>
    T* Spawn(const char* name) {
        auto templ = ResourceManager::Instance()->LoadUI(name);
        EXPECT_NE(templ, nullptr) << name;
        T* item = CommonFunction::InstantiateObject<T>(templ.get(), Ui().TopCanvas());
        // Only template messages count as failures here; an error about a missing sprite is
        // allowed, and Requested relies on it.
        for (const auto& e : logLines_) EXPECT_NE(e.tag, "Template") << e.message;
        return item;
    }
    // Times are rounded to whole frames of 1/64 s: 0.05 s becomes 3 frames and 0.25 s becomes 16.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s / kDt)), kDt); }

    // The sprite the image was given, or, while the word sprites are not yet drawn, the one the
    // resource manager was asked for and did not find.
    std::string Requested(const host::ImageWidget& image) {
        if (image.Sprite()) return image.Sprite()->Name();
        const auto errors = Messages(static_cast<int>(host::LogLevel::Error));
        const std::string tail = " asset == null pls check the path";
        // The newest error comes first, so an older request cannot hide the latest one. "Image/"
        // is six characters long: for "Image/good asset == null..." the tail is found at 10, and
        // the four characters from 6 give "good".
        for (auto it = errors.rbegin(); it != errors.rend(); ++it) {
            const auto at = it->find(tail);
            if (it->rfind("Image/", 0) == 0 && at != std::string::npos)
                return it->substr(6, at - 6);
        }
        return "";
    }
};

TEST_F(PopUpItemsTest, ScoreShowsPlusTheNumberAndPopsToTwiceItsSize) {
    auto* item = Spawn<ScoreEffectItem>("ScoreEffectItem");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->ScoreText, nullptr);  // bound by the template
    EXPECT_EQ(item->ScoreText,
              item->GetNode().FindChild("ScoreEffectItem")->GetComponent<host::TextWidget>());
    EXPECT_FALSE(item->ScoreText->raycastTarget);

    item->SetScore(9);
    EXPECT_EQ(item->ScoreText->Text(), "+9");
    Seconds(0.05f);
    EXPECT_GT(item->GetNode().Scale().x, 1);
    Seconds(0.1f);
    EXPECT_EQ(item->GetNode().Scale(), (host::Vec2{2, 2}));

    item->GetNode().SetAnchoredPosition({40, -20});
    item->PlayScaleMove(0.5f);
    Seconds(0.25f);
    EXPECT_GT(item->GetNode().AnchoredPosition().y, -20);
    EXPECT_LT(item->GetNode().AnchoredPosition().y, 100);
    Seconds(0.3f);
    // The move ends at height 100 itself, not 100 above the start at -20, and leaves x alone.
    EXPECT_EQ(item->GetNode().AnchoredPosition(), (host::Vec2{40, 100}));

    // Made in code, it finds its text child itself.
    host::Node* bare = Ui().TopCanvas()->CreateChild("Bare");
    auto* text = &bare->CreateChild("ScoreEffectItem")->AddComponent<host::TextWidget>();
    // Added without a template, the component has no text bound until InitCom looks up the child
    // by name.
    auto& plain = bare->AddComponent<ScoreEffectItem>();
    plain.InitCom();
    EXPECT_EQ(plain.ScoreText, text);
}

TEST_F(PopUpItemsTest, MoveAniGlidesToTheTargetShrinksAndCallsBackOnce) {
    auto* item = Spawn<ScoreEffectItem>("ScoreEffectItem");
    ASSERT_NE(item, nullptr);
    item->SetScore(3);
    // Lets the pop to double size finish first, so the scale starts at 2.
    Seconds(0.2f);
    int calls = 0;
    const host::Vec2 target{150, 300};
    // The target is a world position. The callback waits for both phases: the glide of 0.1 s and
    // then the shrinking.
    item->moveAni(target, [&calls] { ++calls; });

    Seconds(0.05f);
    EXPECT_LT(item->GetNode().Scale().x, 2);  // on its way back to full size
    Seconds(0.07f);                           // the glide's 0.1 s are over
    EXPECT_NEAR(item->GetNode().WorldPosition().x, target.x, 1e-3);
    EXPECT_NEAR(item->GetNode().WorldPosition().y, target.y, 1e-3);
    EXPECT_EQ(calls, 0);
    Seconds(0.05f);
    EXPECT_EQ(calls, 0);  // still shrinking
    Seconds(0.08f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(item->GetNode().Scale(), (host::Vec2{0, 0}));
    // Half a second more shows that the callback does not repeat.
    Seconds(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(PopUpItemsTest, ComboLevelsPickTheirWordsAndSizeTheImageToIt) {
    struct Case {
        uint8_t level;
        const char* sprite;
    };
    // Level 5 has no word of its own and falls back to "good"; the final 1 shows that the fallback
    // does not stick.
    const Case cases[] = {{0, "good"}, {1, "cool"}, {2, "excellent"}, {5, "good"}, {1, "cool"}};
    auto* item = Spawn<ComboItem>("ComboItem");
    ASSERT_NE(item, nullptr);
    item->InitComboItem();
    ASSERT_EQ(item->Img_ComboImage,
              item->GetNode().FindChild("ComboImage")->GetComponent<host::ImageWidget>());
    EXPECT_FALSE(item->Img_ComboImage->raycastTarget);
    for (const Case& c : cases) {
        // Both the old sprite and the old errors are cleared, or Requested could return the answer
        // of the previous case.
        item->Img_ComboImage->SetSprite(nullptr);
        logLines_.clear();
        item->SetScore("x3", c.level);
        EXPECT_EQ(Requested(*item->Img_ComboImage), c.sprite) << "level " << int(c.level);
        // The size can be compared only when the sprite was really loaded.
        if (const host::ImageAsset* sprite = item->Img_ComboImage->Sprite()) {
            EXPECT_EQ(item->Img_ComboImage->GetNode().SizeDelta(), sprite->NativeSize());
        }
    }
}

TEST_F(PopUpItemsTest, WordAndRecordShakeInHoldThenShrinkAway) {
    // Each entry starts its item in its own way and returns the node: SetScore sets off the combo
    // word's animation, while the record needs DoAnimationIn.
    const std::pair<const char*, std::function<host::Node*()>> items[] = {
        {"ComboItem",
         [this] {
             auto* combo = Spawn<ComboItem>("ComboItem");
             combo->InitComboItem();
             combo->SetScore("", 2);
             return &combo->GetNode();
         }},
        {"HighScoreItem",
         [this] {
             auto* record = Spawn<HighScoreItem>("HighScoreItem");
             record->InitItem();
             EXPECT_EQ(
                 record->Img_ComboImage,
                 record->GetNode().FindChild("HighScoreImage")->GetComponent<host::ImageWidget>());
             EXPECT_FALSE(record->Img_ComboImage->raycastTarget);
             record->DoAnimationIn();
             return &record->GetNode();
         }},
    };
    for (const auto& [name, start] : items) {
        SCOPED_TRACE(name);
        host::Node* node = start();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->Scale(), (host::Vec2{0, 0}));
        float swing = 0;
        for (int i = 0; i < 26; ++i) {  // 0.4 s
            Step(1, kDt);
            // The largest swing to either side is kept, because a single sample could fall where
            // the shake crosses zero.
            swing = std::max(swing, std::abs(node->Rotation()));
        }
        EXPECT_GT(swing, 10);
        Step(1, kDt);
        EXPECT_EQ(node->Rotation(), 0);
        EXPECT_EQ(node->Scale(), (host::Vec2{1, 1}));
        Seconds(0.7f);  // 1.1 s in: still held
        EXPECT_EQ(node->Scale(), (host::Vec2{1, 1}));
        // 100 frames, or 1.56 s: the shrinking is under way.
        Seconds(0.43f);
        EXPECT_LT(node->Scale().x, 0.9f);
        Seconds(0.15f);  // 1.7 s in
        EXPECT_EQ(node->Scale(), (host::Vec2{0, 0}));
    }
}

TEST_F(PopUpItemsTest, ReadyingAWordStopsTheOneShowing) {
    auto* item = Spawn<ComboItem>("ComboItem");
    ASSERT_NE(item, nullptr);
    item->InitComboItem();
    item->SetScore("", 0);
    Seconds(0.2f);  // mid-shake
    ASSERT_GT(item->GetNode().Scale().x, 0);
    ASSERT_NE(item->GetNode().Rotation(), 0);
    // Readying the item again has to stop the running animation as well as reset the node.
    item->InitComboItem();
    EXPECT_EQ(item->GetNode().Scale(), (host::Vec2{0, 0}));
    EXPECT_EQ(item->GetNode().Rotation(), 0);  // the next word starts upright
    // A full second would give a surviving animation time to bring the scale back up.
    Seconds(1);
    EXPECT_EQ(item->GetNode().Scale(), (host::Vec2{0, 0}));
}

}  // namespace
