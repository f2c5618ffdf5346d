#pragma once
// Routines: C++20 coroutines that the engine steps across frames.
//
//   Routine Blink(SceneObject* target) {
//       for (;;) {
//           target->SetActive(!target->activeSelf());
//           co_await WaitSeconds(0.5f);
//       }
//   }
//   RoutineHandle h = behaviour->StartRoutine(Blink(obj));
//
// A routine is started on a behaviour (Behaviour::StartRoutine); its first step runs inside that
// call, up to its first co_await. Waits:
//   co_await WaitNextFrame();          resumes after Update of the next frame
//   co_await WaitSeconds(s);           after s seconds of scaled time (Time::time), next frame at the earliest
//                                      (a NaN s counts as 0)
//   co_await WaitRealSeconds(s);       after s seconds of real time (Time::realtimeSinceStartup), likewise
//   co_await WaitEndOfFrame();         after LateUpdate of the current frame (the next one when already there)
//   co_await WaitUntil(condition);     at once when the condition holds, else checked once per frame after Update
//   co_await WaitWhile(condition);     the same with the condition negated
//   co_await handle;                   when the routine of that handle ends (at once when it already has)
//   co_await SubRoutine(...);          starts SubRoutine on the same behaviour and resumes when it ends
// The routines that wait on another resume at the moment it ends, in the order they began waiting.
// A sub-routine started by co_await is stopped together with the routine that awaits it.
//
// A routine ends when it returns, when it is stopped (StopRoutine, StopAllRoutines), when its
// behaviour or object is destroyed, or when its object becomes inactive in the hierarchy. An
// exception that escapes a step is logged (Log::Exception with its what()) and ends that routine.
// A routine stopped from inside its own step ends when that step suspends.
//
// A lambda coroutine keeps its captures in the lambda object, which must outlive the routine;
// prefer coroutine functions that take what they need as parameters.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

namespace engine {

class Engine;
class Routine;

// Identifies a started routine. Empty (valid() false) when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

    struct Awaiter {
        uint64_t id;
        bool await_ready() const;
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) const {
            Suspend(h.promise().engine, h.promise().id);
        }
        void await_resume() const noexcept {}
        void Suspend(Engine* engine, uint64_t self) const;
    };
    Awaiter operator co_await() const { return Awaiter{id_}; }

private:
    uint64_t id_ = 0;
};

class Routine {
public:
    struct promise_type {
        Engine* engine = nullptr;  // set when the routine is started
        uint64_t id = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The engine destroys the frame once the routine has ended.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (the engine takes it when the routine starts).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine from inside another one runs it as a sub-routine on the same behaviour.
    struct SubAwaiter {
        Routine* routine;
        uint64_t child = 0;
        bool await_ready() const noexcept { return false; }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> h) {
            return Suspend(h.promise().engine, h.promise().id);
        }
        void await_resume() const noexcept {}
        bool Suspend(Engine* engine, uint64_t parent);
    };
    SubAwaiter operator co_await() && { return SubAwaiter{this}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_{};
};

// ---- waits ---------------------------------------------------------------------------------

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// g++ 12 destroys a capturing lambda written inside a co_await expression twice, which frees what
// its captures own while the routine still uses it. So a condition whose captures own something is
// taken only as a named object: `auto ready = [state] { ... }; co_await WaitUntil(ready);`.
// Captureless lambdas, plain pointers captured and std::function objects are taken as they come.
template <class F>
concept OwningTemporaryCondition =
    !std::is_lvalue_reference_v<F> && !std::is_trivially_destructible_v<std::remove_cvref_t<F>> &&
    !std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>;

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    template <class F>
    requires OwningTemporaryCondition<F>
    explicit WaitUntil(F&&) = delete;  // name the condition first (see above)
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c)
        : WaitUntil(std::function<bool()>([c = std::move(c)] { return !c(); })) {}
    template <class F>
    requires OwningTemporaryCondition<F>
    explicit WaitWhile(F&&) = delete;  // name the condition first (see above)
};

}  // namespace engine
