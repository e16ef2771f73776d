#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "BlockDef.h"
#include "BlockKind.h"
#include "Cell.h"
#include "core/Image.h"
#include "core/Math.h"
#include "render/Sprite.h"

namespace wr {

/// Paints the block sprites (rounded, bevelled slabs with the marks of their kind), the board's rounded
/// rectangles and the key into the run's atlas, and keeps every sprite it made for the run, by key.
/// Block pictures are laid out in cells: (0, 0) is the lower left corner and cell (x, y) covers
/// [x, x + 1] x [y, y + 1], at PixelsPerCell pixels per cell (fewer on boards too large to show that
/// many, see DensityFor), rows from the bottom.
class BoardArt {
public:
    static constexpr int PixelsPerCell = 96;
    /// The most screen pixels a board spans on the largest screen the game is made for (a tablet 2048
    /// pixels across): block art need not be denser than a board shows it.
    static constexpr int LargestBoardPixels = 2048;
    static constexpr int MinPixelsPerCell = 16;
    static constexpr float Margin = 0.04f;  // gap between a block's outline and its cell border, in cells
    static constexpr float Radius = 0.16f;  // radius of the outer corners
    static constexpr float Lip = 0.11f;     // height of the dark band along lower edges
    static constexpr float Fillet = 0.16f;  // radius of the inner corners

    /// A concave corner of a block outline.
    struct Bend {
        Vector2 corner;  // where the two straight edges meet, in cells
        Vector2 open;    // diagonal (components +1 or -1) from the corner into the empty quadrant
    };

    /// What a block sprite shows: its relative cells, kind, fill and link flag.
    struct BlockLook {
        std::vector<Cell> shape;
        BlockKind kind = BlockKind::Free;
        Color color;
        bool linked = false;
    };

    /// The fill of a level block: the ice or fixed colour for those kinds, else the palette entry.
    static Color BlockColor(const BlockDef& def);

    // --- Cached sprites ------------------------------------------------------------------------------
    /// The sprite of a block with these relative cells (all coordinates 0 or more); pivot at the centre
    /// of cell (0, 0), one cell per world unit.
    static std::shared_ptr<Sprite> BlockSprite(std::span<const Cell> shape, BlockKind kind, Color color,
                                               bool linked);
    /// Paints every look not cached yet at once, on the engine's workers, so that BlockSprite finds them.
    static void PaintAhead(std::span<const BlockLook> looks);
    /// Block art from now on is painted at the density a board of this many cells needs.
    static void SetBoardSize(int columns, int rows);
    /// Pixels per cell for a board of this many cells: enough for the largest screen, at most
    /// PixelsPerCell.
    static int DensityFor(int columns, int rows);
    /// A white rounded square for nine-sliced drawing, its corners `corner` world units in radius.
    static std::shared_ptr<Sprite> RoundedRect(float corner);
    /// The key picture, white to be tinted.
    static std::shared_ptr<Sprite> KeySprite();
    /// Drops cached sprites that nothing else holds until the cache keeps at most keepPixels of texture;
    /// they are painted again when asked for. Every new block sprite trims the cache to CachePixelBudget,
    /// and so does each PaintAhead before it paints.
    static void TrimCache(std::size_t keepPixels);
    static constexpr std::size_t CachePixelBudget = std::size_t{16} << 20;  // 64 MB of RGBA
    /// The arrow picture "GameAssets/arrow_double", looked for once; null when missing.
    static const Image* ArrowArt();

    // --- Painting ------------------------------------------------------------------------------------
    /// The cache key of a block sprite: kind, link flag, colour and cells in the given order.
    static std::string BlockKey(std::span<const Cell> shape, BlockKind kind, Color color, bool linked);
    /// The pixels of a block sprite at pixelsPerCell; arrowArt is the arrow picture or null (no arrows
    /// then). A pure function: workers call it side by side.
    static Image PaintBlock(std::span<const Cell> shape, BlockKind kind, Color color, bool linked,
                            const Image* arrowArt, int pixelsPerCell = PixelsPerCell);
    /// The 64 x 64 rounded square behind RoundedRect: corners of 16 pixels.
    static Image PaintRoundedRect();
    /// Rectangles whose points within Radius make the block outline: one per cell, bridges to the right
    /// and upper neighbours, and the middle of every 2 x 2 square.
    static std::vector<Rect> OutlineRects(std::span<const Cell> shape);
    /// The concave corners of the outline: grid points where exactly three of the four cells are the block's.
    static std::vector<Bend> Bends(std::span<const Cell> shape);
    /// Euclidean distance from p to the rectangle, 0 inside.
    static float DistanceToRect(const Rect& r, Vector2 p);
    /// How much of the pixel at p the outline covers, 0..1; edges fade over one pixel of pixelsPerCell.
    static float Coverage(std::span<const Rect> rects, std::span<const Bend> bends, Vector2 p,
                          float pixelsPerCell = PixelsPerCell);
};

}  // namespace wr
