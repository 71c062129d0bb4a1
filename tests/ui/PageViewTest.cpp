#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/widgets/HorizontalScrollView.h"
#include "host/widgets/ImageWidget.h"
#include "tests/support/HostFixture.h"
#include "ui/UIExtensions_PageView.h"

// The menu's mode selector: pages in a scroll view, driven by real drags.
namespace {

using Kind = host::PointerEvent::Kind;

class PageViewTest : public testing_support::HostFixture {
  protected:
    // A 200 x 100 view over `pages` pages, the strip anchored at its left edge.
    UIExtensions_PageView& Make(int pages, float sensitivity) {
        host::Node* view = Scene().CreateRoot("View");
        view->SetSizeDelta({200, 100});
        view->AddComponent<host::ImageWidget>();
        scroll = &view->AddComponent<host::HorizontalScrollView>();
        strip = view->CreateChild("Content");
        strip->SetAnchors({0, 0.5f}, {0, 0.5f});
        strip->SetPivot({0, 0.5f});
        for (int i = 0; i < pages; ++i) strip->CreateChild("Page" + std::to_string(i));
        scroll->content = strip;
        auto& pageView = view->AddComponent<UIExtensions_PageView>();
        pageView.content = strip;
        pageView._sensitivity = sensitivity;
        pageView.OnPageChange = [this](int page) { reported.push_back(page); };
        pageView.InitCom();
        return pageView;
    }
    void Send(Kind kind, float x) {
        host::FrameInput in;
        in.deltaTime = 1.0f / 64;
        in.pointers = {{kind, 0, Host().CanvasToScreen({x, 0})}};
        StepInput(in);
    }
    // A drag from the view's centre `dx` units to the right (negative: to the left).
    void Drag(float dx) {
        Send(Kind::Down, 0);
        Send(Kind::Move, dx / 2);
        Send(Kind::Move, dx);
        Send(Kind::Up, dx);
    }
    float Position() const { return scroll->NormalizedPosition(); }

    host::HorizontalScrollView* scroll = nullptr;
    host::Node* strip = nullptr;
    std::vector<int> reported;
};

TEST_F(PageViewTest, PagesAreLaidOutAViewWideAndSitAtEvenSteps) {
    UIExtensions_PageView& pages = Make(3, 2);
    EXPECT_EQ(strip->RectSize().x, 600);
    EXPECT_EQ(pages.Boundaries(), (std::vector<float>{0, 0.5f, 1}));
    // One page has nowhere to go: it sits at 0, and a drag leaves it there.
    Scene().Find("/View")->Destroy();
    Step();
    UIExtensions_PageView& single = Make(1, 2);
    EXPECT_EQ(single.Boundaries(), (std::vector<float>{0}));
    Drag(-80);
    Step(30);
    EXPECT_EQ(Position(), 0);
    EXPECT_FALSE(std::isnan(Position()));
}

TEST_F(PageViewTest, AFlingCarriesPastTheReleaseAndSnapsToTheNearestPage) {
    UIExtensions_PageView& pages = Make(3, 2);
    scroll->SetNormalizedPosition(0.1f);
    Drag(-80);  // 0.1 to 0.3, aimed at 0.7: the middle page is nearer than the last
    EXPECT_EQ(reported, (std::vector<int>{1}));
    EXPECT_EQ(pages.CurrentPage(), 1);
    Step(16);  // a glide lasts 0.25 s
    EXPECT_NEAR(Position(), 0.5f, 1e-4);
}

TEST_F(PageViewTest, AReleaseHalfwayBetweenTwoPagesKeepsTheLowerOne) {
    Make(3, 0);
    Drag(-100);  // 0 to 0.25
    EXPECT_EQ(reported, (std::vector<int>{0}));
    Step(16);
    EXPECT_NEAR(Position(), 0, 1e-4);
}

TEST_F(PageViewTest, AskingForAPageGlidesThereOnlyForPagesThatExist) {
    UIExtensions_PageView& pages = Make(3, 2);
    pages.GoToPageBySmooting(2);
    EXPECT_EQ(reported, (std::vector<int>{2}));
    Step(8);
    EXPECT_GT(Position(), 0.5f);
    EXPECT_LT(Position(), 1);
    Step(8);
    EXPECT_NEAR(Position(), 1, 1e-4);
    pages.GoToPageBySmooting(2);  // already there: not reported again
    for (int page : {3, -1}) pages.GoToPageBySmooting(page);
    pages.GoToPage(5);
    EXPECT_EQ(reported, (std::vector<int>{2}));
    EXPECT_EQ(Messages(1), (std::vector<std::string>{"页码不存在", "页码不存在", "页码不存在"}));
    pages.GoToPage(0);
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(reported, (std::vector<int>{2, 0}));
}

TEST_F(PageViewTest, MissingOrEmptyContentIsReportedAndLeavesNoPages) {
    UIExtensions_PageView& pages = Make(0, 2);
    pages.content = nullptr;
    pages.InitCom();
    EXPECT_EQ(Messages(2), (std::vector<std::string>{"childCount == 0", "content == null"}));
    EXPECT_TRUE(pages.Boundaries().empty());
}

}  // namespace
