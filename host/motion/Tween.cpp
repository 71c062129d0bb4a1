// Tween handles and the tween engine: timing, easing, loops, delays, completion and kills.
#include "host/motion/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/core/Clock.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/motion/Shake.h"
#include "host/motion/TweenDriver.h"
#include "host/scene/AlphaTarget.h"
#include "host/scene/Component.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"

namespace host {

// Keeps a list of running tweens and moves them once per step. Step walks the entries in creation
// order; Advance uses up the delay, lets Begin read the start value, and turns elapsed time into
// eased progress through Measure for the driver to write. Handles find their entry by id through a
// weak link to the engine. Ending a tween just marks it dead: callbacks may add or kill tweens
// during a walk, so Sweep frees dead entries once busy_ is back at zero.
struct TweenEngine::Entry {
    uint64_t id = 0;
    // An id, not a pointer: LiveNode looks the node up again at each use, so a node that has left
    // the scene is noticed instead of touched.
    uint64_t lifetimeId = 0;
    const void* target = nullptr;
    const void* otherTarget = nullptr;  // the same object seen through another base, or null
    uint32_t madeInFrame = 0;
    std::unique_ptr<detail::TweenDriver> driver;
    float duration = 0;
    EaseKind ease = EaseKind::OutQuad;
    // Double, so that long and endless tweens keep exact frame sums.
    double delayLeft = 0;
    double elapsed = 0;
    int loops = 1;  // -1: endless
    LoopKind loopKind = LoopKind::Restart;
    Function<void()> whenDone;
    bool started = false;
    bool dead = false;
};

namespace {

constexpr const char* kLogTag = "Tween";

// Negative and NaN durations become 0, which makes a tween with finite loops finish on its first
// moving step.
float CleanDuration(float seconds) {
    return seconds > 0 ? seconds : 0;
}

struct Progress {
    float eased;
    bool finished;
};

// Where a tween stands after `elapsed` seconds of moving; `toEnd` asks for its final place.
Progress Measure(double elapsed, float duration, int loops, LoopKind kind, EaseKind ease,
                 bool toEnd) {
    const bool endless = loops < 0;
    double run = 0;
    double fraction = 1;
    bool finished = false;
    // The end is fraction 1 of the last run, not fraction 0 of a next one: with duration 2 and 3
    // loops, elapsed 6 gives run 2, fraction 1. A yoyo of 2 loops ends on run 1, which is played
    // backwards, so it finishes at its start value.
    if (!endless && (toEnd || duration <= 0 || elapsed >= loops * static_cast<double>(duration))) {
        run = loops - 1;
        finished = true;
    } else if (duration > 0 && !toEnd) {
        // Duration 2 and elapsed 5 give 2.5 runs: run 2, fraction 0.5. An endless tween of
        // duration 0 skips both branches, which avoids dividing by zero, and rests at fraction 1.
        const double runs = elapsed / duration;
        run = std::floor(runs);
        fraction = runs - run;
    }
    // A yoyo retraces its curve on the way back.
    const bool back = kind == LoopKind::Yoyo && std::fmod(run, 2.0) == 1.0;
    const auto t = static_cast<float>(back ? 1 - fraction : fraction);
    return {Ease(ease, t), finished};
}

// Keeps removal away while callbacks run, even if one throws.
class BusyScope {
  public:
    // A count, not a flag, because scopes nest: a handle's Kill from a callback inside Step takes
    // it from 1 to 2 and back, and its own Sweep then leaves the removal to Step.
    explicit BusyScope(int& busy) : busy_(busy) { ++busy_; }
    ~BusyScope() { --busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    int& busy_;
};

}  // namespace

// --- Handles ---

TweenEngine* TweenHandle::Engine() const {
    // The lock fails for a default handle and once the engine's destructor has reset self_, so
    // callers must check for null.
    const auto engine = engine_.lock();
    return engine ? *engine : nullptr;
}

bool TweenHandle::IsRunning() const {
    const TweenEngine* engine = Engine();
    return engine && engine->IsRunning(id_);
}

TweenHandle& TweenHandle::WithEase(EaseKind ease) {
    if (TweenEngine* engine = Engine()) {
        if (auto* e = engine->FindEntry(id_)) e->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::WithDelay(float seconds) {
    if (TweenEngine* engine = Engine()) {
        auto* e = engine->FindEntry(id_);
        if (e && !e->started) e->delayLeft = seconds > 0 ? seconds : 0;
    }
    return *this;
}

TweenHandle& TweenHandle::WithLoops(int count, LoopKind kind) {
    if (TweenEngine* engine = Engine()) {
        if (auto* e = engine->FindEntry(id_)) {
            // Examples: -5 becomes -1 (endless), 0 becomes 1, 3 stays 3. A finite count of at
            // least 1 keeps Measure's last run, loops - 1, from going negative.
            e->loops = count < 0 ? -1 : std::max(count, 1);
            e->loopKind = kind;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::WhenDone(Function<void()> callback) {
    if (TweenEngine* engine = Engine()) {
        if (auto* e = engine->FindEntry(id_)) e->whenDone = std::move(callback);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    TweenEngine* engine = Engine();
    if (!engine) return;
    if (auto* e = engine->FindEntry(id_)) {
        {
            // Holds the entry in memory while its completion callback runs, even if that callback
            // kills tweens itself. The scope must close before Sweep, which does nothing while the
            // count is above zero.
            BusyScope busy(engine->busy_);
            engine->Kill(*e, complete);
        }
        engine->Sweep();
    }
}

// --- Engine ---

TweenEngine::TweenEngine(Scene& scene, const Clock& clock, Random& random, Log& log)
    : scene_(scene),
      clock_(clock),
      random_(random),
      log_(log),
      self_(std::make_shared<TweenEngine*>(this)) {}

TweenEngine::~TweenEngine() {
    // Handles held in the callbacks being freed must already see the engine as gone.
    self_.reset();
    entries_.clear();
}

TweenHandle TweenEngine::Add(std::unique_ptr<detail::TweenDriver> driver, const Node& lifetime,
                             const void* target, const void* otherTarget, float duration) {
    auto entry = std::make_unique<Entry>();
    // Ids rise from 1 in the order of the list, which the binary search in FindEntry relies on;
    // the 0 of a default handle matches no entry.
    entry->id = nextId_++;
    entry->lifetimeId = lifetime.Id();
    entry->target = target;
    entry->otherTarget = otherTarget != target ? otherTarget : nullptr;
    entry->madeInFrame = clock_.FrameCount();
    entry->driver = std::move(driver);
    entry->duration = CleanDuration(duration);
    // Copied out first, since entry is null after the move into the list.
    const uint64_t id = entry->id;
    entries_.push_back(std::move(entry));
    return TweenHandle(self_, id);
}

TweenHandle TweenEngine::Animate(Node& node, NodeProperty property, Vec2 end, float duration) {
    return Add(detail::MakePropertyDriver(property, Axis::Both, end), node, &node, nullptr,
               duration);
}

TweenHandle TweenEngine::Animate(Node& node, NodeProperty property, Axis axis, float end,
                                 float duration) {
    return Add(detail::MakePropertyDriver(property, axis, Vec2{end, end}), node, &node, nullptr,
               duration);
}

TweenHandle TweenEngine::AnimateAlpha(Component& component, float end, float duration) {
    if (!dynamic_cast<AlphaTarget*>(&component)) {
        log_.Error("Alpha tween on " + component.Kind() + " of \"" + component.GetNode().Path() +
                       "\": the component has no alpha",
                   kLogTag);
        return {};
    }
    // Callers may name the component through its own type: both addresses find the tween.
    return Add(detail::MakeAlphaDriver(component, end), component.GetNode(), &component,
               dynamic_cast<const void*>(&component), duration);
}

TweenHandle TweenEngine::AnimateFloat(Function<float()> get, Function<void(float)> set, float end,
                                      float duration, Node& lifetime, const void* target) {
    if (!get || !set) {
        log_.Error("Value tween on \"" + lifetime.Path() + "\" without a getter and a setter",
                   kLogTag);
        return {};
    }
    return Add(detail::MakeFloatDriver(std::move(get), std::move(set), end), lifetime,
               target ? target : &lifetime, nullptr, duration);
}

TweenHandle TweenEngine::ShakePosition(Node& node, float duration, Vec2 strength,
                                       float turnsPerSecond, float randomness, bool fadeOut) {
    // The random numbers are used up here and not when the shake starts, so the order in which
    // shakes are made decides which path a seed gives them.
    auto path = PlaneShakePath(random_, ShakeLegCount(duration, turnsPerSecond), strength,
                               randomness, fadeOut);
    return Add(detail::MakeShakeDriver(false, std::move(path)), node, &node, nullptr, duration);
}

TweenHandle TweenEngine::ShakePosition(Node& node, float duration, float strength,
                                       float turnsPerSecond, float randomness, bool fadeOut) {
    return ShakePosition(node, duration, Vec2{strength, strength}, turnsPerSecond, randomness,
                         fadeOut);
}

TweenHandle TweenEngine::ShakeRotation(Node& node, float duration, float strength,
                                       float turnsPerSecond, float randomness, bool fadeOut) {
    auto path = LineShakePath(random_, ShakeLegCount(duration, turnsPerSecond), strength,
                              randomness, fadeOut);
    return Add(detail::MakeShakeDriver(true, std::move(path)), node, &node, nullptr, duration);
}

int TweenEngine::KillByTarget(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    {
        BusyScope busy(busy_);
        // Completions may add tweens; those made now are not part of this kill.
        const std::size_t count = entries_.size();
        // Walks by index because a callback that adds a tween may reallocate the vector; the boxed
        // Entry behind e stays where it is.
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *entries_[i];
            // A callback run earlier in this loop may already have killed this one; it is then
            // skipped and not counted.
            if (e.dead || (e.target != target && e.otherTarget != target)) continue;
            Kill(e, complete);
            ++killed;
        }
    }
    Sweep();
    return killed;
}

int TweenEngine::KillAllOf(const Node& node) {
    int killed = 0;
    for (auto& e : entries_) {
        if (e->dead || e->lifetimeId != node.Id()) continue;
        // Just a mark, with no driver or callback run, so the loop needs no BusyScope. During a
        // Step the Sweep below returns at once and the entries go when the step ends.
        e->dead = true;
        ++killed;
    }
    Sweep();
    return killed;
}

bool TweenEngine::IsRunning(uint64_t id) const {
    const Entry* e = FindEntry(id);
    return e && !e->dead;
}

std::size_t TweenEngine::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

TweenEngine::Entry* TweenEngine::FindEntry(uint64_t id) const {
    // Entries stay in creation order, which is id order.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const auto& e, uint64_t value) { return e->id < value; });
    // The search stops at the first id not below the wanted one: among 2, 5 and 9, asking for 6
    // stops at 9, so the id must be compared again.
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

Node* TweenEngine::LiveNode(const Entry& entry) const {
    Node* node = scene_.FindById(entry.lifetimeId);
    // A node below one marked for destruction goes with it at the end of the frame.
    for (const Node* n = node; n; n = n->Parent()) {
        if (n->IsDestroyed()) return nullptr;
    }
    return node;
}

void TweenEngine::Step(float deltaTime) {
    const double dt = deltaTime > 0 ? deltaTime : 0;
    const uint32_t frame = clock_.FrameCount();
    {
        BusyScope busy(busy_);
        // Tweens made during the walk are appended and seen too, but were made in this frame.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = *entries_[i];
            if (e.dead || e.madeInFrame == frame) continue;
            Node* node = LiveNode(e);
            if (!node) {
                // Dropped without its final value or its callback.
                e.dead = true;
                continue;
            }
            Advance(e, *node, dt);
        }
    }
    Sweep();
}

void TweenEngine::Advance(Entry& e, Node& node, double dt) {
    if (!e.started) {
        // With 0.03 s left and frames of 0.02 s, the first frame leaves 0.01; the second starts
        // the tween and moves it by the remaining 0.01.
        if (e.delayLeft > dt) {
            e.delayLeft -= dt;
            return;
        }
        dt -= e.delayLeft;  // the rest of the frame is spent moving
        e.delayLeft = 0;
        if (!Begin(e, node)) return;
    }
    e.elapsed += dt;
    const Progress at = Measure(e.elapsed, e.duration, e.loops, e.loopKind, e.ease, false);
    if (at.finished) {
        Finish(e, node);
    } else if (!e.driver->Apply(node, at.eased)) {
        e.dead = true;
    }
}

bool TweenEngine::Begin(Entry& e, Node& node) {
    e.started = true;
    if (!e.driver->Begin(node)) e.dead = true;
    // Checks the flag and not just the driver's answer, because a getter called by the driver may
    // have killed this very tween.
    return !e.dead;
}

void TweenEngine::Finish(Entry& e, Node& node) {
    // Dead before the callback runs, so that it cannot finish or kill this tween again.
    e.dead = true;
    // Asks for the end whatever the elapsed time, so that a Kill with complete lands there too. An
    // endless tween goes to the end of a forward run, since run stays 0.
    const Progress end = Measure(e.elapsed, e.duration, e.loops, e.loopKind, e.ease, true);
    if (!e.driver->Apply(node, end.eased) || e.loops < 0 || !e.whenDone) return;
    const auto done = std::move(e.whenDone);
    done();
}

void TweenEngine::Kill(Entry& e, bool complete) {
    if (e.dead) return;
    Node* node = complete ? LiveNode(e) : nullptr;
    if (!node) {
        e.dead = true;
        return;
    }
    // A tween completed during its delay has no start value yet, and the final value may need it:
    // a yoyo of 2 loops ends there.
    if (!e.started && !Begin(e, *node)) return;
    Finish(e, *node);
}

void TweenEngine::Sweep() {
    // Freeing a tween frees its callback, whose captures may kill more tweens: repeat until
    // nothing dead is left.
    while (busy_ == 0) {
        // Stable, so that the survivors stay in id order for FindEntry.
        const auto firstDead = std::stable_partition(entries_.begin(), entries_.end(),
                                                     [](const auto& e) { return !e->dead; });
        if (firstDead == entries_.end()) return;
        // Moved out of the list before being freed, so that code run by a callback's destruction
        // finds entries_ in a whole state.
        std::vector<std::unique_ptr<Entry>> dead(std::make_move_iterator(firstDead),
                                                 std::make_move_iterator(entries_.end()));
        entries_.erase(firstDead, entries_.end());
        // A kill made by a freed capture then just marks its entry; the count falls at the end of
        // this turn and the loop looks again.
        BusyScope busy(busy_);
        dead.clear();
    }
}

}  // namespace host
