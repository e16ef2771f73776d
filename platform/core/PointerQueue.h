#pragma once
// PointerQueue: the pointer samples that backends and scripted input push between frames, handed to the
// engine one frame at a time. The down state changes at most once a frame, so a press and its release
// never land in the same frame and no quick tap is lost: the later change waits for the next frame.
#include <deque>

#include "core/Math.h"

namespace wr {

struct PointerState {
    Vector2 position;  // screen pixels, origin bottom-left
    bool isDown = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

class PointerQueue {
public:
    /// The pointer is at the screen point, down or not, from now on.
    void Push(Vector2 screenPosition, bool isDown);
    /// The pointer of the next frame: last frame's, moved by the samples due, with this frame's edges.
    PointerState NextFrame(const PointerState& last);
    bool Empty() const { return samples.empty(); }
    /// Samples the frames have taken so far and samples still waiting: together, a mark for the
    /// frame that takes what was pushed by now.
    std::size_t TakenCount() const { return taken; }
    std::size_t PendingCount() const { return samples.size(); }

private:
    struct Sample {
        Vector2 position;
        bool isDown = false;
    };
    std::deque<Sample> samples;
    std::size_t taken = 0;
};

}  // namespace wr
