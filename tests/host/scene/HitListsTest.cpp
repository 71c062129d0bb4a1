// Hit tests and collider queries keep their answers as the tree changes under the scene's lists.
#include "host/scene/HitLists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/scene/ClipRect.h"
#include "host/scene/Collider2D.h"
#include "host/scene/GroupOpacity.h"
#include "host/widgets/EventSystem.h"
#include "host/widgets/ImageWidget.h"
#include "tests/support/HostFixture.h"

namespace host {
namespace {

// Back (a 300-unit "Boundary" box) holds Card (100, "UI"); Front (a 1000-unit clip and a group
// that blocks) holds Panel (200, "UI"), which holds Button (60, "UI"). Every one contains kAt.
struct Tree {
    // Plain pointers into the scene, good for one case only: the test destroys every root it built
    // before the next case starts.
    Node *back, *card, *front, *panel, *button;
};

// The boxes are centred on the origin, so the 60-unit Button reaches 30 and contains the point,
// while a clip shrunk to 10 units reaches only 5 and leaves it out.
constexpr Vec2 kAt{20, 20};

class HitListsTest : public testing_support::HostFixture {
  public:  // the cases' changes build on the fixture too
    // A null parent makes a root. Each box gets both an image, which hit tests look at, and a
    // collider, which the physics queries look at, so one change can move one answer and leave the
    // other alone.
    Node* Box(Node* parent, const char* name, float size, const char* layer) {
        Node* n = parent ? parent->CreateChild(name) : Scene().CreateRoot(name);
        n->SetSizeDelta({size, size});
        n->SetLayer(layer);
        n->AddComponent<ImageWidget>();
        n->AddComponent<Collider2D>();
        return n;
    }
    // The order of creation is the tree order the expected answers rely on: Back's subtree comes
    // before Front's. Front gets no image or collider, so it is never an answer itself and acts
    // only through its clip and its group.
    Tree Build() {
        Tree t;
        t.back = Box(nullptr, "Back", 300, "Boundary");
        t.card = Box(t.back, "Card", 100, "UI");
        t.front = Scene().CreateRoot("Front");
        t.front->SetSizeDelta({1000, 1000});
        t.front->AddComponent<ClipRect>();
        t.front->AddComponent<GroupOpacity>();
        t.panel = Box(t.front, "Panel", 200, "UI");
        t.button = Box(t.panel, "Button", 60, "UI");
        return t;
    }
    // Lets a case run a whole frame inside its change, so that a marked node is really gone when
    // the queries ask.
    void EndFrame() { Step(); }
    // The topmost image wins, which is the last one in tree order that takes the touch. Layers
    // play no part: the "Top" box on "Boundary" is hit as well.
    std::string Hit() {
        Node* n = Host().Events().HitTest(kAt);
        return n ? n->Path() : "none";
    }
    // The first "UI" collider in tree order at kAt.
    std::string Overlap() {
        // Back contains the point and comes first, but its "Boundary" layer keeps it out, so Card
        // is the usual answer. Clips and groups do not affect this query.
        Collider2D* c = Physics2D::OverlapPoint(Scene(), kAt, {"UI"});
        return c ? c->GetNode().Path() : "none";
    }
    // The nearest "UI" collider a ray from the left meets.
    std::string Ray() {
        // Starting at x = -400, the ray meets Panel's left edge at -100 before Card's at -50 and
        // Button's at -30, so Panel is nearest although Card comes first in the tree.
        const auto hit = Physics2D::Raycast(Scene(), {-400, kAt.y}, {1, 0}, 1000, {"UI"});
        return hit ? hit->collider->GetNode().Path() : "none";
    }
};

// Each case builds a fresh tree, asks, applies one change and asks again with no frame in between
// unless the change runs one. The three expected answers follow different orders: topmost, first
// in the tree, and nearest.
TEST_F(HitListsTest, AnswersFollowEveryChangeToTheTree) {
    struct Case {
        const char* change;
        std::function<void(HitListsTest&, Tree&)> apply;
        const char* hit;
        const char* overlap;
        const char* ray;
    };
    const char* kButton = "/Front/Panel/Button";
    const char* kPanel = "/Front/Panel";
    const char* kCard = "/Back/Card";
    const Case cases[] = {
        {"nothing", [](auto&, Tree&) {}, kButton, kCard, kPanel},
        {"Button deactivated", [](auto&, Tree& t) { t.button->SetActive(false); }, kPanel, kCard,
         kPanel},
        {"Front deactivated", [](auto&, Tree& t) { t.front->SetActive(false); }, kCard, kCard,
         kCard},
        {"Front deactivated and activated again",
         [](auto&, Tree& t) {
             // Both changes happen between two queries, so the lists must bring Front's subtree
             // back without a frame to settle in.
             t.front->SetActive(false);
             t.front->SetActive(true);
         },
         kButton, kCard, kPanel},
        {"Button's image disabled",
         [](auto&, Tree& t) { t.button->GetComponent<ImageWidget>()->SetEnabled(false); }, kPanel,
         kCard, kPanel},
        {"Button's image takes no touches",
         [](auto&, Tree& t) { t.button->GetComponent<ImageWidget>()->raycastTarget = false; },
         kPanel, kCard, kPanel},
        {"Card's collider disabled",
         [](auto&, Tree& t) { t.card->GetComponent<Collider2D>()->SetEnabled(false); }, kButton,
         kPanel, kPanel},
        {"Card's collider moved to another layer",
         [](auto&, Tree& t) { t.card->SetLayer("Boundary"); }, kButton, kPanel, kPanel},
        {"Button marked for destruction", [](auto&, Tree& t) { t.button->Destroy(); }, kPanel,
         kCard, kPanel},
        // Below a node marked for destruction nothing takes touches.
        {"Panel marked for destruction", [](auto&, Tree& t) { t.panel->Destroy(); }, kCard, kCard,
         kCard},
        // Colliders still answer until their own node is marked.
        {"Back deactivated and Panel marked for destruction",
         [](auto&, Tree& t) {
             // With Back off, Card is out for all three queries. Panel's mark stops touches for
             // Button too, yet Button's collider still answers because its own node is not marked.
             t.back->SetActive(false);
             t.panel->Destroy();
         },
         "none", kButton, kButton},
        {"Panel destroyed at the frame's end",
         [](HitListsTest& f, Tree& t) {
             // Unlike the case above, the frame's end removes Button along with Panel, so its
             // collider stops answering too.
             t.panel->Destroy();
             f.EndFrame();
         },
         kCard, kCard, kCard},
        {"Button's image destroyed",
         [](auto&, Tree& t) { t.button->GetComponent<ImageWidget>()->Destroy(); }, kPanel, kCard,
         kPanel},
        {"Card's collider destroyed",
         [](auto&, Tree& t) { t.card->GetComponent<Collider2D>()->Destroy(); }, kButton, kPanel,
         kPanel},
        {"Card moved under Panel, after Button", [](auto&, Tree& t) { t.card->SetParent(t.panel); },
         "/Front/Panel/Card", kPanel, kPanel},
        {"Back made the last root", [](auto&, Tree& t) { t.back->SetAsLastSibling(); }, kCard,
         kPanel, kPanel},
        {"a root added in front",
         [](HitListsTest& f, Tree&) { f.Box(nullptr, "Top", 50, "Boundary"); }, "/Top", kCard,
         kPanel},
        {"a collider added first in tree order",
         [](HitListsTest& f, Tree& t) { f.Box(t.back, "Early", 50, "UI")->SetSiblingIndex(0); },
         kButton, "/Back/Early", kPanel},
        {"Front's group lets touches through",
         [](auto&, Tree& t) { t.front->GetComponent<GroupOpacity>()->blocksRaycasts = false; },
         kCard, kCard, kPanel},
        {"Front's group disabled, then lets touches through",
         [](auto&, Tree& t) {
             // A disabled group has no say, so clearing its flag changes nothing. With the group
             // enabled, as two cases up, the touch falls through to Card.
             auto* group = t.front->GetComponent<GroupOpacity>();
             group->SetEnabled(false);
             group->blocksRaycasts = false;
         },
         kButton, kCard, kPanel},
        {"a group added to Panel that lets touches through",
         [](auto&, Tree& t) { t.panel->AddComponent<GroupOpacity>().blocksRaycasts = false; },
         kCard, kCard, kPanel},
        {"Front's clip shrinks away from the point",
         [](auto&, Tree& t) {
             // The point now lies outside the clip, so touches below Front are cut off and reach
             // Card. The ray still meets Panel, because colliders are not clipped.
             t.front->SetSizeDelta({10, 10});
         },
         kCard, kCard, kPanel},
        {"Front's clip disabled, then shrinks",
         [](auto&, Tree& t) {
             // A disabled clip no longer cuts, so the shrunken size does not matter and Button
             // keeps the touch.
             t.front->GetComponent<ClipRect>()->SetEnabled(false);
             t.front->SetSizeDelta({10, 10});
         },
         kButton, kCard, kPanel},
        {"Front's clip destroyed, then shrinks",
         [](auto&, Tree& t) {
             // The clip is only marked here, as no frame ends before the query, but it must
             // already have stopped cutting.
             t.front->GetComponent<ClipRect>()->Destroy();
             t.front->SetSizeDelta({10, 10});
         },
         kButton, kCard, kPanel},
        {"Panel moved out of Front, whose clip shrinks",
         [](auto&, Tree& t) {
             // Panel leaves Front's clip behind and lands after Card under Back. That puts Button
             // on top for touches, while Card stays first in tree order.
             t.panel->SetParent(t.back);
             t.front->SetSizeDelta({10, 10});
         },
         "/Back/Panel/Button", kCard, "/Back/Panel"},
    };
    // Counts the roots that were there before the cases, so the cleanup below leaves them alone.
    const std::size_t hostRoots = Scene().RootCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Tree t = Build();
        // Asked once before the change, so that the scene's lists are there to go stale.
        EXPECT_EQ(Hit(), kButton);
        EXPECT_EQ(Overlap(), kCard);
        c.apply(*this, t);
        EXPECT_EQ(Hit(), c.hit);
        EXPECT_EQ(Overlap(), c.overlap);
        // The ray is not asked before the change; only the "nothing" case checks its answer for
        // the untouched tree.
        EXPECT_EQ(Ray(), c.ray);
        // Counts down, so the indexes still to visit stay right even if a root were to leave the
        // list. The frame stepped afterwards removes the marked roots before the next Build.
        for (std::size_t i = Scene().RootCount(); i-- > hostRoots;) Scene().RootAt(i)->Destroy();
        Step();
    }
}

}  // namespace
}  // namespace host
