#pragma once
// What a component hears in its pointer moments: where the pointer is on the screen, where that is in
// the world through the camera that routed the press, and which moment this is.
#include "core/Math.h"

namespace wr {

enum class PointerPhase { Down, Held, Up };

struct PointerEvent {
    Vector2 screen;  // pixels, origin bottom-left
    Vector3 world;   // z 0; the screen point when no camera routed the press
    PointerPhase phase = PointerPhase::Down;
};

}  // namespace wr
