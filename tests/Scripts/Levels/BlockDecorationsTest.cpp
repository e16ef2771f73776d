/*
 * Paints blocks into plain images and reads single pixels back to check the marks laid over a
 * slab: arrows, rivets, chains, the link mark, and the separate key picture. Points are given in
 * cells and turned into pixels by Ppc, with y running up from the lower edge. Where a mark tints
 * or covers the slab, the same shape is also painted as an unlinked Free block and the two images
 * are compared, so the slab's own shading cancels out. No engine has to run for this.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BlockDecorations.h"
#include "BoardArt.h"
#include "GameLook.h"

namespace wr {
namespace {

constexpr Color Blue = GameLook::BlockColors[3];
constexpr float Ppc = BoardArt::PixelsPerCell;

// An arrow picture that is opaque everywhere: the painted arrow is then exactly its length x thickness box.
const Image SolidArrow(64, 16, Color32{0, 0, 0, 255});

Image Paint(const std::vector<Cell>& shape, BlockKind kind, bool linked = false) {
    return BoardArt::PaintBlock(shape, kind, Blue, linked, &SolidArrow);
}

// Truncation picks the pixel that holds the point: x = 0.42 at 96 pixels per cell is 40.3, so
// column 40.
Color32 At(const Image& image, Vector2 p) {
    return image.At(static_cast<int>(p.x * Ppc), static_cast<int>(p.y * Ppc));
}

// Ignores alpha and accepts pure white alone, so a half-covered edge pixel of an arrow does not
// count. The slab colour must not be white itself, or arrows and link rings could not be told from
// it.
bool IsWhite(Color32 c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

struct ArrowCase {
    std::vector<Cell> shape;
    bool horizontal;
    // Expected length: 0.5 for one cell, 1.4 for two, but just 2.4 for four, where the upper clamp
    // holds.
    float length;  // cells
    // Lies 0.055 cell above the middle of the cells, for upright arrows too.
    Vector2 centre;
};

class ArrowTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowTest, RunsAlongTheAxisClampedInLength) {
    const ArrowCase& c = GetParam();
    Image image = Paint(c.shape, c.horizontal ? BlockKind::Horizontal : BlockKind::Vertical);
    int centreColumn = static_cast<int>(c.centre.x * Ppc);
    int centreRow = static_cast<int>(c.centre.y * Ppc);
    int first = -1, last = -1;
    int extent = c.horizontal ? image.width : image.height;
    // Scans the whole picture along the axis through the expected centre, so stray white anywhere
    // on that line would stretch the measured run.
    for (int k = 0; k < extent; ++k) {
        Color32 pixel = c.horizontal ? image.At(k, centreRow) : image.At(centreColumn, k);
        if (!IsWhite(pixel))
            continue;
        if (first < 0)
            first = k;
        last = k;
    }
    // Without any white pixel both ends stay -1 and the checks below would measure a run that is
    // not there.
    ASSERT_GE(first, 0);
    EXPECT_NEAR(last + 1 - first, c.length * Ppc, 1.5f);
    // Pixel k covers k to k + 1, so the middle of the run is half of first + last + 1. The
    // tolerance is one pixel.
    EXPECT_NEAR(static_cast<float>(first + last + 1) / 2 / Ppc, c.horizontal ? c.centre.x : c.centre.y,
                1.0f / Ppc);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowTest,
                         ::testing::Values(ArrowCase{{{0, 0}}, true, 0.5f, {0.5f, 0.555f}},
                                           ArrowCase{
                                               {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true, 2.4f, {2.0f, 0.555f}},
                                           ArrowCase{{{0, 0}, {1, 0}}, true, 1.4f, {1.0f, 0.555f}},
                                           ArrowCase{{{0, 0}, {0, 1}}, false, 1.4f, {0.5f, 1.055f}}));

TEST(BlockDecorationsTest, VerticalArrowFacesItsPictureTopLeft) {
    // A picture opaque only in its upper half: on a vertical block that half lies left of the axis.
    Image topHalf(64, 16);
    // Row 0 is the bottom, so rows 8 to 15 are the upper half. Just alpha is set: the picture acts
    // as a mask, and its black never shows in the white arrow.
    for (int i = 8; i < 16; ++i)
        for (int j = 0; j < 64; ++j)
            topHalf.At(j, i).a = 255;
    std::vector<Cell> column{{0, 0}, {0, 1}};
    Image image = BoardArt::PaintBlock(column, BlockKind::Vertical, Blue, false, &topHalf);
    // The two samples lie 0.08 cell either side of the block's axis at x = 0.5, close to the
    // arrow's middle height.
    EXPECT_TRUE(IsWhite(At(image, {0.42f, 1.0f})));
    EXPECT_FALSE(IsWhite(At(image, {0.58f, 1.0f})));
}

TEST(BlockDecorationsTest, TwoFixedCellsCarryEightRivets) {
    std::vector<Cell> shape{{0, 0}, {1, 0}};
    Image plain = Paint(shape, BlockKind::Free);
    Image riveted = Paint(shape, BlockKind::Fixed);
    int rivets = 0;
    for (Cell cell : shape) {
        for (Vector2 r : BlockDecorations::RivetCentres) {
            Vector2 centre(static_cast<float>(cell.x) + r.x, static_cast<float>(cell.y) + r.y);
            // A rivet multiplies the slab colour by 0.72. The tolerance of 1.5 absorbs rounding to
            // whole colour values in both images.
            EXPECT_NEAR(At(riveted, centre).g, At(plain, centre).g * 0.72f, 1.5f);
            ++rivets;
        }
    }
    EXPECT_EQ(rivets, 8);
    // Only the dots are darker: count the changed pixels, 8 rivets of the same size.
    int changed = 0;
    for (std::size_t k = 0; k < plain.pixels.size(); ++k)
        changed += plain.pixels[k] != riveted.pixels[k];
    Image one = Paint({{0, 0}}, BlockKind::Free);
    Image oneRiveted = one;
    // Drawn straight onto a finished slab, which gives the pixel count for one cell without going
    // through PaintBlock.
    BlockDecorations::DrawRivets(oneRiveted, Ppc, std::vector<Cell>{{0, 0}});
    int changedInOne = 0;
    for (std::size_t k = 0; k < one.pixels.size(); ++k)
        changedInOne += one.pixels[k] != oneRiveted.pixels[k];
    // Exact equality can hold because a cell is a whole number of pixels wide, so the dots of both
    // cells fall on the pixel grid in the same way.
    EXPECT_EQ(changed, 2 * changedInOne);
    // Four rivets of more than 100 pixels each, which rules out dots too small to see.
    EXPECT_GT(changedInOne, 4 * 100);
}

TEST(BlockDecorationsTest, RivetsOnClearPixelsLeaveThemClear) {
    Image clear(96, 96);
    BlockDecorations::DrawRivets(clear, Ppc, std::vector<Cell>{{0, 0}});
    // Compares colour as well as alpha: a tint hidden under zero alpha would fail too.
    for (Color32 pixel : clear.pixels)
        ASSERT_EQ(pixel, Color32{});
}

TEST(BlockDecorationsTest, ChainsCrossAtTheCellCentre) {
    std::vector<Cell> cell{{0, 0}};
    Image plain = Paint(cell, BlockKind::Free);
    Image chained = Paint(cell, BlockKind::Chained);
    auto touched = [&](Vector2 p) { return At(chained, p) != At(plain, p); };
    // The first link of each chain is a face-on ring 0.1 cell from its start corner.
    Vector2 rising = Vector2(1, 1).Normalized();
    Vector2 falling = Vector2(1, -1).Normalized();
    EXPECT_TRUE(touched(Vector2(0, 0) + rising * 0.2f));
    EXPECT_TRUE(touched(Vector2(0, 1) + falling * 0.2f));
    // The far end of the falling chain, at about (0.86, 0.14), so the chain must run the whole
    // diagonal and not just start on it.
    EXPECT_TRUE(touched(Vector2(1, 0) - falling * 0.2f));
    EXPECT_FALSE(touched({0.5f, 0.12f}));  // between the diagonals
    EXPECT_FALSE(touched({0.12f, 0.5f}));
}

TEST(BlockDecorationsTest, LinkMarkSitsOnTheCellNearestTheMiddle) {
    // Cell (0, 0) is 0.47 away from that mean, the other two 0.75.
    std::vector<Cell> shape{{0, 0}, {1, 0}, {0, 1}};  // mean of centres (0.83, 0.83): cell (0, 0) is nearest
    Image plain = Paint(shape, BlockKind::Free);
    Image linked = Paint(shape, BlockKind::Free, true);
    // Columns 26 and 69 of the 96, mirror images about the middle of the cell.
    EXPECT_TRUE(IsWhite(At(linked, {0.41f - 0.13f, 0.555f})));  // left edge of the left ring
    EXPECT_TRUE(IsWhite(At(linked, {0.59f + 0.13f, 0.555f})));  // right edge of the right ring
    // Samples both other cells and a spot below the rings, so a second mark or one drawn too large
    // is caught.
    for (Vector2 p : {Vector2(1.5f, 0.5f), Vector2(0.5f, 1.5f), Vector2(0.5f, 0.3f)})
        EXPECT_EQ(At(linked, p), At(plain, p)) << p.x << ", " << p.y;
}

struct MarkCase {
    BlockKind kind;
    bool linked;
};

class MarksStayOnTheSlabTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarksStayOnTheSlabTest, ClearPixelsStayClearAndAlphaIsUnchanged) {
    // Cell (2, 1) touches (1, 0) at a corner only, and (1, 1) and (2, 0) are empty, so marks have
    // clear pixels right beside them to spill onto.
    std::vector<Cell> shape{{0, 0}, {1, 0}, {0, 1}, {2, 1}};
    Image slab = Paint(shape, BlockKind::Free);
    Image marked = Paint(shape, GetParam().kind, GetParam().linked);
    int touched = 0;
    for (std::size_t k = 0; k < slab.pixels.size(); ++k) {
        // A mark may recolour the slab but not widen, thin or fade it.
        ASSERT_EQ(marked.pixels[k].a, slab.pixels[k].a) << k;
        if (slab.pixels[k].a == 0) {
            ASSERT_EQ(marked.pixels[k], Color32{}) << k;
        }
        touched += marked.pixels[k] != slab.pixels[k];
    }
    // Keeps the test from passing when no mark was drawn at all.
    EXPECT_GT(touched, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarksStayOnTheSlabTest,
    ::testing::Values(MarkCase{BlockKind::Horizontal, false}, MarkCase{BlockKind::Vertical, false},
                      MarkCase{BlockKind::Fixed, false}, MarkCase{BlockKind::Chained, false},
                      MarkCase{BlockKind::Free, true}),
    [](const auto& caseInfo) {
        // The link suffix yields names such as FreeLinked; test names must be unique and free of
        // spaces.
        return std::string(ToName(caseInfo.param.kind)) + (caseInfo.param.linked ? "Linked" : "");
    });

TEST(BlockDecorationsTest, KeyHasABrightBowADarkerShaftAndAnOutline) {
    Image key = BlockDecorations::PaintKey();
    ASSERT_EQ(key.width, 64);
    Color32 bow = key.At(18, 41);  // in the ring of the bow
    Color32 shaft = key.At(40, 32);
    Color32 outside = key.At(2, 2);
    EXPECT_EQ(bow.a, 255);
    // The bow brightens with height: row 41 of 64 gives 0.82 + 0.115 = 0.935, or about 238 of 255.
    EXPECT_NEAR(bow.r, (0.82f + 0.18f * 41 / 64) * 255, 1.5f);
    EXPECT_EQ(shaft.a, 255);
    // Bow, shaft and outline must lie more than 50 levels apart, so the three tones stay distinct.
    EXPECT_LT(shaft.r, bow.r - 50);
    EXPECT_GT(shaft.r, Color32::From(BlockDecorations::KeyOutline).r + 50);
    EXPECT_EQ(outside.a, 0);
    EXPECT_EQ(key.At(18, 32).a, 0);            // the hole of the bow
    EXPECT_EQ(key.At(18, 32 + 9 + 6).a, 255);  // the outline just outside the ring
    EXPECT_NEAR(key.At(18, 32 + 9 + 6).r, Color32::From(BlockDecorations::KeyOutline).r, 1);
}

}  // namespace
}  // namespace wr
