/*
 * Feeds pointer events into a host one frame at a time and checks which nodes hear them and what
 * the widgets do in response. Points are written in canvas units, with the origin in the middle
 * and y upwards, and are turned into screen pixels on the way in, so the real mapping is used
 * throughout. Tests either ask for the node at a point directly, or send presses, moves and
 * releases and then read a log filled by handlers and listeners. Frames matter, since several
 * events can share one and some effects are checked after a frame without any.
 */
#include "host/widgets/EventSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/scene/ClipRect.h"
#include "host/scene/GroupOpacity.h"
#include "host/widgets/ButtonWidget.h"
#include "host/widgets/HorizontalScrollView.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "host/widgets/ToggleWidget.h"
#include "host/widgets/VerticalScrollView.h"
#include "tests/support/HostFixture.h"

namespace host {
namespace {

using Strings = std::vector<std::string>;
using Kind = PointerEvent::Kind;

// Notes every pointer event it hears as "name.event", and keeps the data of the last of each.
class Probe : public Component, public PointerHandler {
  public:
    // The log belongs to the test and is shared by its probes, so one list shows the order of
    // events across different nodes.
    Probe(Strings* log, std::string name) : log_(log), name_(std::move(name)) {}
    // Looking up an event that was never heard adds an entry with default data, so it does not
    // show that the event was missing; the log does.
    std::map<std::string, PointerData> heard;

    void OnPointerDown(const PointerData& d) override { Note("down", d); }
    void OnPointerUp(const PointerData& d) override { Note("up", d); }
    void OnPointerClick(const PointerData& d) override { Note("click", d); }
    void OnPointerEnter(const PointerData& d) override { Note("enter", d); }
    void OnPointerExit(const PointerData& d) override { Note("exit", d); }
    void OnBeginDrag(const PointerData& d) override { Note("beginDrag", d); }
    void OnDrag(const PointerData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerData& d) override { Note("endDrag", d); }

  private:
    void Note(const std::string& what, const PointerData& d) {
        log_->push_back(name_ + "." + what);
        heard[what] = d;
    }
    Strings* log_;
    std::string name_;
};

// The id comes last with a default, so single-finger events can be written as just a kind and a
// point.
struct Ev {
    Kind kind;
    Vec2 world;
    int id = 0;
};

class EventSystemTest : public testing_support::HostFixture {
  protected:
    Strings log;  // outlives the host, whose teardown still reaches the probes

    // A node that takes touches over its rectangle.
    Node* Target(Node* parent, const char* name, Vec2 size, Vec2 at = {}) {
        // Without a parent the node becomes a new root, in front of the roots made before it. The
        // order of calls in a test therefore decides what covers what.
        Node* n = parent ? parent->CreateChild(name) : Scene().CreateRoot(name);
        n->SetSizeDelta(size);
        n->SetAnchoredPosition(at);
        // The image is what makes the node touchable; a plain node is passed over, and so is an
        // image whose raycastTarget is false.
        n->AddComponent<ImageWidget>();
        return n;
    }
    Probe& ProbeOn(Node* n) { return n->AddComponent<Probe>(&log, n->Name()); }
    // One frame carrying `events`.
    void Send(const std::vector<Ev>& events) {
        // Events are handled in the order given, all within one frame. An empty list is useful
        // too: it runs a frame without input, so that widgets can catch up with a changed setting.
        FrameInput in;
        in.deltaTime = 1.0f / 64;
        for (const Ev& e : events)
            in.pointers.push_back({e.kind, e.id, Host().CanvasToScreen(e.world)});
        StepInput(in);
    }
    void Tap(Vec2 world) { Send({{Kind::Down, world}, {Kind::Up, world}}); }
    std::string HitPath(Vec2 world) {
        // Asks for the node at a point without sending an event, so handlers hear nothing and no
        // press begins.
        Node* n = Host().Events().HitTest(world);
        return n ? n->Path() : "none";
    }
};

// The panel covers -100 to 100 both ways. A spans x from -80 to -40 and B from -70 to -30, so -75
// lies in A alone and -65 in both. The diamond's corners reach about 28.3 from its centre (0,
// -60): the point (0, -35) is 25 above the centre and hits, though an unturned square would end at
// 20. At (15, -45) the two offsets add up to 30, just outside the turned edge.
TEST_F(EventSystemTest, HitTestingPicksTheFrontMostTarget) {
    Node* panel = Target(Scene().CreateRoot("Back"), "Panel", {200, 200});
    Target(panel, "A", {40, 40}, {-60, 0});
    Target(panel, "B", {40, 40}, {-50, 0});
    Target(panel, "Ghost", {40, 40}, {-60, -60})->GetComponent<ImageWidget>()->raycastTarget =
        false;
    Target(panel, "Hidden", {40, 40}, {60, -60})->SetActive(false);
    Node* label = panel->CreateChild("Label");  // texts take no touches unless asked
    label->SetAnchoredPosition({60, 0});
    label->AddComponent<TextWidget>().SetText("Label");
    Target(panel, "Diamond", {40, 40}, {0, -60})->SetRotation(45);
    Target(Scene().CreateRoot("Front"), "Small", {50, 50}, {50, 50});
    // The last root, with a target over the whole canvas, so it would take every touch in the
    // table. It does not while its group lets touches through.
    Node* overlay = Scene().CreateRoot("Overlay");
    auto& group = overlay->AddComponent<GroupOpacity>();
    group.blocksRaycasts = false;
    Target(overlay, "Cover", {576, 1024});

    struct Case {
        Vec2 at;
        const char* hit;
    };
    const Case cases[] = {
        {{-75, 0}, "/Back/Panel/A"},
        {{-65, 0}, "/Back/Panel/B"},  // over A: the later sibling is in front
        {{-60, -60}, "/Back/Panel"},  // the ghost takes no touches
        {{60, -60}, "/Back/Panel"},   // the hidden one neither
        {{60, 0}, "/Back/Panel"},
        {{0, -35}, "/Back/Panel/Diamond"},
        {{15, -45}, "/Back/Panel"},  // inside the turned square's bounds, outside the square
        {{50, 50}, "/Front/Small"},  // a later root is in front of everything in earlier ones
        {{200, 200}, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitPath(c.at), c.hit) << c.at.x << ", " << c.at.y;
    }
    // The same point gave "none" in the table; changing the flag is enough, with nothing rebuilt.
    group.blocksRaycasts = true;
    EXPECT_EQ(HitPath({200, 200}), "/Overlay/Cover");
}

// Targets nested at several depths under turned, scaled, stretched and off-centre parents,
// siblings' subtrees one after another and a clipped row: each point hits the front-most target
// that contains it by its own map to the canvas (Node::LocalToWorld), however the hit test
// shares the work of placing targets that have ancestors in common.
TEST_F(EventSystemTest, NestedTargetsAreHitWhereTheirOwnTransformsPutThem) {
    Node* board = Scene().CreateRoot("Board");
    board->SetSizeDelta({420, 360});
    board->SetRotation(12);
    board->SetScale({1.2f, 0.9f});
    board->SetAnchoredPosition({15, -20});
    Node* left = board->CreateChild("Left");
    left->SetAnchors({0, 0}, {0.5f, 1});  // stretched over the board's left half
    left->SetPivot({0, 0.5f});
    left->SetSizeDelta({-10, -40});
    Node* right = board->CreateChild("Right");
    right->SetAnchors({0.5f, 0.5f}, {1, 1});
    right->SetRotation(-30);
    Node* inner = right->CreateChild("Inner");
    inner->SetSizeDelta({120, 90});
    inner->SetScale({0.7f, 1.4f});
    inner->SetAnchoredPosition({10, 30});
    Node* clipped = board->CreateChild("Clipped");
    clipped->SetSizeDelta({160, 60});
    clipped->SetAnchoredPosition({0, -150});
    clipped->AddComponent<ClipRect>();
    // The expected result below relies on this order to know which target is in front, so a new
    // target must be added at the place it has in the tree.
    std::vector<Node*> targets;  // in tree order
    const auto add = [&](Node* parent, const char* name, Vec2 size, Vec2 at, float turn) {
        Node* n = Target(parent, name, size, at);
        n->SetRotation(turn);
        targets.push_back(n);
    };
    add(left, "L0", {60, 40}, {30, 50}, 0);
    add(left, "L1", {80, 30}, {50, -20}, 20);
    add(inner, "I0", {50, 30}, {0, 0}, 0);
    add(inner, "I1", {30, 60}, {20, -10}, -15);
    add(right, "R0", {70, 70}, {-20, 0}, 45);  // after Inner, so in front of it
    add(right, "R1", {40, 40}, {40, 40}, 0);
    // The clip is 160 wide, from -80 to 80 in its own units, and this target runs from -80 to 140,
    // leaving 60 units that must not be hit.
    add(clipped, "C0", {220, 40}, {30, 0}, 0);  // reaches past its clip on the right
    Node* tray = Scene().CreateRoot("Tray");
    tray->SetAnchoredPosition({-40, 120});
    tray->SetScale({1.5f, 1.5f});
    add(tray, "T0", {50, 50}, {0, 0}, 30);

    // A slow but simple second way to find the answer: go through the targets from front to back,
    // carry the point into each one's own space and test it against the plain rectangle there. No
    // work is shared between targets, so a mistake in shared placing shows up as a difference.
    const auto expected = [&](Vec2 world) -> std::string {
        const Rect clip = clipped->WorldRect();
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            const Node& n = **it;
            if (n.Parent() == clipped && !clip.Contains(world)) continue;
            if (n.LocalRect().Contains(n.LocalToWorld().Inverse().Apply(world))) return n.Path();
        }
        return "none";
    };
    std::set<std::string> hit;
    // Steps of 7 give 86 values each way, about 7400 points. The assertion in the loop stops at
    // the first mismatch instead of printing thousands.
    for (float y = -300; y <= 300; y += 7) {
        for (float x = -300; x <= 300; x += 7) {
            const std::string want = expected({x, y});
            hit.insert(want);
            ASSERT_EQ(HitPath({x, y}), want) << x << ", " << y;
        }
    }
    // Guards against an empty success: if a target were never reached, its transform would not
    // have been tested. With eight targets, nine different answers are expected.
    EXPECT_EQ(hit.size(), targets.size() + 1);  // every target somewhere, and none
}

// OK covers y from -25 to 25 and Other from 25 to 75. Going from 20 to 28 crosses the border with
// a move of 8, too short for a drag, so it is the change of button that prevents the click. The
// moves to 30 and 40 stay inside OK, which ends at x 50, so there it is the drag that prevents it.
// Passing over another button must not click that one either, hence the two counters.
TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameButtonWithoutADrag) {
    int ok = 0, other = 0;
    Target(nullptr, "OK", {100, 50})->AddComponent<ButtonWidget>().AddClickListener([&] { ++ok; });
    // Just above OK, so that moving from one to the other can stay below the drag threshold.
    Target(nullptr, "Other", {100, 50}, {0, 50})
        ->AddComponent<ButtonWidget>()
        .AddClickListener([&] { ++other; });

    struct Case {
        const char* name;
        std::vector<std::vector<Ev>> frames;
        int ok, other;
    };
    const Case cases[] = {
        {"tap over two frames", {{{Kind::Down, {0, 0}}}, {{Kind::Up, {0, 0}}}}, 1, 0},
        {"tap in one frame", {{{Kind::Down, {0, 0}}, {Kind::Up, {0, 0}}}}, 1, 0},
        {"a wobble below the drag threshold",
         {{{Kind::Down, {0, 0}}}, {{Kind::Move, {6, 0}}}, {{Kind::Up, {6, 0}}}},
         1,
         0},
        {"up on another button", {{{Kind::Down, {0, 20}}}, {{Kind::Up, {0, 28}}}}, 0, 0},
        {"dragged away and back",
         {{{Kind::Down, {0, 0}}},
          {{Kind::Move, {30, 0}}},
          {{Kind::Move, {0, 0}}},
          {{Kind::Up, {0, 0}}}},
         0,
         0},
        {"a drag reported only by the up", {{{Kind::Down, {0, 0}}}, {{Kind::Up, {40, 0}}}}, 0, 0},
        {"down beside it", {{{Kind::Down, {55, 0}}}, {{Kind::Up, {48, 0}}}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listeners hold these by reference and stay registered for all cases, so the counts
        // have to start again each time.
        ok = other = 0;
        for (const auto& frame : c.frames) Send(frame);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(other, c.other);
        // A press left over from one case would change how the next one begins.
        EXPECT_FALSE(Host().Events().IsPointerDown(0));
    }
}

TEST_F(EventSystemTest, ClickListenersRunInOrderAndAreRemovedByEquality) {
    struct Counter {
        Strings* log;
        std::string name;
        void Hit() { log->push_back(name); }
    };
    Counter first{&log, "first"}, second{&log, "second"};
    auto& button = Target(nullptr, "OK", {100, 50})->AddComponent<ButtonWidget>();
    button.AddClickListener(Callback<>::Bind(&first, &Counter::Hit));
    button.AddClickListener(Callback<>::Bind(&second, &Counter::Hit));
    // The same callback may be added twice and then runs twice.
    button.AddClickListener(Callback<>::Bind(&first, &Counter::Hit));
    Tap({0, 0});
    EXPECT_EQ(log, (Strings{"first", "second", "first"}));

    log.clear();
    // Equality is by object and method, so the original callback need not be kept. One call
    // removes one entry, the earliest: first, second, first becomes second, first.
    button.RemoveClickListener(Callback<>::Bind(&first, &Counter::Hit));  // a fresh, equal one
    Tap({0, 0});
    EXPECT_EQ(log, (Strings{"second", "first"}));

    log.clear();
    button.interactable = false;
    Tap({0, 0});
    // Calling Click in code is refused just like a tap when the button is not interactable.
    button.Click();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, ButtonTintsItsGraphicWhilePressedOverIt) {
    Node* n = Target(nullptr, "OK", {100, 50});
    auto& button = n->AddComponent<ButtonWidget>();
    const ImageWidget& graphic = *n->GetComponent<ImageWidget>();
    Send({{Kind::Down, {0, 0}}});
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(graphic.Tint(), button.pressedColor);
    // The button reaches 25 above the middle, so 200 is well outside. The press is kept until the
    // finger lifts, but the tint follows whether the finger is over the button.
    Send({{Kind::Move, {0, 200}}});  // slid off: still pressed, no longer over it
    EXPECT_EQ(graphic.Tint(), button.normalColor);
    Send({{Kind::Up, {0, 200}}});
    EXPECT_FALSE(button.IsPressed());
    button.interactable = false;
    // The flag is a plain field that is set without a call, so the tint is checked after a frame
    // has passed.
    Send({});
    EXPECT_EQ(graphic.Tint(), button.disabledColor);
}

// A covers x from -125 to -75 and B from 75 to 125. The first move, of 5, stays on A and below the
// drag threshold, so it adds nothing to the log. The jump to 100 leaves A, enters B and starts a
// drag, but the drag belongs to A, where the press began. B hears no drag or release, and no click
// follows. B.exit comes last because a lifted finger is no longer over anything.
TEST_F(EventSystemTest, EnterExitFollowThePointerAndDragsGoToThePressingHandler) {
    Node* a = Target(nullptr, "A", {50, 50}, {-100, 0});
    Probe& pa = ProbeOn(a);
    ProbeOn(Target(nullptr, "B", {50, 50}, {100, 0}));
    Send({{Kind::Down, {-100, 0}}});
    Send({{Kind::Move, {-95, 0}}});
    EXPECT_EQ(log, (Strings{"A.enter", "A.down"}));
    Send({{Kind::Move, {100, 0}}});
    Send({{Kind::Move, {110, 0}}});
    Send({{Kind::Up, {110, 0}}});
    EXPECT_EQ(log, (Strings{"A.enter", "A.down", "A.exit", "B.enter", "A.beginDrag", "A.drag",
                            "A.drag", "A.up", "A.endDrag", "B.exit"}));

    // The later lookups in this map may add entries, which leaves the reference valid, as std::map
    // does not move its elements.
    const PointerData& begin = pa.heard["beginDrag"];
    EXPECT_EQ(begin.pressWorld, Vec2(-100, 0));
    EXPECT_EQ(begin.world, Vec2(100, 0));
    // Counted from the previous position, -95, not from the press at -100, which would give 200.
    // The next move, from 100 to 110, gives 10 in the same way.
    EXPECT_EQ(begin.delta, Vec2(195, 0));
    EXPECT_EQ(begin.pressed, a);
    EXPECT_EQ(pa.heard["drag"].delta, Vec2(10, 0));
    EXPECT_EQ(pa.heard["up"].world, Vec2(110, 0));
}

TEST_F(EventSystemTest, DragsStartingOnAButtonScrollTheListBehindIt) {
    Node* view = Target(nullptr, "View", {200, 100});
    auto& scroll = view->AddComponent<HorizontalScrollView>();
    Node* strip = view->CreateChild("Strip");
    // Anchor and pivot on the left edge put the strip's start at the view's left side, -100. It is
    // 600 wide in a view of 200, so it can scroll by 400.
    strip->SetAnchors({0, 0.5f}, {0, 0.5f});
    strip->SetPivot({0, 0.5f});
    strip->SetSizeDelta({600, 100});
    scroll.content = strip;
    int clicks = 0;
    // Placed from the strip's middle, which is at 200, so -250 puts the button at -50 on the
    // canvas, where the taps and the drag begin.
    Target(strip, "Level", {60, 60}, {-250, 0})->AddComponent<ButtonWidget>().AddClickListener([&] {
        ++clicks;
    });
    std::vector<PointerData> begins, ends;
    scroll.AddBeginDragListener([&](const PointerData& d) { begins.push_back(d); });
    scroll.AddEndDragListener([&](const PointerData& d) { ends.push_back(d); });

    Tap({-50, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 0);

    Send({{Kind::Down, {-50, 0}}});
    Send({{Kind::Move, {-80, 0}}});
    EXPECT_TRUE(scroll.IsDragging());
    // The strip has followed the full 30 units, from -100 to -130; the distance needed to
    // recognise the drag is not lost.
    EXPECT_FLOAT_EQ(strip->WorldRect().min.x, -130);
    Send({{Kind::Move, {-130, 0}}});
    Send({{Kind::Up, {-130, 0}}});
    // Still the one click from the tap: the press began on the button, but the drag went to the
    // view and cancelled the click.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(scroll.IsDragging());
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 80.0f / 400);
    ASSERT_EQ(begins.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(begins[0].pressWorld, Vec2(-50, 0));
    EXPECT_EQ(ends[0].world, Vec2(-130, 0));

    // The strip starts this drag at -180, and moving by 250 would take it to 70, leaving a gap on
    // the left, so it stops at -100. All three events share one frame, and the drag still works.
    Send({{Kind::Down, {0, 0}}, {Kind::Move, {250, 0}}, {Kind::Up, {250, 0}}});
    EXPECT_FLOAT_EQ(strip->WorldRect().min.x, -100);  // held at the left end
    scroll.SetNormalizedPosition(1);
    EXPECT_FLOAT_EQ(strip->WorldRect().max.x, 100);
}

TEST_F(EventSystemTest, AVerticalViewScrollsItsColumnAndWhatItsViewportClipsCannotBeTouched) {
    Node* view = Target(nullptr, "View", {200, 100});
    auto& scroll = view->AddComponent<VerticalScrollView>();
    Node* viewport = view->CreateChild("Viewport");
    // Stretched with no extra size, so the viewport and its clip match the view, with y from -50
    // to 50.
    viewport->SetAnchors({0, 0}, {1, 1});
    viewport->SetSizeDelta({0, 0});
    viewport->AddComponent<ClipRect>();
    Node* column = viewport->CreateChild("Column");
    // Stretched in width and hung from the top edge, the column runs from 50 down to -350. That is
    // 300 more than the view shows, the full range of the scroll.
    column->SetAnchors({0, 1}, {1, 1});
    column->SetPivot({0.5f, 1});
    column->SetSizeDelta({0, 400});
    scroll.content = column;
    int clicks = 0;
    Target(column, "Far", {60, 40}, {0, -150})->AddComponent<ButtonWidget>().AddClickListener([&] {
        ++clicks;
    });  // 300 below the view's middle, clipped away

    // The button does lie at this point, so "none" comes from the clip. A hit test that ignored it
    // would find Far.
    EXPECT_EQ(HitPath({0, -300}), "none");
    Tap({0, -300});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 0);

    // Finger up: the column follows it up, bringing its lower part into view.
    Send({{Kind::Down, {0, 0}}});
    Send({{Kind::Move, {0, 30}}});
    EXPECT_TRUE(scroll.IsDragging());
    Send({{Kind::Move, {0, 280}}});
    Send({{Kind::Up, {0, 280}}});
    EXPECT_FLOAT_EQ(column->WorldRect().max.y, 330);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 280.0f / 300);
    // Scrolling by 280 has brought the button from -300 to -20, inside the clip, so the same
    // button can now be tapped.
    Tap({0, -20});
    EXPECT_EQ(clicks, 1);

    // Of the 300 units 20 are left, so a drag of 200 is cut short where the bottom edges meet.
    Send({{Kind::Down, {0, 0}}, {Kind::Move, {0, 200}}, {Kind::Up, {0, 200}}});
    EXPECT_FLOAT_EQ(column->WorldRect().min.y, -50);  // held with its bottom at the view's
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 1);
    scroll.SetNormalizedPosition(0);
    EXPECT_FLOAT_EQ(column->WorldRect().max.y, 50);
}

TEST_F(EventSystemTest, ToggleFlipsOnEachClickAndShowsItsCheckmark) {
    Node* n = Target(nullptr, "Sound", {80, 80});
    auto& toggle = n->AddComponent<ToggleWidget>();
    // The child has no image, so it takes no touches and the taps still reach the toggle below it.
    toggle.checkmark = n->CreateChild("Check");
    std::vector<bool> heard;
    toggle.AddValueChangedListener([&](bool on) { heard.push_back(on); });
    Tap({0, 0});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.checkmark->ActiveSelf());
    Tap({0, 0});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(toggle.checkmark->ActiveSelf());
    // The second argument keeps listeners from being told. The checkmark changes all the same, and
    // the list below holds just the two taps.
    toggle.SetIsOn(true, false);
    EXPECT_TRUE(toggle.checkmark->ActiveSelf());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(EventSystemTest, ScreenPixelsMapToCanvasUnits) {
    Host().SetScreenSize(1152, 2048);  // two pixels a unit
    Probe& probe = ProbeOn(Target(nullptr, "P", {20, 20}, {50, 25}));
    // The screen's middle is (576, 1024) and its y runs downwards, so the canvas point (50, 25) is
    // 100 pixels to the right and 50 up, which is subtracted.
    const Vec2 screen{576 + 100, 1024 - 50};
    EXPECT_EQ(Host().Events().ScreenToWorld(screen), Vec2(50, 25));
    // Built by hand instead of through Send, which would convert the point itself and so hide a
    // mistake in the mapping. The id 3 checks that a pointer's number is passed on unchanged.
    FrameInput in;
    in.pointers.push_back({Kind::Down, 3, screen});
    StepInput(in);
    EXPECT_EQ(probe.heard["down"].world, Vec2(50, 25));
    EXPECT_EQ(probe.heard["down"].screen, screen);
    EXPECT_EQ(probe.heard["down"].pointerId, 3);
}

TEST_F(EventSystemTest, ExtraFingersAreIgnoredWhileMultiTouchIsOff) {
    ProbeOn(Target(nullptr, "A", {50, 50}, {-100, 0}));
    ProbeOn(Target(nullptr, "B", {50, 50}, {100, 0}));
    Host().SetMultiTouchEnabled(false);
    Send({{Kind::Down, {-100, 0}, 0}, {Kind::Down, {100, 0}, 1}});
    // The ignored finger lifts first, and neither B nor the press on A may notice. A still gets
    // its click when its own finger lifts.
    Send({{Kind::Up, {100, 0}, 1}, {Kind::Up, {-100, 0}, 0}});
    EXPECT_EQ(log, (Strings{"A.enter", "A.down", "A.up", "A.click", "A.exit"}));
    log.clear();
    Host().SetMultiTouchEnabled(true);
    // The same two presses now reach both targets, so it was the setting that held the second one
    // back.
    Send({{Kind::Down, {-100, 0}, 0}, {Kind::Down, {100, 0}, 1}});
    EXPECT_EQ(log, (Strings{"A.enter", "A.down", "B.enter", "B.down"}));
}

TEST_F(EventSystemTest, AHandlerDestroyedMidPressHearsNothingMore) {
    Node* a = Target(nullptr, "A", {50, 50});
    ProbeOn(a);
    Send({{Kind::Down, {0, 0}}});
    // Called while the finger is down, when the event system has A as the handler of this press.
    // The two frames that follow cover both stages: the node marked but still there, and the node
    // gone.
    a->Destroy();
    Send({{Kind::Move, {40, 0}}});  // marked: already out of reach; gone at this frame's end
    // Both moves end outside A, whose half width is 25, and are long enough for a drag, so a live
    // handler would have heard an exit and a drag. The release must still end the press although
    // nobody is left to hear it.
    Send({{Kind::Move, {60, 0}}, {Kind::Up, {60, 0}}});
    EXPECT_EQ(log, (Strings{"A.enter", "A.down"}));
    EXPECT_FALSE(Host().Events().IsPointerDown(0));
}

}  // namespace
}  // namespace host
