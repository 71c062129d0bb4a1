/*
 * Shows the new colour notice with a colour number, steps through its growing animation and closes
 * it with taps on the button or the background. The checks follow the ring's sprite and scale, the
 * clip played on opening and whether the manager still lists the notice as showing.
 */
#include <gtest/gtest.h>

#include "frame/SoundManager.h"
#include "host/widgets/ImageWidget.h"
#include "tests/support/UiFixture.h"

namespace {

class NewColorUITest : public testing_support::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Set up before any show, because opening the notice plays a clip that the test reads
        // back.
        SoundManager::Instance()->Initialize();
    }
    host::Node* Root() { return Ui().FindRoot("NewColorUI"); }
    void Tap(const char* path) { TapAt(Root()->Find(path)->WorldRect().Center()); }
    void TapAt(host::Vec2 at) {
        for (auto kind : {host::PointerEvent::Kind::Down, host::PointerEvent::Kind::Up}) {
            host::FrameInput in;
            in.deltaTime = 1.0f / 64;
            in.pointers = {{kind, 0, Host().CanvasToScreen(at)}};
            StepInput(in);
        }
    }
};

TEST_F(NewColorUITest, ShowsTheNewColoursBigRingAndClosesOnceOnATap) {
    // The number picks the sprite: 8 gives "color_8_2".
    Ui().ShowGameUI("NewColorUI", {8});
    ASSERT_NE(Root(), nullptr);
    auto* ring = Root()->Find("Root/CountDown")->GetComponent<host::ImageWidget>();
    ASSERT_NE(ring->Sprite(), nullptr);
    EXPECT_EQ(ring->Sprite()->Name(), "color_8_2");
    EXPECT_EQ(Platform().AudioRecords().back().clip, "newColor");
    Step(20, 1.0f / 64);  // the notice has grown in, the ring is growing
    EXPECT_FLOAT_EQ(Root()->Find("Root")->Scale().x, 1);
    // At 20 frames, 0.31 s, the notice has its full size while the ring is still settling; by 50
    // frames, 0.78 s, the ring is at 1 too.
    EXPECT_LT(ring->GetNode().Scale().x, 1.2f);
    Step(30, 1.0f / 64);
    EXPECT_FLOAT_EQ(ring->GetNode().Scale().x, 1);

    Tap("Root/Confirm");
    Tap("Root/Confirm");  // during the shrink: nothing more
    EXPECT_TRUE(Ui().IsTheUIShowing("NewColorUI"));
    Step(20, 1.0f / 64);
    EXPECT_FALSE(Ui().IsTheUIShowing("NewColorUI"));
}

TEST_F(NewColorUITest, AMissingSpriteStillOpensAndCloses) {
    // No sprite exists for 42, so the ring stays without one.
    Ui().ShowGameUI("NewColorUI", {42});
    EXPECT_EQ(Root()->Find("Root/CountDown")->GetComponent<host::ImageWidget>()->Sprite(), nullptr);
    EXPECT_FALSE(Messages(2).empty());  // the resource manager says what is missing
    Step(50, 1.0f / 64);
    TapAt({0, 450});  // the background, above the notice
    Step(25, 1.0f / 64);
    EXPECT_FALSE(Ui().IsTheUIShowing("NewColorUI"));
}

}  // namespace
