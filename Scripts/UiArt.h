#pragma once
// UiArt: paints the interface's pictures from distance fields, once per run: icons, button faces, cards,
// stars, the transition badge and the confetti strip. Everything is white (with a soft dark shadow
// under icons) so that a tint gives the colour; icons are shapes first, so they read without it.
// Pictures shown whole are painted at the size they are shown at (PixelsFor), as the nine-sliced faces
// and cards are: one texture pixel per canvas unit, so no screen up to 1.1 pixels a unit enlarges them.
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
    static constexpr int IconPixels = 128;   // the booster bar's icons, painted ahead
    static constexpr float FaceBorder = 40;  // nine-slice border of the button face, in texture pixels
    static constexpr float CardBorder = 60;
    static constexpr float BadgeSide = 300;  // canvas units the transition cover shows its badge across

    /// Starts painting every picture below on the engine's workers, so that asking for one later finds
    /// it painted or under way.
    static void PaintAhead();
    /// Texture pixels a side for a picture shown shownSide canvas units across: whole 32s, never fewer.
    static int PixelsFor(float shownSide);
    static std::shared_ptr<Sprite> Icon(UiIcon icon, float shownSide = IconPixels);
    /// A rounded button face with a darker lip along its lower edge, for nine-sliced drawing.
    static std::shared_ptr<Sprite> ButtonFace();
    /// A rounded card with a rim and a soft shadow, for nine-sliced drawing.
    static std::shared_ptr<Sprite> Card();
    /// A five-pointed star with a bevelled rim.
    static std::shared_ptr<Sprite> Star(float shownSide);
    /// The rosette the transition cover shows.
    static std::shared_ptr<Sprite> Badge();
    /// A small rounded strip of paper for the confetti.
    static std::shared_ptr<Sprite> ConfettiStrip();

    /// The icon's pixels: white shape over a dark shadow, pixels square.
    static Image PaintIcon(UiIcon icon, int pixels = IconPixels);
    static Image PaintStar(int pixels);
    /// The signed distance to the icon's shape at p (both axes -1..1, y up); negative inside.
    static float IconDistance(UiIcon icon, Vector2 p);
};

}  // namespace wr
