#include "core/Routine.h"

#include "core/Engine.h"

namespace wr {
namespace {
// A wait is never over in the frame that started it.
std::suspend_always Wait(Routine::promise_type& promise, Routine::WaitKind kind, double resumeAt) {
    promise.waitKind = kind;
    promise.resumeAt = resumeAt;
    promise.earliestFrame = Engine::Current().Clock().frame + 1;
    return {};
}
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    return Wait(*this, WaitKind::GameTime, Engine::Current().Clock().gameSeconds + wait.seconds);
}

std::suspend_always Routine::promise_type::await_transform(WaitUnscaledSeconds wait) {
    return Wait(*this, WaitKind::RealTime, Engine::Current().Clock().unscaledSeconds + wait.seconds);
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    return Wait(*this, WaitKind::Frame, 0);
}

}  // namespace wr
