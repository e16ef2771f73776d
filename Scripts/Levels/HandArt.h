#pragma once
// HandArt: the tutorial's pointing hand, a white cartoon glove with a dark outline and a blue cuff,
// painted from distance fields and kept for the run.
#include <memory>

#include "core/Image.h"
#include "core/Math.h"
#include "render/Sprite.h"

namespace wr {

class HandArt {
public:
    /// The glove is drawn on a Width x Height frame and painted Density texture pixels to a unit of it,
    /// enough for the hand as the largest boards' cells and the HUD show it.
    static constexpr int Width = 128;
    static constexpr int Height = 160;
    static constexpr int Density = 2;
    /// Where the index finger touches, in units of that frame.
    static constexpr Vector2 Fingertip{46, 148};

    /// World units of height at scale 1: the hand reaches well past the cell it points at.
    static constexpr float WorldHeight = 1.4f;

    /// Pivot at the fingertip, WorldHeight tall: the hand on the board and on the HUD (where it presses
    /// a button from below, leaving the top of the button's icon in sight).
    static std::shared_ptr<Sprite> Hand();
    /// Starts painting the hand on the engine's workers, so that Hand finds it painted or under way.
    static void PaintAhead();
    /// The fingertip as a share of the picture: the pivot to give the hand's UI rectangle.
    static constexpr Vector2 FingertipPivot() { return {Fingertip.x / Width, Fingertip.y / Height}; }

    /// The picture, pointing up, Width x Height times Density pixels.
    static Image Paint();
};

}  // namespace wr
