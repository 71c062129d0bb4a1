// Timed sequences: the coroutine's promise, its waits, and the Sequencer that resumes them.
#include "host/motion/Sequence.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "host/core/Clock.h"
#include "host/core/Log.h"
#include "host/scene/Scene.h"

namespace host {

// Built without exceptions (the web module), nothing is ever thrown into a sequence.
void Sequence::promise_type::unhandled_exception() {
#if defined(__cpp_exceptions)
    // This runs while the exception is being handled, so the bare throw raises it again just to
    // learn its type. Only the text is kept, for Sequencer::Resume to log; the coroutine then goes
    // to its final suspend and counts as done.
    try {
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
#endif
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    // Without this check, assigning a sequence to itself would destroy the very frame it should
    // keep.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();  // made but never started
}

namespace detail {
// The wait is stored on the promise, where Step reads it to decide when to resume. The promise's
// sequencer must be set by then, which Start does before the first resume.
void WaitAwaiter::await_suspend(Sequence::Handle h) {
    h.promise().wait = h.promise().sequencer->BeginWait(std::move(wait));
}
}  // namespace detail

detail::WaitAwaiter WaitSeconds::operator co_await() const {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Seconds;
    w.until = seconds;  // made absolute by BeginWait
    return {std::move(w)};
}

detail::WaitAwaiter NextFrame::operator co_await() const {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Frame;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil::operator co_await() const {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Until;
    w.predicate = predicate;
    return {std::move(w)};
}

detail::WaitAwaiter WaitWhile::operator co_await() const {
    SequenceWait w;
    w.kind = SequenceWait::Kind::While;
    w.predicate = predicate;
    return {std::move(w)};
}

bool WaitFor::Awaiter::await_suspend(Sequence::Handle h) {
    Sequencer& sequencer = *h.promise().sequencer;
    // Returning false resumes the coroutine at once, without waiting for a frame, and leaves the
    // promise's wait untouched.
    if (!sequencer.IsRunning(other)) return false;
    SequenceWait w;
    w.kind = SequenceWait::Kind::Sequence;
    w.other = other;
    h.promise().wait = sequencer.BeginWait(std::move(w));
    return true;
}

Sequencer::Sequencer(Scene& scene, const Clock& clock, Log& log)
    : scene_(scene), clock_(clock), log_(log) {}

Sequencer::~Sequencer() {
    for (auto& e : entries_) {
        if (e->handle) e->handle.destroy();
    }
}

// Stamps the current frame and turns a duration into a clock reading: 0.5 seconds begun at time 10
// become due at 10.5.
SequenceWait Sequencer::BeginWait(SequenceWait wait) const {
    wait.sinceFrame = clock_.FrameCount();
    if (wait.kind == SequenceWait::Kind::Seconds) {
        wait.until = static_cast<double>(clock_.Time()) + wait.until;
    }
    return wait;
}

bool Sequencer::IsDue(const SequenceWait& wait) const {
    // This comes before the kinds, so no predicate is asked and no wait ends in the frame in which
    // it began.
    if (clock_.FrameCount() == wait.sinceFrame) return false;
    switch (wait.kind) {
        case SequenceWait::Kind::None:
        case SequenceWait::Kind::Frame:
            return true;
        case SequenceWait::Kind::Seconds:
            return static_cast<double>(clock_.Time()) >= wait.until;
        case SequenceWait::Kind::Until:
            // An empty predicate ends the wait, here and for While, instead of being called.
            return !wait.predicate || wait.predicate();
        case SequenceWait::Kind::While:
            return !wait.predicate || !wait.predicate();
        case SequenceWait::Kind::Sequence:
            return !IsRunning(wait.other);
    }
    return true;
}

SequenceHandle Sequencer::Start(Node& owner, Sequence sequence) {
    if (!sequence.handle_) return {};
    // On this return `sequence` still owns the coroutine and destroys it without any of its body
    // having run.
    if (!owner.ActiveInHierarchy() || owner.IsDestroyed()) {
        log_.Warning("Sequence not started: node \"" + owner.Path() + "\" is not active");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->ownerId = owner.Id();
    // From here the entry owns the frame, and Sweep or the destructor destroys it.
    entry->handle = sequence.Release();
    entry->handle.promise().sequencer = this;
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    // Copied before resuming, because a sequence that ends without waiting is removed by the Sweep
    // below. The caller then gets a non-empty handle that reads as not running.
    const SequenceHandle handle{ref.id};
    Resume(ref);
    Sweep();
    return handle;
}

// Raising the count keeps any Stop or Start made by the sequence from destroying frames in the
// meantime. A sequence that stops itself therefore runs on to its next wait and is removed
// afterwards.
void Sequencer::Resume(Entry& entry) {
    ++busy_;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    --busy_;
    auto& promise = entry.handle.promise();
    if (!promise.failure.empty()) {
        log_.Error("Sequence stopped by an error: " + promise.failure);
        promise.failure.clear();
    }
    if (entry.handle.done()) entry.stopped = true;
}

// An unknown or finished id is ignored, and so is the empty handle's 0, since ids start at 1.
void Sequencer::Stop(SequenceHandle handle) {
    if (Entry* e = FindEntry(handle.id)) e->stopped = true;
    Sweep();
}

void Sequencer::StopAllOf(const Node& owner) {
    for (auto& e : entries_) {
        if (e->ownerId == owner.Id()) e->stopped = true;
    }
    Sweep();
}

bool Sequencer::IsRunning(SequenceHandle handle) const {
    const Entry* e = FindEntry(handle.id);
    return e && !e->stopped;
}

std::size_t Sequencer::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

Sequencer::Entry* Sequencer::FindEntry(uint64_t id) const {
    for (const auto& e : entries_) {
        if (e->id == id) return e.get();
    }
    return nullptr;
}

bool Sequencer::OwnerCanRun(const Entry& entry) const {
    // Looked up by id, since the owner may be gone by now.
    const Node* owner = scene_.FindById(entry.ownerId);
    return owner && !owner->IsDestroyed() && owner->ActiveInHierarchy();
}

// Because entries are walked in start order, a sequence waiting for an earlier one can go on in
// the same frame in which that one ends; waiting for a later one, it goes on a frame afterwards.
void Sequencer::Step() {
    ++busy_;
    // Sequences started during this walk are appended and looked at too; they began to wait in
    // this frame, so they are not due until the next.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running) continue;
        if (!OwnerCanRun(e)) {
            e.stopped = true;
            continue;
        }
        if (IsDue(e.handle.promise().wait)) Resume(e);
    }
    --busy_;
    Sweep();
}

void Sequencer::Sweep() {
    if (busy_ > 0) return;
    // Destroying a frame runs its destructors, which may stop more sequences: loop until still.
    for (;;) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [](const auto& e) { return e->stopped && !e->running; });
        if (it == entries_.end()) return;
        // The entry leaves the list before its frame is destroyed, so destructors that call back
        // find a consistent list without it. The raised count turns their nested Sweep calls into
        // no-ops, and the next round of this loop takes whatever they stopped.
        std::unique_ptr<Entry> dead = std::move(*it);
        entries_.erase(it);
        ++busy_;
        dead->handle.destroy();
        --busy_;
    }
}

}  // namespace host
