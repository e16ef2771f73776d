#pragma once
// UiArt: paints the interface's pictures from distance fields, once per run: icons, button faces, cards,
// stars, the transition badge and the confetti strip. Everything is white (with a soft dark shadow
// under icons) so that a tint gives the colour; icons are shapes first, so they read without it.
#include <memory>

#include "core/Image.h"
#include "render/Sprite.h"

namespace wr {

enum class UiIcon {
    Hammer,
    Remove,
    Freeze,
    Pause,
    Home,
    Retry,
    Next,
    Settings,
    SoundOn,
    SoundOff,
    VibrationOn,
    VibrationOff,
    Clock,
    Lock,
    Levels,  // a grid of tiles: the level map
    Close,   // the last: UiIconCount follows it
};
constexpr int UiIconCount = static_cast<int>(UiIcon::Close) + 1;

class UiArt {
public:
    static constexpr int IconPixels = 128;
    static constexpr float FaceBorder = 40;  // nine-slice border of the button face, in texture pixels
    static constexpr float CardBorder = 60;

    /// Starts painting every picture below on the engine's workers, so that asking for one later finds
    /// it painted or under way.
    static void PaintAhead();
    static std::shared_ptr<Sprite> Icon(UiIcon icon);
    /// A rounded button face with a darker lip along its lower edge, for nine-sliced drawing.
    static std::shared_ptr<Sprite> ButtonFace();
    /// A rounded card with a rim and a soft shadow, for nine-sliced drawing.
    static std::shared_ptr<Sprite> Card();
    /// A five-pointed star with a bevelled rim.
    static std::shared_ptr<Sprite> Star();
    /// The rosette the transition cover shows.
    static std::shared_ptr<Sprite> Badge();
    /// A small rounded strip of paper for the confetti.
    static std::shared_ptr<Sprite> ConfettiStrip();

    /// The icon's pixels: white shape over a dark shadow, IconPixels square.
    static Image PaintIcon(UiIcon icon);
    /// The signed distance to the icon's shape at p (both axes -1..1, y up); negative inside.
    static float IconDistance(UiIcon icon, Vector2 p);
};

}  // namespace wr
