// The whole reference canvas fits every window, touches land where the picture is, and the
// screens' backdrops fill what the canvas leaves of a wide window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/runtime/Host.h"
#include "host/scene/Node.h"
#include "tests/support/ClassicFixture.h"

namespace {

using testing_support::ClassicFixture;

struct Window {
    int width, height;
};

// Phones, a tablet, landscape laptops and a square window.
const std::vector<Window> kWindows = {{360, 800}, {412, 915},  {320, 568},  {768, 1024},
                                      {388, 691}, {1366, 768}, {1280, 720}, {700, 700}};

std::string Name(const Window& w) {
    return std::to_string(w.width) + "x" + std::to_string(w.height);
}

class WindowFitTest : public ClassicFixture {
  protected:
    // Runs two frames after the size change, so rects read afterwards come from frames that
    // already had the new size. The transform test below needs no frame, because it only asks the
    // host to map points.
    void Resize(const Window& w) {
        Host().SetScreenSize(w.width, w.height);
        Step(2);
    }
    // The screen in canvas units, centred.
    host::Rect Visible() {
        // The canvas keeps the window's shape, so it can be wider than the 576 by 1024 reference.
        // At 1366x768 the scale is 768 / 1024 = 0.75, which makes the visible width 1366 / 0.75,
        // about 1821 units, or about 911 to each side of the centre.
        const host::Vec2 size = Host().CanvasSize();
        return {size * -0.5f, size * 0.5f};
    }
    // Edges may touch, and `slack` forgives float rounding from the scaling. The order of the
    // arguments matters: the backdrop check below passes them the other way round.
    static bool Inside(const host::Rect& inner, const host::Rect& outer, float slack = 0.01f) {
        return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
               inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
    }
    // Every shown node under `path`, with its own path.
    void Shown(host::Node& node, const std::string& path,
               std::vector<std::pair<std::string, host::Rect>>& out) {
        // An inactive node ends the walk for its whole subtree, so hidden children never reach the
        // bounds check.
        if (!node.ActiveInHierarchy()) return;
        out.push_back({path, node.WorldRect()});
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            host::Node& child = *node.ChildAt(i);
            Shown(child, path + "/" + child.Name(), out);
        }
    }
};

// At 360x800 the ratios are 360 / 576 = 0.625 and 800 / 1024 = 0.78. The smaller one wins, so the
// canvas spans the 360 pixels of width and takes 640 of the 800 in height.
TEST_F(WindowFitTest, TheReferenceCanvasFitsInsideEveryWindowTouchingTwoOfItsSides) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(Name(w));
        Host().SetScreenSize(w.width, w.height);
        // Canvas y grows upwards and screen y downwards, so +512 is the top edge and must map to a
        // y of zero or more.
        const host::Vec2 topLeft = Host().CanvasToScreen({-288, 512});
        const host::Vec2 bottomRight = Host().CanvasToScreen({288, -512});
        EXPECT_GE(topLeft.x, -0.01f);
        EXPECT_GE(topLeft.y, -0.01f);
        EXPECT_LE(bottomRight.x, w.width + 0.01f);
        EXPECT_LE(bottomRight.y, w.height + 0.01f);
        // Scaled to the smaller ratio: it spans the window's width or its height.
        const bool spansWidth = std::abs(bottomRight.x - topLeft.x - w.width) < 0.01f;
        const bool spansHeight = std::abs(bottomRight.y - topLeft.y - w.height) < 0.01f;
        EXPECT_TRUE(spansWidth || spansHeight);
        // A touch maps back through the same transform.
        const host::Vec2 back = Host().ScreenToCanvas(Host().CanvasToScreen({123, -456}));
        // The two coordinates differ in size and sign, so a swapped axis or a lost flip would show
        // here.
        EXPECT_NEAR(back.x, 123, 0.01f);
        EXPECT_NEAR(back.y, -456, 0.01f);
    }
}

// One running game goes through all the sizes, so its layout has to follow each change and not
// just the size it started with.
TEST_F(WindowFitTest, TheBoardsTopBarTrayAndCellsAreInViewAndTheBackdropFillsTheWindow) {
    StartClassic();
    for (const Window& w : kWindows) {
        SCOPED_TRACE(Name(w));
        Resize(w);
        host::Node* board = Scene().Find("/UIRoot/MiddleCanvas/GameClassicModeUI");
        ASSERT_NE(board, nullptr);
        std::vector<std::pair<std::string, host::Rect>> nodes;
        // The backdrop is not among these parts, since it has to reach past the view where they
        // must stay within it.
        for (const char* part : {"TopObj", "Layout", "BlockObj"}) {
            host::Node* node = board->Find(part);
            ASSERT_NE(node, nullptr) << part;
            Shown(*node, part, nodes);
        }
        for (const auto& [path, rect] : nodes) {
            EXPECT_TRUE(Inside(rect, Visible())) << path << " is out of view";
        }
        host::Node* backdrop = board->Find("BG1");
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(Inside(Visible(), backdrop->WorldRect())) << "the backdrop leaves a band";
    }
}

TEST_F(WindowFitTest, ATouchAtTheScreenPixelsOfAButtonPressesItInALandscapeWindow) {
    StartClassic();
    Resize({1366, 768});
    host::Node* back = Scene().Find("/UIRoot/MiddleCanvas/GameClassicModeUI/TopObj/BackBtn");
    ASSERT_NE(back, nullptr);
    // Where the renderer draws the button's centre in the window's pixels.
    const host::Vec2 pixel = Host().CanvasToScreen(back->WorldRect().Center());
    host::FrameInput in;
    in.deltaTime = 1.0f / 64.0f;
    // Pointer positions are given in window pixels, which is why the centre goes through
    // CanvasToScreen first.
    in.pointers = {{host::PointerEvent::Kind::Down, 0, pixel}};
    StepInput(in);
    // Replaces the Down event, so the second frame carries only the release, at the same pixel and
    // for the same pointer.
    in.pointers = {{host::PointerEvent::Kind::Up, 0, pixel}};
    StepInput(in);
    Step(40);
    // Forty frames later the menu must be both known to the UI and active in the tree; a screen
    // that exists but stays hidden would not pass.
    EXPECT_NE(Ui().FindScreen("MenuUI"), nullptr);
    EXPECT_TRUE(Scene().Find("/UIRoot/BottomCanvas/MenuUI") &&
                Scene().Find("/UIRoot/BottomCanvas/MenuUI")->ActiveInHierarchy())
        << "the back button did not take the touch";
}

}  // namespace
