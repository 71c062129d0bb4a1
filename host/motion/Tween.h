// Tweens of node transforms, alphas and plain values: their handles and the TweenEngine.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/Function.h"
#include "host/core/Vec2.h"
#include "host/motion/Easing.h"

namespace host {

class Clock;
class Component;
class Log;
class Node;
class Random;
class Scene;
class TweenEngine;

namespace detail {
class TweenDriver;
}  // namespace detail

// The rect transform values a tween can move.
enum class NodeProperty { WorldPosition, LocalPosition, AnchoredPosition, Scale, Size };

// Which components of a Vec2 property a tween moves; the others are left as they are.
enum class Axis { Both, X, Y };

// How a tween that plays more than once starts each new run: from the start again, or by going
// back the way it came on every second run.
enum class LoopKind { Restart, Yoyo };

// A handle to a tween. It holds only the tween's id and a weak link to the engine, so it may be
// kept and used after the tween has ended or the engine is gone: it then does nothing and reads
// as not running. Setters return the handle for chaining.
class TweenHandle {
  public:
    TweenHandle() = default;

    uint64_t Id() const { return id_; }
    bool IsRunning() const;

    // Defaults: out-quad, no delay, one run.
    TweenHandle& WithEase(EaseKind ease);
    // Seconds to wait before moving; it has no effect once the tween has started moving.
    TweenHandle& WithDelay(float seconds);
    // `count` runs in all (-1: endless; 0 counts as 1).
    TweenHandle& WithLoops(int count, LoopKind kind = LoopKind::Restart);
    // Called once when the tween finishes, after its final value is set. Never called for a
    // tween that is killed without completing, nor for an endless one.
    TweenHandle& WhenDone(Function<void()> callback);
    // Stops the tween. With `complete` it first jumps to its final value and runs its callback.
    void Kill(bool complete = false);

  private:
    friend class TweenEngine;
    TweenHandle(std::weak_ptr<TweenEngine*> engine, uint64_t id)
        : engine_(std::move(engine)), id_(id) {}
    TweenEngine* Engine() const;

    std::weak_ptr<TweenEngine*> engine_;
    uint64_t id_ = 0;
};

// Runs the host's tweens: smooth changes of node transforms, alphas and plain values over time.
//
// Each tween dies with its lifetime node (checked every step; a node marked for destruction, or
// below one, counts as gone) and keeps running while that node is inactive. Start values are read
// when a tween starts moving, after its delay, so a tween made in another's completion starts
// where that one ended. A tween first moves in the frame after the one it was made in: one made
// between frames moves in the next Step, one made during frame k (even in a completion) from
// frame k + 1.
class TweenEngine {
  public:
    TweenEngine(Scene& scene, const Clock& clock, Random& random, Log& log);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Moves a node property to `end`; the node is the target and the lifetime node.
    TweenHandle Animate(Node& node, NodeProperty property, Vec2 end, float duration);
    // The same on one axis (Axis::Both moves both components to `end`).
    TweenHandle Animate(Node& node, NodeProperty property, Axis axis, float end, float duration);
    // Fades a component that implements AlphaTarget; the component is the target and its node
    // the lifetime node. Any other component logs an error and gives a handle that never runs.
    TweenHandle AnimateAlpha(Component& component, float end, float duration);
    // Moves a value read and written through `get` and `set`. The target, for KillByTarget, is
    // `target` or, when none is given, the lifetime node.
    TweenHandle AnimateFloat(Function<float()> get, Function<void(float)> set, float end,
                             float duration, Node& lifetime, const void* target = nullptr);

    // Shakes the node's anchored position around where it is when the shake starts and brings
    // it back there exactly. `turnsPerSecond` is direction changes per second (at least 2 in
    // all), `randomness` the degrees (0..180) a new direction may stray from the reverse of the
    // last one, `fadeOut` shrinks the strength to nothing over the shake. The tween's ease is
    // applied to time. Moves made by others during the shake are kept. The path is drawn from
    // the host's random source when the shake is made.
    TweenHandle ShakePosition(Node& node, float duration, Vec2 strength, float turnsPerSecond = 10,
                              float randomness = 90, bool fadeOut = true);
    TweenHandle ShakePosition(Node& node, float duration, float strength, float turnsPerSecond = 10,
                              float randomness = 90, bool fadeOut = true);
    // The same on the node's rotation, `strength` in degrees.
    TweenHandle ShakeRotation(Node& node, float duration, float strength, float turnsPerSecond = 10,
                              float randomness = 90, bool fadeOut = true);

    // Kills every tween of `target` (a node for transform tweens and shakes, the component for
    // alpha tweens, the given pointer for value tweens); returns how many.
    int KillByTarget(const void* target, bool complete = false);
    // Kills, without completing, every tween whose lifetime node is `node`; returns how many.
    int KillAllOf(const Node& node);
    bool IsRunning(uint64_t id) const;
    std::size_t RunningCount() const;

    // The tween phase of a frame: advances every tween by `deltaTime`, in creation order.
    void Step(float deltaTime);

  private:
    friend class TweenHandle;
    struct Entry;

    TweenHandle Add(std::unique_ptr<detail::TweenDriver> driver, const Node& lifetime,
                    const void* target, const void* otherTarget, float duration);
    Entry* FindEntry(uint64_t id) const;
    Node* LiveNode(const Entry& entry) const;
    void Advance(Entry& entry, Node& node, double deltaTime);
    bool Begin(Entry& entry, Node& node);
    void Finish(Entry& entry, Node& node);
    void Kill(Entry& entry, bool complete);
    void Sweep();

    Scene& scene_;
    const Clock& clock_;
    Random& random_;
    Log& log_;
    std::shared_ptr<TweenEngine*> self_;  // handles watch this to know the engine still exists
    // Boxed so that tweens made from a callback cannot move the one being stepped.
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int busy_ = 0;  // > 0 while stepping or in a callback: removal waits for Sweep
};

}  // namespace host
