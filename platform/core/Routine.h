#pragma once
// Routines: member coroutines of a component that wait game time, real time or a frame, then resume.
//
//   Routine Blink(float pause) {            // parameters by value: the frame outlives the caller
//       co_await WaitSeconds(pause);
//       ...
//   }
//   StartRoutine(Blink(2));
//
// The engine owns every routine frame. It runs the routine at once up to its first wait, resumes it
// once per frame when the wait is over (after the components' OnFrame), and destroys the frame when the
// routine ends, when its component is destroyed or its object deactivated, or on StopAllRoutines. Code
// after a wait therefore never runs once its component is gone.
#include <exception>
#include <utility>
#include "Coroutine.h"

namespace wr {

/// Resume once this many seconds of scaled game time have passed (never in the same frame).
struct WaitSeconds {
    float seconds;
};
/// Resume once this many seconds of real time have passed, whatever the time scale.
struct WaitUnscaledSeconds {
    float seconds;
};
/// Resume in the next frame.
struct NextFrame {};

class Routine {
public:
    enum class WaitKind { Frame, GameTime, RealTime };
    struct Wait {
        WaitKind kind = WaitKind::Frame;
        double resumeAt = 0;  // on the clock that kind names
        long earliestFrame = 0;
    };

    struct promise_type {
        Wait wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        coro::suspend_always await_transform(WaitSeconds request);
        coro::suspend_always await_transform(WaitUnscaledSeconds request);
        coro::suspend_always await_transform(NextFrame);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle)
            handle.destroy();
        handle = {};
    }
    Handle handle;
};

}  // namespace wr
