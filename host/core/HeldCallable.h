// HeldCallable: a lambda's copy on the heap, shared by the copies of the callable that made it.
#pragma once

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

namespace host::detail {

// The count and the way to free it, the same for every kind of lambda.
struct HeldNode {
    std::atomic<long> refs{1};
    void (*destroy)(HeldNode*) = nullptr;
};

template <class F>
struct Held : HeldNode {
    template <class G>
    explicit Held(G&& g) : f(std::forward<G>(g)) {}
    F f;
};

template <class H>
void FreeHeld(HeldNode* node) {
    delete static_cast<H*>(node);
}
// Most lambdas hold only pointers and numbers: one function frees them all.
inline void FreeTrivialHeld(HeldNode* node) {
    ::operator delete(node);
}

// A new heap copy of `f`, its count at one.
template <class F>
Held<std::decay_t<F>>* Hold(F&& f) {
    using H = Held<std::decay_t<F>>;
    auto* held = new H(std::forward<F>(f));
    held->destroy =
        std::is_trivially_destructible_v<H> && alignof(H) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__
            ? &FreeTrivialHeld
            : &FreeHeld<H>;
    return held;
}

inline void ShareHeld(HeldNode* node) {
    if (node) node->refs.fetch_add(1, std::memory_order_relaxed);
}
inline void DropHeld(HeldNode* node) {
    if (node && node->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) node->destroy(node);
}

}  // namespace host::detail
