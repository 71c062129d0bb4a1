// Function: a hand-made callable for a result or a call made later, small lambdas held in place.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "host/core/HeldCallable.h"

namespace host {

template <class Signature>
class Function;

// A hand-made callable like host::Callback, without its identity: for a call with a result (a
// predicate, a value's getter, a maker) and for a call held to be made later that no listener
// list needs to find again (a tween's completion, a timer). Each kind of lambda costs one small
// call function (and one that frees it, if it holds more than pointers and numbers), where a
// std::function costs a whole table of them. A lambda of a pointer or two and numbers is held in
// place, with no allocation; that also keeps `co_await WaitUntil{[&] {...}}` safe, where GCC 12
// ends the temporary's life before the awaiter is done with it (bytes in place survive that, a
// heap copy does not). Others (larger, or `mutable`) live on the heap, shared by the copies and
// freed with the last of them. An empty function's call gives a value-initialised result.
template <class R, class... Args>
class Function<R(Args...)> {
  public:
    Function() = default;
    Function(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Function>>>
    Function(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (sizeof(D) <= sizeof(local_) && alignof(D) <= alignof(void*) &&
                      std::is_trivially_copyable_v<D> &&
                      std::is_invocable_r_v<R, const D&, Args...>) {
            new (local_) D(std::forward<F>(f));
            invoke_ = &CallLocal<D>;
        } else {
            node_ = detail::Hold(std::forward<F>(f));
            invoke_ = &CallHeld<detail::Held<D>>;
        }
    }

    Function(const Function& other) : node_(other.node_), invoke_(other.invoke_) {
        std::memcpy(local_, other.local_, sizeof local_);
        detail::ShareHeld(node_);
    }
    Function(Function&& other) noexcept : node_(other.node_), invoke_(other.invoke_) {
        std::memcpy(local_, other.local_, sizeof local_);
        other.node_ = nullptr;
        other.invoke_ = nullptr;
    }
    Function& operator=(const Function& other) {
        if (this != &other) *this = Function(other);
        return *this;
    }
    Function& operator=(Function&& other) noexcept {
        if (this != &other) {
            detail::DropHeld(node_);
            node_ = std::exchange(other.node_, nullptr);
            invoke_ = std::exchange(other.invoke_, nullptr);
            std::memcpy(local_, other.local_, sizeof local_);
        }
        return *this;
    }
    ~Function() { detail::DropHeld(node_); }

    explicit operator bool() const { return invoke_ != nullptr; }

    R operator()(Args... args) const {
        if (!invoke_) return R();
        return invoke_(*this, std::forward<Args>(args)...);
    }

  private:
    using Invoke = R (*)(const Function&, Args&&...);

    template <class D>
    static R CallLocal(const Function& self, Args&&... args) {
        return Call<R>(*std::launder(reinterpret_cast<const D*>(self.local_)),
                       std::forward<Args>(args)...);
    }
    template <class H>
    static R CallHeld(const Function& self, Args&&... args) {
        return Call<R>(static_cast<H*>(self.node_)->f, std::forward<Args>(args)...);
    }
    // A Function<void(...)> drops whatever its lambda gives back.
    template <class Result, class F>
    static Result Call(F& f, Args&&... args) {
        if constexpr (std::is_void_v<Result>) {
            f(std::forward<Args>(args)...);
        } else {
            return f(std::forward<Args>(args)...);
        }
    }

    detail::HeldNode* node_ = nullptr;  // a lambda on the heap, or none
    Invoke invoke_ = nullptr;
    alignas(void*) unsigned char local_[2 * sizeof(void*)] = {};  // a lambda held in place
};

}  // namespace host
