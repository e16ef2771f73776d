#pragma once
// What a component hears in its pointer moments: where the pointer is on the screen, where that is in
// the world through the camera that routed the press, and which moment this is.
#include "core/Math.h"

namespace wr {

// Cancel: the press was given up before its release (a drag took it over); it comes to OnPointerUp.
enum class PointerPhase { Down, Held, Up, Cancel };

struct PointerEvent {
    Vector2 screen;  // pixels, origin bottom-left
    Vector3 world;   // z 0; the screen point when no camera routed the press
    PointerPhase phase = PointerPhase::Down;
};

}  // namespace wr
