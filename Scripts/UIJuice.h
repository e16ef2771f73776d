#pragma once
// UIJuice: the interface's shared motion, all on unscaled time so that it plays while the game is paused.
// Pages fade and spring in or drop away, items slide in from off screen or pop up from nothing, and two
// celebrations: confetti over a panel and sparkles round an icon. A page is a UI object with an alpha
// group (added on demand) and normally a child "Window", its visible card. Every rect a motion here
// touches remembers the anchored position it had then, its home, so interrupted motions never drift.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/Image.h"
#include "core/Math.h"
#include "render/Sprite.h"
#include "tween/Tween.h"
#include "ui/AlphaGroup.h"
#include "ui/RectTransform.h"

namespace wr {

class SceneObject;

class UIJuice {
public:
    static constexpr std::array<Color, 8> ConfettiColors = {
        Color::FromBytes(255, 214, 10),  Color::FromBytes(255, 90, 95),  Color::FromBytes(255, 140, 40),
        Color::FromBytes(70, 220, 110),  Color::FromBytes(60, 175, 255), Color::FromBytes(175, 95, 245),
        Color::FromBytes(255, 105, 180), Color::FromBytes(40, 225, 215)};

    /// Activates the page, fades it in, springs its window up from below and pops the window's children.
    static void ShowPage(SceneObject* panel, RectTransform* window = nullptr);
    /// Drops the window away and fades the page out, then deactivates it and calls done.
    static void HidePage(SceneObject* panel, std::function<void()> done = {},
                         RectTransform* window = nullptr);
    /// Slides the rect from home + offset to home, out-back.
    static Tween EnterFrom(RectTransform& rect, Vector2 offset, float delay, float duration);
    /// Grows the object from nothing to scale 1, out-back.
    static Tween PopIn(SceneObject& object, float delay, float duration);
    /// Two confetti cannons from the lower corners, a fountain and a rain: 165 pieces.
    static void Celebrate(RectTransform* area, std::shared_ptr<Sprite> stripSprite);
    static void Confetti(RectTransform* area, const std::shared_ptr<Sprite>& sprite, int count);
    /// Stars and dots that fly out evenly round the target and fade.
    static void SparkleBurst(RectTransform* target, float delay, int count);

    /// The rect's home anchored position: the one it had when a motion here first touched it.
    static Vector2 Home(RectTransform& rect);
    /// How many homes the run keeps: those of rects still alive.
    static std::size_t HomesKept();
    /// The object's alpha group, added when it has none.
    static AlphaGroup& Group(SceneObject& object);

    static std::shared_ptr<Sprite> CircleSprite();
    static std::shared_ptr<Sprite> StarSprite();
    /// A 64 x 64 white disc or five-pointed star (one point down) with a one-pixel soft edge.
    static Image PaintSprite(bool star);

private:
    static void Cannon(RectTransform& area, const std::shared_ptr<Sprite>& sprite, Vector2 from, Vector2 dir,
                       int count, float delay);
    static void Rain(RectTransform& area, const std::shared_ptr<Sprite>& sprite, int count, float delay);
    static RectTransform& Piece(RectTransform& area, const std::shared_ptr<Sprite>& stripSprite);
    static void Fly(RectTransform& rect, Vector2 peak, float halfHeight, float riseTime, float delay);
};

}  // namespace wr
