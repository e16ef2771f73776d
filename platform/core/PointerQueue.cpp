#include "core/PointerQueue.h"

namespace wr {

void PointerQueue::Push(Vector2 screenPosition, bool isDown) {
    // Samples of one down state are always taken in the same frame: only the last position counts.
    if (!samples.empty() && samples.back().isDown == isDown)
        samples.back().position = screenPosition;
    else
        samples.push_back({screenPosition, isDown});
}

PointerState PointerQueue::NextFrame(const PointerState& last) {
    PointerState next{last.position, last.isDown};
    bool changed = false;
    while (!samples.empty()) {
        const Sample& sample = samples.front();
        if (sample.isDown != next.isDown) {
            if (changed)
                break;
            changed = true;
            next.isDown = sample.isDown;
        }
        next.position = sample.position;
        samples.pop_front();
        ++taken;
    }
    next.pressedThisFrame = changed && next.isDown;
    next.releasedThisFrame = changed && !next.isDown;
    return next;
}

}  // namespace wr
