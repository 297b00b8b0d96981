// Resumable routines on C++20 coroutines, stepped once a frame by the engine.
//
//   Routine Blink(Image* image) {            // a routine is any function returning Routine
//       while (true) {
//           co_await WaitSeconds{0.5f};      // game seconds (stops while the time scale is 0)
//           co_await NextFrame();            // the next frame
//           co_await WaitUntil([&] { ... }); // checked once a frame
//           co_await Wait(otherHandle);      // until another routine has ended
//           co_await Child();                // starts Child on the same owner and waits for it
//       }
//   }
//   RoutineHandle h = component->StartRoutine(Blink(image));   // first step runs here, at once
//
// A routine never resumes in the frame step in which it suspended: every wait ends at the earliest
// in the routine phase of the next frame. An exception in a step is logged at error severity and
// ends that routine only. A routine belongs to the component that started it and ends with it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Quillfen::Engine {

class Component;
struct RoutineState;
class Routine;

struct WaitSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitUntilTag {};
// Waits until predicate() is true, checked once a frame; the predicate is stored in the routine at
// once. GCC 12 destroys the temporaries of a co_await expression twice, so a lambda that owns
// state (captures a shared_ptr, a string...) must be a named local, passed as an lvalue:
//     auto loaded = [request] { return request->done; };
//     co_await WaitUntil(loaded);
// A temporary lambda that owns something is refused at compile time.
template <class F>
WaitUntilTag WaitUntil(F&& predicate);

class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;    // started and neither finished nor stopped
    explicit operator bool() const { return !_state.expired(); }

private:
    friend class RoutineScheduler;
    friend struct Wait;
    friend class Routine;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
    std::weak_ptr<RoutineState> _state;
};

struct Wait {
    RoutineHandle other;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // By reference, moving the contents out, for the same GCC 12 fault as WaitUntil's.
        std::suspend_always await_transform(WaitSeconds wait);
        std::suspend_always await_transform(NextFrame wait);
        std::suspend_always await_transform(WaitUntilTag wait);
        struct WaitAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Wait&& wait);
        WaitAwaiter await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();   // a routine that was never started is dropped here

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle Release() { return std::exchange(_handle, {}); }
    Handle _handle;
};

namespace Detail {
void SetWaitPredicate(std::function<bool()> predicate);   // on the routine whose step is running
}

template <class F>
WaitUntilTag WaitUntil(F&& predicate) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "WaitUntil: a predicate that owns state must be a named local (GCC 12 destroys co_await temporaries twice)");
    Detail::SetWaitPredicate(std::function<bool()>(std::forward<F>(predicate)));
    return {};
}

} // namespace Quillfen::Engine
