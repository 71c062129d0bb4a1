// Timed sequences: coroutines with waits for time, frames, conditions and other sequences.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/Coroutine.h"
#include "host/core/Function.h"

namespace host {

class Clock;
class Log;
class Node;
class Scene;
class Sequencer;

// A handle to a started sequence; it stays valid (and reads as finished) after the sequence ends.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, Seconds, Frame, Until, While, Sequence };
    Kind kind = Kind::None;
    double until = 0;  // Seconds: the clock reading to reach
    Function<bool()> predicate;
    SequenceHandle other;
    uint32_t sinceFrame = 0;  // never resumed in the frame in which it began to wait
};

// A timed sequence: a coroutine that runs steps separated by waits.
//
//   Sequence Blink(Node& n) {
//       n.SetActive(false);
//       co_await WaitSeconds{0.5f};
//       n.SetActive(true);
//   }
//   host.Sequences().Start(owner, Blink(node));
//
// Starting one runs it up to its first wait inside the Start call; later steps run in the
// sequence phase of later frames. A sequence stops when its owner is destroyed or deactivated.
class Sequence {
  public:
    struct promise_type {
        Sequencer* sequencer = nullptr;
        SequenceWait wait;
        std::string failure;

        Sequence get_return_object() {
            return Sequence(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

  private:
    friend class Sequencer;
    explicit Sequence(Handle h) : handle_(h) {}
    Handle Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

namespace detail {
// Shared by the awaiters: records the wait on the promise and suspends.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits at least this long on the host clock; a wait of 0 lasts until the next frame.
struct WaitSeconds {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const;
};

// Waits for the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const;
};

// Waits until the predicate holds; it is first asked in the next frame.
struct WaitUntil {
    Function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const;
};

// Waits while the predicate holds; it is first asked in the next frame.
struct WaitWhile {
    Function<bool()> predicate;
    detail::WaitAwaiter operator co_await() const;
};

// Waits for another started sequence to end; no wait at all if it has ended already.
struct WaitFor {
    SequenceHandle other;
    struct Awaiter {
        SequenceHandle other;
        bool await_ready() const noexcept { return !other; }
        bool await_suspend(Sequence::Handle h);  // false: the other one is over, go on at once
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {other}; }
};

// Runs the host's sequences.
class Sequencer {
  public:
    Sequencer(Scene& scene, const Clock& clock, Log& log);
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // Starts `sequence` on `owner`, running it up to its first wait. An owner that is not active
    // in the scene cannot run sequences: a warning, and the handle is empty.
    SequenceHandle Start(Node& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllOf(const Node& owner);
    bool IsRunning(SequenceHandle handle) const;
    std::size_t RunningCount() const;

    // The sequence phase of a frame: resumes every sequence whose wait is over, in start order.
    void Step();

  private:
    friend struct detail::WaitAwaiter;
    friend struct WaitFor::Awaiter;

    struct Entry {
        uint64_t id;
        uint64_t ownerId;
        Sequence::Handle handle;
        bool running = false;  // inside a resume: destroying the frame must wait
        bool stopped = false;
    };

    SequenceWait BeginWait(SequenceWait wait) const;
    bool IsDue(const SequenceWait& wait) const;
    void Resume(Entry& entry);
    Entry* FindEntry(uint64_t id) const;
    bool OwnerCanRun(const Entry& entry) const;
    void Sweep();

    Scene& scene_;
    const Clock& clock_;
    Log& log_;
    // Entries are boxed so that a sequence started during a resume cannot move the one running.
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int busy_ = 0;  // > 0 while stepping or resuming: removal waits for Sweep
};

}  // namespace host
