/*
 * Drives the scene tree and the host's frame cycle through the fixture and checks what components
 * are told and when. Recorder components append their hooks to a log shared by the test, which
 * clears it, steps frames and compares the exact order. Destroying takes effect at a frame's end,
 * so tests step once more before expecting a node to be gone. Step lengths are chosen with care:
 * 0.02 s lets a fixed step run, while the shorter ones are there to keep it out of the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/scene/Drawable.h"
#include "host/scene/NodeClone.h"
#include "host/scene/TouchSurface.h"
#include "tests/support/HostFixture.h"

namespace {

// Records every hook it receives, tagged with its name.
class Recorder : public host::Component {
  public:
    // The log is borrowed, not owned. It must outlive the component, because OnDisabled and
    // OnDestroyed still write to it during teardown.
    explicit Recorder(std::vector<std::string>* log, std::string name = "r")
        : log_(log), name_(std::move(name)) {}

  protected:
    void OnCreated() override { Add("created"); }
    void OnEnabled() override { Add("enabled"); }
    void OnFirstFrame() override { Add("first"); }
    void OnFixedStep() override { Add("fixed"); }
    void OnFrame() override { Add("frame"); }
    void OnDisabled() override { Add("disabled"); }
    void OnAppPause(bool paused) override { Add(paused ? "pause" : "resume"); }
    void OnQuit() override { Add("quit"); }
    void OnDestroyed() override { Add("destroyed"); }

  private:
    // Builds entries such as "c.enabled", so recorders sharing one log can be told apart and their
    // relative order compared.
    void Add(const std::string& what) { log_->push_back(name_ + "." + what); }
    std::vector<std::string>* log_;
    std::string name_;
};

// Runs `what` in its first frame.
class OnFirstFrameDo : public host::Component {
  public:
    explicit OnFirstFrameDo(std::function<void()> what) : what_(std::move(what)) {}

  protected:
    // Calls `what_` unchecked, and an empty std::function would throw, so a real one must be
    // given. Whatever it captures has to live until the next stepped frame.
    void OnFirstFrame() override { what_(); }

  private:
    std::function<void()> what_;
};

// Runs `what` the first time it is disabled.
class OnDisabledDo : public host::Component {
  public:
    explicit OnDisabledDo(std::function<void()> what) : what_(std::move(what)) {}

  protected:
    void OnDisabled() override {
        // Empties `what_` before calling it, so a hook that enables this component again cannot
        // run a second time. In the "P active again" case below, destroying P disables A once
        // more, and by then nothing is left to call.
        if (what_) std::exchange(what_, nullptr)();
    }

  private:
    std::function<void()> what_;
};

using Strings = std::vector<std::string>;

class SceneTest : public testing_support::HostFixture {
  protected:
    Strings log;  // outlives the host, whose teardown still calls the recorders
};

TEST_F(SceneTest, PathsFindNodesRelativeAndFromTheRoot) {
    host::Node* root = Scene().CreateRoot("UIRoot");
    host::Node* top = root->CreateChild("TopObj");
    host::Node* back = top->CreateChild("BackBtn");
    EXPECT_EQ(root->Find("TopObj/BackBtn"), back);
    // A leading slash starts at the scene's roots whichever node is asked, so a node can even find
    // itself this way.
    EXPECT_EQ(top->Find("/UIRoot/TopObj"), top);
    EXPECT_EQ(Scene().Find("/UIRoot/TopObj/BackBtn"), back);
    // On the scene itself the leading slash may be left out.
    EXPECT_EQ(Scene().Find("UIRoot"), root);
    EXPECT_EQ(root->Find("TopObj/Missing"), nullptr);
    EXPECT_EQ(Scene().Find("/Nowhere/TopObj"), nullptr);
    EXPECT_EQ(back->Path(), "/UIRoot/TopObj/BackBtn");
    top->SetActive(false);  // lookups see inactive nodes too
    EXPECT_EQ(root->Find("TopObj/BackBtn"), back);
}

TEST_F(SceneTest, SiblingOrderAndReparenting) {
    host::Node* root = Scene().CreateRoot("R");
    host::Node* a = root->CreateChild("A");
    host::Node* b = root->CreateChild("B");
    host::Node* c = root->CreateChild("C");
    // The order goes from A, B, C to B, C, A.
    a->SetAsLastSibling();
    EXPECT_EQ(root->ChildAt(0), b);
    EXPECT_EQ(root->ChildAt(2), a);
    // The order is now C, B, A, so the others shift to make room and A stays at index 2.
    c->SetSiblingIndex(0);
    EXPECT_EQ(c->SiblingIndex(), 0);
    EXPECT_EQ(a->SiblingIndex(), 2);

    // B leaves the root's list as it enters A's, so the root is down to C and A.
    b->SetParent(a);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(Scene().Find("/R/A/B"), b);
    a->SetParent(b);  // would make a cycle: refused
    EXPECT_EQ(a->Parent(), root);
}

TEST_F(SceneTest, LifeCycleRunsInOrderAcrossFrames) {
    host::Node* n = Scene().CreateRoot("N");
    n->AddComponent<Recorder>(&log);
    // Adding to an active node calls both hooks at once, without a frame; the first-frame hook
    // waits for the next step.
    EXPECT_EQ(log, (Strings{"r.created", "r.enabled"}));
    log.clear();

    Step(1, 0.02f);  // one fixed step fits in 0.02 s
    EXPECT_EQ(log, (Strings{"r.first", "r.fixed", "r.frame"}));
    log.clear();
    Step(1, 0.01f);  // none fits yet
    EXPECT_EQ(log, (Strings{"r.frame"}));
    log.clear();

    n->SetActive(false);
    Step();
    host::FrameInput pause;
    pause.appEvents = {host::AppEvent::Pause};
    StepInput(pause);  // reaches inactive components too
    n->SetActive(true);
    // Coming back from inactive only enables the component. Neither "created" nor "first" is
    // repeated, unlike for a parked node, which gets its first frame again.
    EXPECT_EQ(log, (Strings{"r.disabled", "r.pause", "r.enabled"}));
    log.clear();

    n->Destroy();
    EXPECT_EQ(Scene().Find("/N"), n);  // still there until the frame ends
    Step();
    // The marked node still takes part in the frame, and is disabled and then destroyed at its
    // end.
    EXPECT_EQ(log, (Strings{"r.frame", "r.disabled", "r.destroyed"}));
    EXPECT_EQ(Scene().Find("/N"), nullptr);
}

TEST_F(SceneTest, InactiveParentsKeepChildrenOutOfTheFrame) {
    host::Node* parent = Scene().CreateRoot("P");
    host::Node* child = parent->CreateChild("C");
    parent->SetActive(false);
    child->AddComponent<Recorder>(&log, "c");
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Step(1, 0.01f);
    EXPECT_EQ(log, (Strings{"c.created"}));  // never enabled, never started
    parent->SetActive(true);
    // Together with the 0.01 s before, this is 0.011 s, too little for a fixed step, so the log
    // holds no "c.fixed".
    Step(1, 0.001f);
    EXPECT_EQ(log, (Strings{"c.created", "c.enabled", "c.first", "c.frame"}));
}

TEST_F(SceneTest, AHookThatChangesTheTreeMidWalkIsObeyedByTheRestOfTheWalk) {
    // P holds A and B; deactivating P disables A first, whose hook changes the tree so that B
    // stays in the frame.
    struct Case {
        const char* change;
        std::function<void(host::Node& p, host::Node& b, host::Node& other)> hook;
    };
    const Case cases[] = {
        {"P active again", [](host::Node& p, host::Node&, host::Node&) { p.SetActive(true); }},
        {"B moved under an active root",
         [](host::Node&, host::Node& b, host::Node& other) { b.SetParent(&other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        host::Node* p = Scene().CreateRoot("P");
        host::Node* other = Scene().CreateRoot("Other");
        host::Node* a = p->CreateChild("A");
        host::Node* b = p->CreateChild("B");
        // A was added before B, so the walk that disables P's children reaches this hook while B
        // is still waiting its turn.
        a->AddComponent<OnDisabledDo>([&, p, b, other] { c.hook(*p, *b, *other); });
        auto& recorder = b->AddComponent<Recorder>(&log, "b");
        log.clear();
        p->SetActive(false);
        // In both cases B ends up under an active parent before the walk gets to it, so it must
        // not see even a brief disable and enable.
        EXPECT_TRUE(recorder.IsActiveAndEnabled());
        EXPECT_EQ(log, Strings{});
        // Both roots go, since B may hang under either by now, and the next case uses the same
        // names.
        p->Destroy();
        other->Destroy();
        Step();
    }
}

TEST_F(SceneTest, DisabledComponentSkipsFramesButNotItsNeighbours) {
    host::Node* n = Scene().CreateRoot("N");
    auto& a = n->AddComponent<Recorder>(&log, "a");
    n->AddComponent<Recorder>(&log, "b");
    // Switched off before its first frame, so "a" gets neither "first" nor "frame". Its node stays
    // active, and "b" on the same node runs as usual.
    a.SetEnabled(false);
    log.clear();
    Step(1, 0.01f);
    EXPECT_EQ(log, (Strings{"b.first", "b.frame"}));
}

// First-frame hooks run before the fixed and frame phases of the same step. A change made there
// must therefore show in both later phases, in who runs and in which order.
TEST_F(SceneTest, WhatAFirstFrameChangesCountsInTheLaterPhasesOfTheSameFrame) {
    struct Case {
        const char* what;
        bool startInactive;                       // C, started before, sits the frame out
        std::function<void(host::Node&)> change;  // done to C in a new component's first frame
        Strings log;
    };
    const Case cases[] = {
        {"activated",
         true,
         [](host::Node& c) { c.SetActive(true); },
         {"c.enabled", "b.fixed", "c.fixed", "b.frame", "c.frame"}},
        {"moved first",
         false,
         [](host::Node& c) { c.SetSiblingIndex(0); },
         {"c.fixed", "b.fixed", "c.frame", "b.frame"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        host::Node* root = Scene().CreateRoot("R");
        root->CreateChild("B")->AddComponent<Recorder>(&log, "b");
        host::Node* c = root->CreateChild("C");
        c->AddComponent<Recorder>(&log, "c");
        // Gets the first frames of B and C out of the way, so no "first" entries appear in the
        // compared log. The tiny step adds almost nothing to the time saved up for fixed steps.
        Step(1, 0.001f);
        c->SetActive(!k.startInactive);
        // A comes last in the tree, yet its first-frame hook still runs ahead of B's fixed step,
        // because the phases go one after the other over the whole tree.
        root->CreateChild("A")->AddComponent<OnFirstFrameDo>([&k, c] { k.change(*c); });
        log.clear();
        Step(1, 0.02f);  // one fixed step
        EXPECT_EQ(log, k.log);
        root->Destroy();
        Step(1, 0.001f);
    }
}

TEST_F(SceneTest, DestroyingADestroyedSubtreeCallsEveryHookOnce) {
    host::Node* root = Scene().CreateRoot("R");
    host::Node* child = root->CreateChild("C");
    child->AddComponent<Recorder>(&log, "c");
    root->Destroy();
    child->Destroy();
    root->Destroy();
    log.clear();
    Step(1, 0.01f);
    // Three calls to Destroy on overlapping subtrees still give one "disabled" and one
    // "destroyed". The component even gets its first frame, as marked nodes live until the frame
    // ends.
    EXPECT_EQ(log, (Strings{"c.first", "c.frame", "c.disabled", "c.destroyed"}));
    EXPECT_EQ(Scene().RootCount(), 0u);
}

// A pool keeps its spare copies parked: out of the tree, and as new again when taken back.
TEST_F(SceneTest, AParkedNodeLeavesTheTreeAndStartsAgainWhenTakenBack) {
    host::Node* pool = Scene().CreateRoot("P");
    host::Node* spare = pool->CreateChild("C");
    spare->AddComponent<Recorder>(&log, "c");
    // The tween needs a full second and gets 0.01 s before the node is parked, so it is still
    // running then. If parking did not end it, the size would keep changing in the three frames
    // below.
    host_->Tweens().Animate(*spare, host::NodeProperty::Size, host::Axis::X, 500, 1);
    Step(1, 0.01f);
    const host::Vec2 size = spare->SizeDelta();
    log.clear();

    spare->Park();
    EXPECT_TRUE(spare->IsParked());
    EXPECT_FALSE(spare->ActiveInHierarchy());
    EXPECT_EQ(Scene().Find("/P/C"), nullptr);
    // Paths no longer lead to the node, but its id does, so whoever parked it can still reach it.
    EXPECT_EQ(Scene().FindById(spare->Id()), spare);
    EXPECT_EQ(pool->ChildCount(), 0u);
    // Only the pool counts: a parked node has no parent, yet it does not become a root.
    EXPECT_EQ(Scene().RootCount(), 1u);
    Step(3, 0.01f);
    EXPECT_EQ(log, (Strings{"c.disabled"}));
    EXPECT_EQ(spare->SizeDelta(), size);  // its tween ended

    // Giving the node a parent is what takes it back. Afterwards it is enabled and gets its first
    // frame again, but not "created", since it is the same component.
    spare->SetParent(pool);
    EXPECT_FALSE(spare->IsParked());
    EXPECT_EQ(Scene().Find("/P/C"), spare);
    Step(1, 0.01f);
    EXPECT_EQ(log, (Strings{"c.disabled", "c.enabled", "c.first", "c.frame"}));

    log.clear();
    spare->Park();
    Scene().Clear();  // a scene change leaves the parked node to its owner
    Step(1, 0.01f);
    EXPECT_EQ(Scene().FindById(spare->Id()), spare);
    // Copied now, because `spare` dangles once the next step has destroyed the node.
    const uint64_t id = spare->Id();
    spare->Destroy();
    Step(1, 0.01f);
    // The one "disabled" comes from parking; destroying a node that is already out of the tree
    // adds only "destroyed".
    EXPECT_EQ(log, (Strings{"c.disabled", "c.destroyed"}));
    EXPECT_EQ(Scene().FindById(id), nullptr);
}

TEST_F(SceneTest, SceneChangeKeepsOnlyKeptAliveRoots) {
    Scene().CreateRoot("Main")->SetKeepAlive(true);
    Scene().CreateRoot("Level");
    host::Node* ui = Scene().CreateRoot("UIRoot");
    // Keeping a nested node alive keeps everything above it, otherwise "/UIRoot/Deep" would have
    // no path left.
    ui->CreateChild("Deep")->SetKeepAlive(true);  // keeps its root
    Scene().Clear();
    Step();
    EXPECT_NE(Scene().Find("/Main"), nullptr);
    EXPECT_NE(Scene().Find("/UIRoot/Deep"), nullptr);
    EXPECT_EQ(Scene().Find("/Level"), nullptr);
}

TEST_F(SceneTest, QuitReachesEveryComponentOnceAndStopsTheFrames) {
    Scene().CreateRoot("N")->AddComponent<Recorder>(&log);
    Host().Quit();  // asked for inside a frame, it happens at the frame's end
    log.clear();
    Step(1, 0.01f);
    // The frame that was asked to quit still runs in full, and the quit hook comes last. Later
    // steps then reach no component at all.
    EXPECT_EQ(log, (Strings{"r.first", "r.frame", "r.quit"}));
    EXPECT_TRUE(Host().HasQuit());
    log.clear();
    Step(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, TouchCountAndBackKeyAreOfTheCurrentFrame) {
    host::FrameInput in;
    in.pointers = {{host::PointerEvent::Kind::Down, 1, {5, 5}}};
    StepInput(in);
    EXPECT_EQ(Host().TouchCount(), 1);
    // An input without events means nothing changed, so the finger that went down stays counted.
    StepInput({});
    EXPECT_EQ(Host().TouchCount(), 1);  // still held
    in.pointers = {{host::PointerEvent::Kind::Up, 1, {5, 5}}};
    StepInput(in);
    EXPECT_EQ(Host().TouchCount(), 1);  // lifted in this frame: still counted here
    StepInput({});
    EXPECT_EQ(Host().TouchCount(), 0);

    in = {};
    // The reset above drops the pointer events, so this input holds only the key; `true` means
    // pressed and `false` released.
    in.keys = {{host::kKeyBack, true}};
    StepInput(in);
    EXPECT_FALSE(Host().KeyReleasedThisFrame(host::kKeyBack));
    in.keys = {{host::kKeyBack, false}};
    StepInput(in);
    EXPECT_TRUE(Host().KeyReleasedThisFrame(host::kKeyBack));
    // A release is reported for one frame only, so a handler that polls it acts once per press.
    StepInput({});
    EXPECT_FALSE(Host().KeyReleasedThisFrame(host::kKeyBack));
}

TEST_F(SceneTest, ClockAdvancesWithTheFrames) {
    Step(3, 0.25f);
    EXPECT_EQ(Host().GetClock().FrameCount(), 3u);
    EXPECT_FLOAT_EQ(Host().GetClock().Time(), 0.75f);
    EXPECT_FLOAT_EQ(Host().GetClock().DeltaTime(), 0.25f);
    host::FrameInput in;
    in.deltaTime = 0.5f;
    // Game time and real time advance separately: 0.75 + 0.5 = 1.25 s for the one and 0.75 + 2.0 =
    // 2.75 s for the other.
    in.realDeltaTime = 2.0f;
    StepInput(in);
    EXPECT_FLOAT_EQ(Host().GetClock().Time(), 1.25f);
    EXPECT_FLOAT_EQ(Host().GetClock().RealTimeSinceStartup(), 2.75f);
}

// Draws and takes touches through interfaces that sit past the component in the object.
class Painted : public host::Component, public host::Drawable, public host::TouchSurface {
  public:
    void AppendDrawItems(host::DrawList&, const host::DrawPlace&) const override {}
    bool ReceivesTouches() const override { return true; }

  protected:
    // Supplies the new component for a copied node. Painted has no fields, so a fresh object
    // already carries all its settings.
    std::unique_ptr<host::Component> CloneSettings() const override {
        return std::make_unique<Painted>();
    }
};

// The roles found once per class point into each component, whether it was added as its class
// or copied with its node.
TEST_F(SceneTest, AComponentsRolesPointIntoItWhicheverWayItWasAdded) {
    host::Node* node = Scene().CreateRoot("N");
    const Painted& first = node->AddComponent<Painted>();
    // A second component of the same class, so roles remembered from the first must be applied to
    // a different object.
    const Painted& second = node->AddComponent<Painted>();
    host::Node* copy = host::CloneNode(*node, *Scene().CreateRoot("Copies"));
    ASSERT_EQ(copy->ComponentCount(), 2u);
    // Index 1 is the copy of `second`, and the cast also checks that the copy kept its real class.
    const auto* copied = dynamic_cast<const Painted*>(copy->ComponentAt(1));
    ASSERT_NE(copied, nullptr);
    for (const Painted* p : {&first, &second, copied}) {
        EXPECT_EQ(p->GetDrawRole(), host::DrawRole::Draws);
        EXPECT_EQ(p->GetHitRole(), host::HitRole::Touched);
        // Each base sits at its own offset in the object, and static_cast adds that offset. A role
        // pointer that kept the component's address, or one taken from another instance, would not
        // compare equal.
        EXPECT_EQ(p->AsDrawable(), static_cast<const host::Drawable*>(p));
        EXPECT_EQ(p->AsTouchSurface(), static_cast<const host::TouchSurface*>(p));
    }
}

}  // namespace
