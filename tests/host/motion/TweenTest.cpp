/*
 * Drives the tween engine frame by frame through the host fixture and checks where a property
 * stands, which handles still run and which callbacks have fired. A test makes a tween, steps the
 * host by exact quarter seconds and compares with values worked out by hand. Tweens do not move
 * when they are made, only in a later tween phase, so options set through the handle and changes
 * to the node before that still count. The tests also cover the ways a tween can end: by
 * finishing, by a kill with or without completion, and by the loss of its node, its component or
 * the whole engine.
 */
#include "host/motion/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/scene/AlphaTarget.h"
#include "tests/support/HostFixture.h"

namespace host {
namespace {

// A quarter is exact in binary, so several steps add up to whole seconds without rounding and a
// tween of one second ends on the fourth step, not one later.
constexpr float kQuarter = 0.25f;

// AlphaTarget comes first, so the component's own address differs from its Component part.
class Fader : public AlphaTarget, public Component {
  public:
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    float alpha = 1;
};

// Has no AlphaTarget part, so an alpha tween has nothing to drive here; AlphaTweens uses it for
// the refused case.
class Plain : public Component {};

// Runs a function in its node's OnFrame, i.e. inside a frame before the tween phase.
class FrameHook : public Component {
  public:
    std::function<void()> onFrame;

  protected:
    void OnFrame() override {
        if (onFrame) onFrame();
    }
};

class TweenTest : public testing_support::HostFixture {
  protected:
    TweenEngine& Tweens() { return Host().Tweens(); }
    Node* MakeNode(const char* name = "N") { return Scene().CreateRoot(name); }
    // A linear tween of the anchored x to `end` over `duration`.
    TweenHandle MoveX(Node& node, float end, float duration) {
        // Linear replaces the default out-quad, so expected values are plain fractions of the way:
        // 64 over one second moves 16 in a quarter.
        return Tweens()
            .Animate(node, NodeProperty::AnchoredPosition, Axis::X, end, duration)
            .WithEase(EaseKind::Linear);
    }
};

TEST_F(TweenTest, ValuesAtChosenInstants) {
    struct Case {
        std::optional<EaseKind> ease;  // none: the default
        float expected[4];             // after each quarter second
    };
    // Out-quad covers 1 - (1 - t)^2 of the way: at a quarter that is 0.4375, so 28 of 64, then 48,
    // 60 and 64. The row without an ease expects the same numbers, which pins out-quad as the
    // default.
    const Case cases[] = {
        {EaseKind::Linear, {16, 32, 48, 64}},
        {EaseKind::OutQuad, {28, 48, 60, 64}},
        {std::nullopt, {28, 48, 60, 64}},
    };
    for (const Case& c : cases) {
        Node* node = MakeNode();
        auto tween = Tweens().Animate(*node, NodeProperty::AnchoredPosition, Axis::X, 64, 1);
        if (c.ease) tween.WithEase(*c.ease);
        for (int i = 0; i < 4; ++i) {
            Step(1, kQuarter);
            EXPECT_FLOAT_EQ(node->AnchoredPosition().x, c.expected[i]) << "quarter " << i + 1;
            // The tween is over within the step that reaches its end value, so the handle already
            // says so after the fourth quarter.
            EXPECT_EQ(tween.IsRunning(), i < 3);
        }
    }
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    Node* node = MakeNode();
    auto& hook = node->AddComponent<FrameHook>();
    uint32_t madeIn = 0, doneIn = 0;
    // The hook runs before the tween phase of the same frame, so a tween made here could be moved
    // at once if the engine did not hold it back. A nonzero madeIn doubles as the sign that the
    // tween exists, which keeps later frames from making more.
    hook.onFrame = [&] {
        if (madeIn != 0) return;
        madeIn = Host().GetClock().FrameCount();
        MoveX(*node, 1, 0.1f).WhenDone([&] { doneIn = Host().GetClock().FrameCount(); });
    };
    Step(1);
    EXPECT_EQ(node->AnchoredPosition().x, 0) << "moved in the frame it was made in";
    // Ten more frames leave room for the seven that the tween needs: 6.4 frames round up, because
    // the end is only noticed in the frame that passes it.
    Step(10);
    // 0.1 s is 6.4 frames of 1/64 s, counted from the frame after.
    EXPECT_EQ(doneIn, madeIn + 7);
}

TEST_F(TweenTest, DelayComesFirstAndTheStartIsReadWhenMoving) {
    Node* node = MakeNode();
    // The half second of waiting uses up two steps, so movement begins at 20 and covers 80 in the
    // next two: 60 halfway, then 100.
    MoveX(*node, 100, 0.5f).WithDelay(0.5f);
    Step(1, kQuarter);
    EXPECT_EQ(node->AnchoredPosition().x, 0);
    node->SetAnchoredPosition({20, 0});  // still waiting: this becomes the start
    Step(1, kQuarter);
    EXPECT_EQ(node->AnchoredPosition().x, 20);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(node->AnchoredPosition().x, 60);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(node->AnchoredPosition().x, 100);
}

TEST_F(TweenTest, Loops) {
    struct Case {
        int loops;
        LoopKind kind;
        int quarters;
        float expected;
        bool running;
    };
    // 0 -> 64 linearly over one second.
    const Case cases[] = {
        {2, LoopKind::Restart, 5, 16, true}, {2, LoopKind::Restart, 8, 64, false},
        {2, LoopKind::Yoyo, 5, 48, true},    {2, LoopKind::Yoyo, 8, 0, false},
        {3, LoopKind::Yoyo, 12, 64, false},  {-1, LoopKind::Restart, 45, 16, true},
        {-1, LoopKind::Yoyo, 41, 16, true},  {-1, LoopKind::Yoyo, 45, 48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << " loops, kind " << static_cast<int>(c.kind)
                                        << ", " << c.quarters << " quarters");
        Node* node = MakeNode();
        int done = 0;
        auto tween = MoveX(*node, 64, 1).WithLoops(c.loops, c.kind).WhenDone([&] { ++done; });
        Step(c.quarters, kQuarter);
        EXPECT_FLOAT_EQ(node->AnchoredPosition().x, c.expected);
        EXPECT_EQ(tween.IsRunning(), c.running);
        // The callback belongs to the whole tween, not to a single run, so two or three loops
        // still count one completion and an endless tween counts none.
        EXPECT_EQ(done, c.running ? 0 : 1);
        // Ends the cases that still run, because their callback refers to this pass's own counter
        // and must not outlive it.
        tween.Kill();
    }
}

TEST_F(TweenTest, EndlessTweenKilledWithCompleteLandsOnItsEndWithoutCallback) {
    Node* node = MakeNode();
    bool done = false;
    auto tween = MoveX(*node, 64, 1).WithLoops(-1, LoopKind::Yoyo).WhenDone([&] { done = true; });
    Step(5, kQuarter);
    // After five quarters the tween stands at 48 on its way back. An endless tween has no last run
    // to finish, so completing it places the end value of the forward run and leaves the callback
    // out.
    tween.Kill(true);
    EXPECT_EQ(node->AnchoredPosition().x, 64);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, KillWithCompleteBeforeMovingLandsWhereTheTweenWouldHaveEnded) {
    Node* node = MakeNode();
    node->SetAnchoredPosition({30, -12});
    bool done = false;
    // Two yoyo runs end where they began.
    MoveX(*node, 64, 1).WithDelay(1).WithLoops(2, LoopKind::Yoyo).WhenDone([&] { done = true; });
    // The shake shares the node with the waiting move, so the kill below counts two. No frame has
    // passed, so completing has to settle both on the untouched position, including the y of -12.
    Tweens().ShakePosition(*node, 0.2f, 8, 40, 90);
    EXPECT_EQ(Tweens().KillByTarget(node, true), 2);
    EXPECT_EQ(node->AnchoredPosition(), Vec2(30, -12));
    // Unlike the endless case, this tween has a finite number of loops, so a completing kill does
    // run its callback.
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, CompletionsInOneStepRunInCreationOrderAfterTheirFinalValue) {
    Node* a = MakeNode("A");
    Node* b = MakeNode("B");
    std::vector<std::string> calls;
    // The longer one is made first: order must not follow durations.
    MoveX(*a, 10, 0.25f).WhenDone([&] {
        calls.push_back("a@" + std::to_string(static_cast<int>(a->AnchoredPosition().x)));
    });
    MoveX(*b, 20, 0.2f).WhenDone([&] {
        calls.push_back("b@" + std::to_string(static_cast<int>(b->AnchoredPosition().x)));
    });
    // One step of a quarter second takes both tweens past their ends. The positions recorded in
    // the calls show that the final value is written before the callback runs.
    Step(1, kQuarter);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@10", "b@20"}));
}

TEST_F(TweenTest, TweenChainedInACompletionStartsWhereThePreviousEnded) {
    Node* node = MakeNode();
    // The new tween is made inside the tween phase and must wait for the next step, so x still
    // reads 64 after the first one. It then starts from that 64 and passes 96 halfway to 128.
    MoveX(*node, 64, kQuarter).WhenDone([&] { MoveX(*node, 128, 0.5f); });
    Step(1, kQuarter);
    EXPECT_EQ(node->AnchoredPosition().x, 64);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(node->AnchoredPosition().x, 96);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(node->AnchoredPosition().x, 128);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensDuringTheWalk) {
    Node* node = MakeNode();
    std::vector<std::string> calls;
    // Declared ahead of the tweens because the first callback reaches all three by reference, and
    // it runs only once the handles have been assigned.
    TweenHandle first, second, made;
    first = MoveX(*node, 1, kQuarter).WhenDone([&] {
        calls.push_back("first");
        // The second tween is due in this same step but comes later in the walk, so it must be
        // skipped: neither its callback nor its final size may appear. The third must still get
        // its turn.
        second.Kill();
        first.Kill(true);  // already over: must not run again
        made = Tweens().Animate(*node, NodeProperty::Scale, Axis::Both, 3, kQuarter);
    });
    second = Tweens().Animate(*node, NodeProperty::Size, {7, 7}, kQuarter).WhenDone([&] {
        calls.push_back("second");
    });
    Tweens().Animate(*node, NodeProperty::LocalPosition, Axis::Y, 5, kQuarter).WhenDone([&] {
        calls.push_back("third");
    });
    Step(1, kQuarter);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_FALSE(second.IsRunning());
    EXPECT_NE(node->SizeDelta(), Vec2(7, 7));
    // The scale tween was made during the walk and has not moved yet. With a quarter second to
    // run, it finishes entirely in the next step.
    EXPECT_EQ(node->Scale(), Vec2(1, 1));
    Step(1, kQuarter);
    EXPECT_EQ(node->Scale(), Vec2(3, 3));
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsRunning) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "no complete");
        Node* a = MakeNode("A");
        Node* b = MakeNode("B");
        int token = 0;
        float value = 0;
        int done = 0;
        MoveX(*a, 64, 1).WhenDone([&] { ++done; });
        Tweens().Animate(*a, NodeProperty::Scale, {2, 2}, 1).WhenDone([&] { ++done; });
        // The node passed here only bounds the tween's lifetime; the address of token is the
        // target that KillByTarget compares. That is why killing by node finds two tweens and not
        // three.
        auto valueTween = Tweens().AnimateFloat([&] { return value; }, [&](float v) { value = v; },
                                                10, 1, *a, &token);
        auto other = MoveX(*b, 64, 1);
        Step(1, kQuarter);

        EXPECT_EQ(Tweens().KillByTarget(a, complete), 2);
        EXPECT_EQ(a->AnchoredPosition().x, complete ? 64 : 16);
        // After a quarter second the out-quad scale from 1 to 2 has gained 0.4375, while the
        // linear move stands at 64 / 4 = 16. Without completion both stay where they are.
        EXPECT_EQ(a->Scale(), complete ? Vec2(2, 2) : Vec2(1.4375f, 1.4375f));  // out-quad
        EXPECT_EQ(done, complete ? 2 : 0);
        EXPECT_TRUE(valueTween.IsRunning()) << "a value tween's target is its own pointer";
        // Also needed before the pass ends, since the tween's getter and setter refer to the local
        // value.
        EXPECT_EQ(Tweens().KillByTarget(&token), 1);
        Step(1, kQuarter);
        EXPECT_TRUE(other.IsRunning());
        EXPECT_FLOAT_EQ(b->AnchoredPosition().x, 32);
        other.Kill();
    }
}

TEST_F(TweenTest, KillAllOfGoesByLifetimeNodeAndNeverCompletes) {
    Node* a = MakeNode("A");
    int token = 0;
    float value = 0;
    bool done = false;
    MoveX(*a, 64, 1).WhenDone([&] { done = true; });
    Tweens().AnimateFloat([&] { return value; }, [&](float v) { value = v; }, 10, 1, *a, &token);
    auto survivor = MoveX(*MakeNode("B"), 64, 1);
    // Counts the value tween too, although its target is token: what matters here is the node a
    // tween lives by. KillByTarget would have found only the move.
    EXPECT_EQ(Tweens().KillAllOf(*a), 2);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tweens().RunningCount(), 1u);
    EXPECT_TRUE(survivor.IsRunning());
}

TEST_F(TweenTest, DestroyedNodeDropsItsTweensSilently) {
    Node* root = MakeNode("Root");
    Node* child = root->CreateChild("Child");
    float value = 0;
    int done = 0;
    std::vector<TweenHandle> tweens = {
        MoveX(*root, 64, kQuarter),  // would have ended in the very next step
        MoveX(*child, 64, 1),
        Tweens().AnimateFloat([&] { return value; }, [&](float v) { value = v; }, 10, kQuarter,
                              *child),
    };
    // Callbacks can be attached after the tweens are made, since none has moved yet. The counter
    // must stay at zero through the destruction and the later kills.
    for (auto& t : tweens) t.WhenDone([&] { ++done; });
    // Takes the child along, and with it the value tween that only has the child as its lifetime
    // node. The node itself goes at the end of the frame, so the next tween phase must already
    // pass over it.
    root->Destroy();
    Step(1, kQuarter);
    Step(1, kQuarter);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Tweens().RunningCount(), 0u);
    for (auto& t : tweens) {
        EXPECT_FALSE(t.IsRunning());
        t.Kill(true);  // a handle to a tween that is gone does nothing
    }
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, InactiveNodeKeepsAnimating) {
    Node* node = MakeNode();
    MoveX(*node, 64, 1);
    node->SetActive(false);
    Step(1, kQuarter);
    EXPECT_EQ(node->AnchoredPosition().x, 16);
}

TEST_F(TweenTest, HandleIsSafeAfterTheEngineIsGone) {
    auto tween = MoveX(*MakeNode(), 64, 1);
    EXPECT_TRUE(tween.IsRunning());
    // Destroys the host and the engine with it while the handle lives on. From here on the handle
    // must find out that its engine is gone without reaching into it.
    host_.reset();
    EXPECT_FALSE(tween.IsRunning());
    bool ran = false;
    tween.WithEase(EaseKind::InBack).WithDelay(1).WithLoops(2).WhenDone([&] { ran = true; });
    tween.Kill(true);
    EXPECT_FALSE(ran);  // nothing is left to complete
    EXPECT_FALSE(tween.IsRunning());
}

TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxisAlone) {
    struct Property {
        NodeProperty property;
        Vec2 (Node::*get)() const;
        void (Node::*set)(Vec2);
        // Anchored position, scale and size use zero and so must match exactly; world and local
        // position are converted on the way in and out and may round.
        float tolerance;  // what going through the parents' transforms may cost
    };
    const Property properties[] = {
        {NodeProperty::WorldPosition, &Node::WorldPosition, &Node::SetWorldPosition, 1e-4f},
        {NodeProperty::LocalPosition, &Node::LocalPosition, &Node::SetLocalPosition, 1e-5f},
        {NodeProperty::AnchoredPosition, &Node::AnchoredPosition, &Node::SetAnchoredPosition, 0},
        {NodeProperty::Scale, &Node::Scale, &Node::SetScale, 0},
        {NodeProperty::Size, &Node::SizeDelta, &Node::SetSizeDelta, 0},
    };
    Node* parent = MakeNode("Parent");
    // Offset and scale make world and local coordinates differ, and the stretched anchors of the
    // child set local and anchored position apart, so mixing up two properties would show.
    parent->SetAnchoredPosition({100, 50});
    parent->SetScale({2, 2});
    for (const Property& p : properties) {
        for (Axis axis : {Axis::X, Axis::Y, Axis::Both}) {
            SCOPED_TRACE(testing::Message() << "property " << static_cast<int>(p.property)
                                            << ", axis " << static_cast<int>(axis));
            Node* node = parent->CreateChild("Child");
            node->SetAnchors({0.2f, 0.3f}, {0.6f, 0.9f});
            (node->*p.set)({3, 5});
            Tweens().Animate(*node, p.property, axis, 40, 0.5f);
            Step(1, kQuarter);
            // What others set on the free axis meanwhile is kept.
            Vec2 v = (node->*p.get)();
            // The setters take both axes at once, so the tweened axis is written back with the
            // value it just had and only the free one changes. A tween that wrote a remembered
            // full vector would undo the 7 or the 9 in the next step.
            if (axis == Axis::X) (node->*p.set)({v.x, 7});
            if (axis == Axis::Y) (node->*p.set)({9, v.y});
            Step(1, kQuarter);
            v = (node->*p.get)();
            EXPECT_NEAR(v.x, axis == Axis::Y ? 9 : 40, p.tolerance);
            EXPECT_NEAR(v.y, axis == Axis::X ? 7 : 40, p.tolerance);
            node->Destroy();
        }
    }
}

TEST_F(TweenTest, AlphaTweens) {
    Node* node = MakeNode();
    auto& fader = node->AddComponent<Fader>();
    auto fade = Tweens().AnimateAlpha(fader, 0, 0.5f).WithEase(EaseKind::Linear);
    Step(1, kQuarter);
    EXPECT_FLOAT_EQ(fader.alpha, 0.5f);

    // The component is found through its own type and through Component alike.
    EXPECT_EQ(Tweens().KillByTarget(&fader, true), 1);
    EXPECT_EQ(fader.alpha, 0);
    Tweens().AnimateAlpha(fader, 1, 1);
    EXPECT_EQ(Tweens().KillByTarget(static_cast<Component*>(&fader)), 1);

    const std::size_t before = Tweens().RunningCount();
    // A component without an alpha gets a handle that does not run and one logged error, and the
    // engine's count stays as it was.
    auto none = Tweens().AnimateAlpha(node->AddComponent<Plain>(), 0, 1);
    EXPECT_FALSE(none.IsRunning());
    EXPECT_EQ(Tweens().RunningCount(), before);
    ASSERT_EQ(Messages(static_cast<int>(LogLevel::Error)).size(), 1u);

    // A destroyed component stops its tween, though the node lives on.
    auto orphan = Tweens().AnimateAlpha(fader, 0, 1);
    fader.Destroy();
    Step(1, kQuarter);
    EXPECT_FALSE(orphan.IsRunning());
}

}  // namespace
}  // namespace host
