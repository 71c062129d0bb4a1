// Callback: a callable that listener lists can find again, equal by object and method.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "host/core/HeldCallable.h"

namespace host {

// A callable that remembers what it was made from, so that listener lists can find it again.
// Made with Bind(object, &Class::Method), two callbacks are equal when both the object and the
// method match, even if they were made separately. Made from a lambda, a callback equals only its
// own copies. An empty callback ("none") equals only another empty one.
//
// Hand-made rather than a std::function: the game makes callbacks of more than a thousand kinds,
// and each kind costs one small call function here (a bound method needs no allocation at all)
// where a std::function costs a whole table of them.
template <class... Args>
class Callback {
  public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F&& f) {
        node_ = detail::Hold(std::forward<F>(f));
        invoke_ = &CallHeld<detail::Held<std::decay_t<F>>>;
        identity_.object = node_;
    }

    template <class T, class R>
    static Callback Bind(T* object, R (T::*method)(Args...)) {
        return MakeBound(object, method);
    }
    template <class T, class R>
    static Callback Bind(const T* object, R (T::*method)(Args...) const) {
        return MakeBound(object, method);
    }

    Callback(const Callback& other)
        : node_(other.node_), invoke_(other.invoke_), identity_(other.identity_) {
        detail::ShareHeld(node_);
    }
    Callback(Callback&& other) noexcept
        : node_(other.node_), invoke_(other.invoke_), identity_(other.identity_) {
        other.node_ = nullptr;
        other.invoke_ = nullptr;
        other.identity_ = Identity{};
    }
    Callback& operator=(const Callback& other) {
        if (this != &other) *this = Callback(other);
        return *this;
    }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Release();
            node_ = std::exchange(other.node_, nullptr);
            invoke_ = std::exchange(other.invoke_, nullptr);
            identity_ = std::exchange(other.identity_, Identity{});
        }
        return *this;
    }
    ~Callback() { Release(); }

    explicit operator bool() const { return invoke_ != nullptr; }

    void operator()(Args... args) const {
        if (invoke_) invoke_(*this, std::forward<Args>(args)...);
    }

    // The call function stands for the kind (the lambda's type, or the class and method type).
    friend bool operator==(const Callback& a, const Callback& b) {
        if (!a.invoke_ || !b.invoke_) return !a.invoke_ && !b.invoke_;
        return a.identity_.object == b.identity_.object && a.invoke_ == b.invoke_ &&
               std::memcmp(a.identity_.method, b.identity_.method, sizeof a.identity_.method) == 0;
    }

  private:
    using Invoke = void (*)(const Callback&, Args&&...);

    struct Identity {
        const void* object = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
    };

    template <class H>
    static void CallHeld(const Callback& self, Args&&... args) {
        static_cast<H*>(self.node_)->f(std::forward<Args>(args)...);
    }
    template <class T, class M>
    static void CallBound(const Callback& self, Args&&... args) {
        M method;
        std::memcpy(&method, self.identity_.method, sizeof(M));
        T* object = static_cast<T*>(const_cast<void*>(self.identity_.object));
        (object->*method)(std::forward<Args>(args)...);
    }
    template <class T, class M>
    static Callback MakeBound(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(Identity::method), "member pointer too large");
        Callback c;
        c.invoke_ = &CallBound<T, M>;
        c.identity_.object = object;
        std::memcpy(c.identity_.method, &method, sizeof(M));
        return c;
    }

    void Release() { detail::DropHeld(node_); }

    detail::HeldNode* node_ = nullptr;
    Invoke invoke_ = nullptr;
    Identity identity_;
};

}  // namespace host
