// Callback: a callable that listener lists can find again, equal by object and method.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

namespace host {

// A callable that remembers what it was made from, so that listener lists can find it again.
// Made with Bind(object, &Class::Method), two callbacks are equal when both the object and the
// method match, even if they were made separately. Made from a lambda, a callback equals only its
// own copies. An empty callback ("none") equals only another empty one.
template <class... Args>
class Callback {
  public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F&& f) : call_(std::make_shared<Fn>(std::forward<F>(f))) {
        identity_.object = call_.get();
    }

    template <class T, class R>
    static Callback Bind(T* object, R (T::*method)(Args...)) {
        return MakeBound(object, method);
    }
    template <class T, class R>
    static Callback Bind(const T* object, R (T::*method)(Args...) const) {
        return MakeBound(object, method);
    }

    explicit operator bool() const { return static_cast<bool>(call_); }

    void operator()(Args... args) const {
        if (call_) (*call_)(std::forward<Args>(args)...);
    }

    friend bool operator==(const Callback& a, const Callback& b) {
        if (!a.call_ || !b.call_) return !a.call_ && !b.call_;
        return a.identity_.object == b.identity_.object && a.identity_.type == b.identity_.type &&
               std::memcmp(a.identity_.method, b.identity_.method, sizeof a.identity_.method) == 0;
    }

  private:
    using Fn = std::function<void(Args...)>;
    struct Identity {
        const void* object = nullptr;
        const std::type_info* type = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
    };

    template <class T, class M>
    static Callback MakeBound(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(Identity::method), "member pointer too large");
        Callback c;
        c.call_ = std::make_shared<Fn>(
            [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); });
        c.identity_.object = object;
        c.identity_.type = &typeid(M);
        std::memcpy(c.identity_.method, &method, sizeof(M));
        return c;
    }

    std::shared_ptr<Fn> call_;
    Identity identity_;
};

}  // namespace host
