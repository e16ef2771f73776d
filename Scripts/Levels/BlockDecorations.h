#pragma once
#include <array>
#include <span>

#include "Cell.h"
#include "core/Image.h"
#include "core/Math.h"

namespace wr {

/// The marks painted over a block slab to show its kind (arrows, rivets, chains, the link mark), and the
/// key picture. They work in place on the block's pixels, in cell units at the block's pixelsPerCell.
class BlockDecorations {
public:
    /// Rivet centres within a cell, in cells from its lower left corner.
    static constexpr std::array<Vector2, 4> RivetCentres = {
        {{0.25f, 0.3f}, {0.75f, 0.3f}, {0.25f, 0.78f}, {0.75f, 0.78f}}};
    static constexpr Color DarkSteel = Color::FromBytes(70, 76, 92);
    static constexpr Color LightSteel = Color::FromBytes(185, 192, 210);
    static constexpr Color KeyOutline = Color::FromBytes(45, 30, 60);
    static constexpr int KeySize = 64;

    /// A white arrow with a faint shadow along the axis of the outline rectangles' bounding box.
    /// art is a horizontal double-headed arrow whose alpha is the arrow.
    static void DrawDoubleArrow(Image& pixels, float pixelsPerCell, std::span<const Rect> rects,
                                bool horizontal, const Image& art);
    /// The arrow's opacity at offset d (cells) from its centre: length along the axis, thick across it,
    /// each head capCells long on the block and cap pixels wide in the picture.
    static float ArrowAlpha(const Image& art, Vector2 d, bool horizontal, float length, float thick,
                            float capCells, float cap);
    /// Four soft dark dots per cell.
    static void DrawRivets(Image& pixels, float pixelsPerCell, std::span<const Cell> shape);
    /// Two chains of seven links across each cell's diagonals.
    static void DrawChains(Image& pixels, float pixelsPerCell, std::span<const Cell> shape);
    /// Two interlocked white rings on the cell nearest the middle of the block.
    static void DrawLinkMark(Image& pixels, float pixelsPerCell, std::span<const Cell> shape);
    /// The key that rides above a key-carrying snake: white to be tinted, with a dark outline.
    static Image PaintKey();
};

}  // namespace wr
