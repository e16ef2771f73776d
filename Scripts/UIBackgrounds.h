#pragma once
// UIBackgrounds: the game's background pictures, one for portrait and one for landscape screens,
// painted by the game itself on first use and kept for the run.
#include <memory>
#include <string_view>

#include "core/Image.h"
#include "render/Sprite.h"

namespace wr {

class UIBackgrounds {
public:
    static constexpr std::string_view ResourceName = "UIBackgrounds";

    std::shared_ptr<Sprite> portrait;
    std::shared_ptr<Sprite> landscape;

    /// The backgrounds of this run, painted the first time they are asked for.
    static const UIBackgrounds& Load();
    /// Starts painting the pictures on the engine's workers, so that Load finds them painted or under way.
    static void PaintAhead();
    /// The picture for a width-to-height ratio: landscape above 1 when there is one, else portrait
    /// (or landscape when there is no portrait; either may be empty).
    std::shared_ptr<Sprite> For(float aspect) const;

    /// A soft night-blue gradient with a glow, faint rounded dots and a vignette.
    static Image Paint(int width, int height);
    /// The rows from firstRow (counted from the bottom) of that picture: a band of it.
    static Image PaintRows(int width, int height, int firstRow, int rows);
};

}  // namespace wr
