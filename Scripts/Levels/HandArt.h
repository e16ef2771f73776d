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
    static constexpr int Width = 128;
    static constexpr int Height = 160;
    /// Where the index finger touches, in pixels of the upward-pointing picture.
    static constexpr Vector2 Fingertip{46, 148};

    /// World units of height at scale 1: the hand reaches well past the cell it points at.
    static constexpr float WorldHeight = 1.4f;

    /// Pointing up, pivot at the fingertip, WorldHeight tall: the hand on the board.
    static std::shared_ptr<Sprite> WorldHand();
    /// Pointing down, for the HUD: it presses buttons from above, its body clear of the screen's edge.
    static std::shared_ptr<Sprite> UiHand();
    /// The fingertip of UiHand as a share of its picture (the pivot to give its UI rectangle).
    static constexpr Vector2 UiFingertipPivot() { return {Fingertip.x / Width, 1 - Fingertip.y / Height}; }

    /// The upward-pointing picture.
    static Image Paint();
};

}  // namespace wr
