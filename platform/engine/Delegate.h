#pragma once
// A callable with identity. Two delegates are the same listener when they bind the same member
// function to the same object (or the same free function), or when they carry the same token.
#include <functional>
#include <stdexcept>
#include <utility>

namespace engine {

namespace detail {
template <auto Fn>
struct FunctionTag {
    static inline const char tag = 0;
};
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    // Binds a member function to an object: identity is (object, member function).
    template <auto Method, class T>
    static Delegate Bind(T* target) {
        Delegate d;
        d.target_ = target;
        d.method_ = &detail::FunctionTag<Method>::tag;
        d.fn_ = [target](A... args) -> R { return (target->*Method)(std::forward<A>(args)...); };
        return d;
    }

    // Binds a free or static function: identity is the function.
    template <auto Function>
    static Delegate Bind() {
        Delegate d;
        d.method_ = &detail::FunctionTag<Function>::tag;
        d.fn_ = [](A... args) -> R { return Function(std::forward<A>(args)...); };
        return d;
    }

    // Any callable under an explicit token: identity is the token (for example the owner's address).
    template <class F>
    Delegate(const void* token, F&& fn) : target_(token), fn_(std::forward<F>(fn)) {}

    R operator()(A... args) const {
        if (!fn_) throw std::bad_function_call();
        return fn_(std::forward<A>(args)...);
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }

    bool operator==(const Delegate& other) const { return target_ == other.target_ && method_ == other.method_; }

    const void* target() const { return target_; }

private:
    const void* target_ = nullptr;
    const void* method_ = nullptr;
    std::function<R(A...)> fn_;
};

}  // namespace engine
