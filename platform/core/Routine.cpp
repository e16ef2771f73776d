/*
 * Each co_await on a wait request records in the promise what the routine waits for, then suspends
 * it unconditionally.
 */
#include "core/Routine.h"

#include "core/Engine.h"

namespace wr {
namespace {
// A wait is never over in the frame that started it.
coro::suspend_always Suspend(Routine::promise_type& promise, Routine::WaitKind kind, double resumeAt) {
    promise.wait = {kind, resumeAt, Engine::Current().Clock().frame + 1};
    return {};
}
}  // namespace

coro::suspend_always Routine::promise_type::await_transform(WaitSeconds request) {
    // The due time is absolute, fixed at the co_await: 0.5 seconds asked at 12 gives 12.5.
    return Suspend(*this, WaitKind::GameTime, Engine::Current().Clock().gameSeconds + request.seconds);
}

coro::suspend_always Routine::promise_type::await_transform(WaitUnscaledSeconds request) {
    return Suspend(*this, WaitKind::RealTime, Engine::Current().Clock().unscaledSeconds + request.seconds);
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    // No clock time applies, so only the frame number set by Suspend matters.
    return Suspend(*this, WaitKind::Frame, 0);
}

}  // namespace wr
