/*
 * Checks block pictures first as bare images, for outline, merging of cells, shading and ice, and
 * then as sprites, for sharing, trimming, atlas pages, pivots and density. The image tests need no
 * engine; the sprite tests run inside one, because painted sprites are kept by it. PictureOf joins
 * the two halves by cutting a sprite back out of its atlas page, so it can be compared with a
 * picture painted directly. The board size set through SetBoardSize decides the density of block
 * sprites asked for afterwards, so it has to be set first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BoardArt.h"
#include "GameLook.h"
#include "UiArt.h"
#include "core/Engine.h"
#include "render/Texture.h"
#include "support/ExpectNear.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

constexpr Color Green = GameLook::BlockColors[0];

// Passes no arrow picture, which is enough for the Free blocks painted through it. The shape is
// taken by value so that tests can write it as a braced list.
Image Paint(std::vector<Cell> shape, BlockKind kind = BlockKind::Free) {
    return BoardArt::PaintBlock(shape, kind, Green, false, nullptr);
}

// The pixel under a point given in cells.
Color32 At(const Image& image, float x, float y) {
    // The point must lie inside the picture: x = 1.0 on a one-cell block would be column 96, one
    // past the last.
    return image.At(static_cast<int>(x * BoardArt::PixelsPerCell),
                    static_cast<int>(y * BoardArt::PixelsPerCell));
}

TEST(BoardArtTest, OneCellIsARoundedSquareInsetByTheMargin) {
    Image image = Paint({{0, 0}});
    ASSERT_EQ(image.width, 96);
    ASSERT_EQ(image.height, 96);
    // The outline runs 0.04 cell (3.84 pixels) inside the border on every side.
    for (auto [inside, edge, outside] : {std::array{4, 3, 2}, std::array{91, 92, 93}}) {
        // The outline at 3.84 leaves 0.16 of pixel 3 covered, so its alpha is low but not zero,
        // while pixel 4 is full and pixel 2 empty. At the far side the outline is at 92.16, which
        // mirrors this.
        EXPECT_EQ(image.At(inside, 48).a, 255);
        EXPECT_EQ(image.At(48, inside).a, 255);
        EXPECT_GT(image.At(edge, 48).a, 0);
        EXPECT_LT(image.At(edge, 48).a, 128);
        EXPECT_LT(image.At(48, edge).a, 128);
        EXPECT_EQ(image.At(outside, 48).a, 0);
        EXPECT_EQ(image.At(48, outside).a, 0);
    }
    // Corners of radius 0.16 about (0.2, 0.2) and its mirror images: the corner itself is cut away.
    for (auto [solid, edge, clear] : {std::array{9, 8, 7}, std::array{86, 87, 88}}) {
        // The arc about 19.2 pixels with radius 15.36 crosses the diagonal at 19.2 - 10.86 = 8.34.
        // Pixel 8 is therefore more than half covered, 9 is full and 7 is empty.
        EXPECT_EQ(image.At(solid, solid).a, 255);
        EXPECT_GT(image.At(edge, edge).a, 128);
        EXPECT_LT(image.At(edge, edge).a, 255);
        EXPECT_EQ(image.At(clear, clear).a, 0);
        EXPECT_EQ(image.At(clear, 95 - clear).a, 0);
    }
    // Row 4 and column 4 are solid along the sides, so a square corner would fill this pixel.
    EXPECT_EQ(image.At(4, 4).a, 0);
}

TEST(BoardArtTest, NeighbouringCellsMergeWithoutASeam) {
    Image image = Paint({{0, 0}, {1, 0}});
    ASSERT_EQ(image.width, 192);
    // Columns 4 to 187 are the fully covered ones, as the outline lies at 3.84 and 188.16. Two
    // slabs inset separately would leave a gap around column 96.
    for (int j = 4; j < 188; ++j)
        ASSERT_EQ(image.At(j, 48).a, 255) << j;
    EXPECT_EQ(At(image, 1.0f, 0.5f), At(image, 0.5f, 0.5f));
    EXPECT_EQ(At(image, 1.0f, 0.9f), At(image, 0.5f, 0.9f));  // the light upper edge runs on unbroken
}

TEST(BoardArtTest, LShapeRoundsItsInnerCorner) {
    Image image = Paint({{0, 0}, {1, 0}, {0, 1}});
    // The concave corner is at (0.96, 0.96), facing up and right, rounded with radius 0.16.
    EXPECT_EQ(At(image, 0.9f, 1.4f).a, 255);
    EXPECT_EQ(At(image, 1.4f, 0.9f).a, 255);
    // Both arms end at 0.96, so just the rounding can fill this point. Its arc is centred on
    // (1.12, 1.12) and crosses the diagonal at 1.12 - 0.113 = 1.007, which leaves 0.98 filled and
    // 1.03 clear.
    EXPECT_EQ(At(image, 0.98f, 0.98f).a, 255);
    EXPECT_EQ(At(image, 1.03f, 1.03f).a, 0);  // a square fill would reach out to (1.12, 1.12)
    EXPECT_EQ(At(image, 1.5f, 1.5f).a, 0);
}

TEST(BoardArtTest, CellsTouchingAtACornerStaySeparate) {
    Image image = Paint({{0, 0}, {1, 1}});
    // A bend fills an inner corner, which needs cells meeting along edges. One added here would
    // bridge the two blocks.
    EXPECT_TRUE(BoardArt::Bends(std::vector<Cell>{{0, 0}, {1, 1}}).empty());
    // Walks the diagonal from one rounded corner to the other across the shared corner point.
    for (float t = 0.93f; t < 1.07f; t += 0.01f)
        EXPECT_EQ(At(image, t, t).a, 0) << t;
}

TEST(BoardArtTest, TwoByTwoIsFilledInTheMiddle) {
    Image image = Paint({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // The corner arcs end 19.2 pixels from the border, so rows 20 to 171 are clear of them and
    // must be solid from side to side.
    for (int i = 20; i < 172; ++i)
        for (int j = 5; j < 187; ++j)
            ASSERT_EQ(image.At(j, i).a, 255) << j << ", " << i;
    // The middle is surrounded by cells, so neither the dark nor the light edge may show there.
    ExpectNear(At(image, 1.0f, 1.0f), Green);
}

TEST(BoardArtTest, LowerEdgeIsDarkerAndUpperEdgeLighter) {
    Image image = Paint({{0, 0}});
    // Both edge tones lie 35% of the way from the fill colour to black or to white.
    Color dark = Color::Lerp(Green, Color::Black(), 0.35f);
    Color light = Color::Lerp(Green, Color::White(), 0.35f);
    ExpectNear(At(image, 0.5f, 0.5f), Green);
    ExpectNear(At(image, 0.5f, 0.07f), dark);
    ExpectNear(At(image, 0.5f, 0.3f), Green);  // the lip is about 0.11 cell high
    ExpectNear(At(image, 0.5f, 0.93f), light);
    ExpectNear(At(image, 0.5f, 0.85f), Green);
    ExpectNear(At(image, 0.07f, 0.5f), Green);  // the sides are neither
    ExpectNear(At(image, 0.93f, 0.5f), Green);
}

TEST(BoardArtTest, IceIsStripedAndSlightlyClear) {
    Image image =
        BoardArt::PaintBlock(std::vector<Cell>{{0, 0}}, BlockKind::Ice, GameLook::IceColor, false, nullptr);
    // x + y = 1 / 2.2 starts a broad stripe; a quarter period later the ice is plain.
    Color32 stripe = At(image, 0.5f / 2.2f + 0.01f, 0.5f / 2.2f + 0.01f);
    // x + y is about 0.47 at the stripe sample and 0.69 here.
    Color32 plain = At(image, 0.5f / 2.2f + 0.12f, 0.5f / 2.2f + 0.12f);
    EXPECT_GT(stripe.r, plain.r + 40);
    // An alpha of 235 of 255 lets about 8% of the background through.
    EXPECT_NEAR(At(image, 0.5f, 0.5f).a, 235, 1);
}

TEST(BoardArtTest, BlockColorUsesThePaletteByAbsoluteIndex) {
    BlockDef def;
    // Index 9 and the absolute value of the smallest int, 2147483648, both leave 2 when divided by
    // seven, which is why both expect palette entry 2.
    def.colorIndex = -9;
    EXPECT_EQ(BoardArt::BlockColor(def), GameLook::BlockColors[2]);
    // Written as a sum because 2147483648 does not fit an int literal. Its absolute value does not
    // fit an int either, so the sign cannot simply be dropped in int arithmetic.
    def.colorIndex = -2147483647 - 1;
    EXPECT_EQ(BoardArt::BlockColor(def), GameLook::BlockColors[2]);
    // The index still holds the extreme value here: the kind has to win over it for ice and fixed
    // blocks.
    def.kind = BlockKind::Ice;
    EXPECT_EQ(BoardArt::BlockColor(def), GameLook::IceColor);
    def.kind = BlockKind::Fixed;
    EXPECT_EQ(BoardArt::BlockColor(def), GameLook::FixedColor);
}

TEST(BoardArtTest, DensityCoversTheLargestScreenAndNoMore) {
    struct Case {
        int columns, rows, density;
    };
    // The longer side decides: 40 x 40 and 10 x 40 both give 52. Up to 21 columns the full 96
    // holds, and 22 bring it down to 94. An empty board gets the full density, and a huge one
    // stops at the minimum.
    for (Case c : {Case{8, 10, 96}, Case{21, 12, 96}, Case{22, 22, 94}, Case{40, 40, 52}, Case{10, 40, 52},
                   Case{0, 0, 96}, Case{4000, 3, BoardArt::MinPixelsPerCell}})
        EXPECT_EQ(BoardArt::DensityFor(c.columns, c.rows), c.density) << c.columns << " x " << c.rows;
}

// Share of the pixels of a picture at half the density that differ visibly from the full one averaged
// two by two: marks in the wrong place or at the wrong size show up here.
double ShareUnlikeHalved(const Image& full, const Image& half) {
    // The full picture must be at least twice as wide and high as the half one, since each half
    // pixel reads a block of two by two. The caller asserts the sizes first.
    int unlike = 0;
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            // Alpha starts at zero as well, so the sum of four pixels times 0.25 is a true mean in
            // all four channels.
            Color sum(0, 0, 0, 0);
            for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                sum = sum + full.At(2 * x + dx, 2 * y + dy).ToColor();
            Color mean = sum * 0.25f, c = half.At(x, y).ToColor();
            // Colour differences are weighted by alpha, so the colour of nearly clear pixels
            // hardly counts: a difference of 0.3 at alpha 0.2 weighs 0.06 and stays under the
            // limit. A difference in alpha counts in full.
            float most = std::max({std::abs(mean.r - c.r) * mean.a, std::abs(mean.g - c.g) * mean.a,
                                   std::abs(mean.b - c.b) * mean.a, std::abs(mean.a - c.a)});
            unlike += most > 0.1f;
        }
    return static_cast<double>(unlike) / static_cast<double>(half.pixels.size());
}

class BlockAtHalfDensity : public testing::TestWithParam<BlockKind> {};

TEST_P(BlockAtHalfDensity, LooksLikeTheFullPictureAveraged) {
    const std::vector<Cell> shape{{0, 0}, {1, 0}, {1, 1}};
    Image arrow(64, 24, Color32{255, 255, 255, 255});  // a plain bar serves as the arrow picture
    // Linked in every case, so the link mark is compared at both densities along with the marks of
    // the kind.
    Image full = BoardArt::PaintBlock(shape, GetParam(), Green, true, &arrow);
    Image half = BoardArt::PaintBlock(shape, GetParam(), Green, true, &arrow, BoardArt::PixelsPerCell / 2);
    ASSERT_EQ(half.width, full.width / 2);
    ASSERT_EQ(half.height, full.height / 2);
    // The half picture has 96 x 96 pixels, so 2% allows about 184 unlike ones, enough for edges
    // that fall differently on the coarser grid.
    EXPECT_LT(ShareUnlikeHalved(full, half), 0.02);
}

INSTANTIATE_TEST_SUITE_P(, BlockAtHalfDensity,
                         testing::Values(BlockKind::Free, BlockKind::Horizontal, BlockKind::Vertical,
                                         BlockKind::Fixed, BlockKind::Ice, BlockKind::Chained),
                         [](const testing::TestParamInfo<BlockKind>& kind) {
                             return std::string(ToName(kind.param));
                         });

TEST(BoardArtTest, BlockKeyNamesKindLinkColourAndCellsInOrder) {
    // The cells stay in the order given instead of being sorted, and the colour is written as red,
    // green, blue and alpha in hexadecimal.
    EXPECT_EQ(BoardArt::BlockKey(std::vector<Cell>{{0, 1}, {0, 0}}, BlockKind::Vertical, Green, true),
              "Vertical|True|4CBA3CFF|(0, 1);(0, 0)");
}

// The painted sprites are kept by the running engine.
class BoardArtSprites : public testing::Test {
protected:
    // Built anew for each test and destroyed with it, so the sprites one test paints are not found
    // by the next.
    Engine engine;
};

// The picture a sprite cuts from its (atlas) texture.
Image PictureOf(const Sprite& sprite) {
    // The copy starts at the sprite's own corner, so two sprites compare equal wherever they sit
    // on their pages.
    Rect r = sprite.TextureRect();
    Image picture(static_cast<int>(r.width), static_cast<int>(r.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.At(x, y) =
                sprite.GetTexture()->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
    return picture;
}

TEST_F(BoardArtSprites, SpritesAreSharedByKey) {
    std::vector<Cell> shape{{0, 0}, {1, 0}};
    std::vector<Cell> reversed{{1, 0}, {0, 0}};
    auto sprite = BoardArt::BlockSprite(shape, BlockKind::Free, Green, false);
    EXPECT_EQ(BoardArt::BlockSprite(shape, BlockKind::Free, Green, false), sprite);
    EXPECT_NE(BoardArt::BlockSprite(shape, BlockKind::Free, Green, true), sprite);
    EXPECT_NE(BoardArt::BlockSprite(shape, BlockKind::Free, GameLook::BlockColors[1], false), sprite);
    // The same cells in another order look the same but need a sprite of their own, because the
    // pivot is the centre of the first cell.
    auto other = BoardArt::BlockSprite(reversed, BlockKind::Free, Green, false);
    EXPECT_NE(other, sprite);
    EXPECT_EQ(PictureOf(*other).pixels, PictureOf(*sprite).pixels);
    EXPECT_EQ(other->GetTexture(), sprite->GetTexture()) << "one atlas page: blocks draw in one call";

    EXPECT_EQ(BoardArt::RoundedRect(0.3f), BoardArt::RoundedRect(0.3f));
    EXPECT_NE(BoardArt::RoundedRect(0.2f), BoardArt::RoundedRect(0.3f));
    EXPECT_EQ(BoardArt::RoundedRect(0.2f)->GetTexture(), BoardArt::RoundedRect(0.3f)->GetTexture())
        << "frame, panel and tiles draw in one call";
    EXPECT_EQ(BoardArt::KeySprite(), BoardArt::KeySprite());
}

TEST_F(BoardArtSprites, TrimmingDropsOnlySpritesNothingElseHolds) {
    const std::vector<Cell> held{{0, 0}, {0, 1}, {1, 1}};
    const std::vector<Cell> dropped{{0, 0}, {1, 0}, {1, 1}};
    auto kept = BoardArt::BlockSprite(held, BlockKind::Free, Green, false);
    // The returned pointer dies at the end of this statement, which leaves the cache as the only
    // owner. A weak pointer can then tell whether the cache lets go.
    std::weak_ptr<Sprite> released = BoardArt::BlockSprite(dropped, BlockKind::Free, Green, false);

    // A limit of 0 asks for everything to go, so whatever survives does so because it is held
    // elsewhere.
    BoardArt::TrimCache(0);
    EXPECT_TRUE(released.expired());
    // The held sprite must also stay findable, or the same block would be painted a second time
    // next to it.
    EXPECT_EQ(BoardArt::BlockSprite(held, BlockKind::Free, Green, false), kept);
    EXPECT_NE(BoardArt::BlockSprite(dropped, BlockKind::Free, Green, false), nullptr);  // painted again
}

TEST_F(BoardArtSprites, BlockSpritePivotsOnTheFirstCellCentre) {
    auto sprite =
        BoardArt::BlockSprite(std::vector<Cell>{{0, 0}, {1, 0}, {1, 1}}, BlockKind::Free, Green, false);
    EXPECT_EQ(sprite->Name(), "Block");
    // One cell is one unit, which makes the 2 x 2 cell shape 2 x 2 units in size.
    EXPECT_EQ(sprite->PixelsPerUnit(), 96);
    EXPECT_EQ(sprite->Size(), Vector2(2, 2));
    // The first cell's centre is 0.5 cell in from the corner of a 2-cell picture: 0.5 / 2 = 0.25.
    EXPECT_EQ(sprite->Pivot(), Vector2(0.25f, 0.25f));
}

TEST_F(BoardArtSprites, RoundedRectSlicesKeepTheCornerRadius) {
    auto sprite = BoardArt::RoundedRect(0.2f);
    // At 80 pixels per unit a radius of 0.2 is 16 pixels, so the border of 18 holds the whole
    // corner and slicing never stretches the arc.
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 80);
    EXPECT_EQ(sprite->Border(), (SpriteBorder{18, 18, 18, 18}));
    const Image pixels = PictureOf(*sprite);
    EXPECT_EQ(pixels.At(32, 0).a, 255);
    EXPECT_EQ(pixels.At(0, 0).a, 0);
    // A radius of zero must not turn the density into infinity or NaN.
    EXPECT_TRUE(std::isfinite(BoardArt::RoundedRect(0)->PixelsPerUnit()));
}

// The next run has a renderer of its own, which needs the pixels: its sprites and atlas pages are its own.
using Painter = std::shared_ptr<Sprite> (*)();
// The painter is a plain function pointer, so static functions and lambdas without captures can
// both be listed.
class PaintedArtPerRun : public testing::TestWithParam<Painter> {};

TEST_P(PaintedArtPerRun, ANewRunPaintsItsOwnPixels) {
    // Weak pointers, so the test itself keeps neither the sprite nor its page alive.
    std::weak_ptr<Sprite> first;
    std::weak_ptr<Texture> firstPage;
    {
        Engine engine;
        // Declared after the engine and so released before it, which leaves the engine's cache to
        // let go last.
        std::shared_ptr<Sprite> sprite = GetParam()();
        first = sprite;
        firstPage = sprite->GetTexture();
    }
    EXPECT_TRUE(first.expired()) << "the cache went with its run";
    EXPECT_TRUE(firstPage.expired()) << "and so did its atlas page";
    Engine engine;
    EXPECT_TRUE(GetParam()()->GetTexture()->HasPixels());
}

INSTANTIATE_TEST_SUITE_P(
    , PaintedArtPerRun,
    testing::Values(
        [] {
            return BoardArt::BlockSprite(std::vector<Cell>{{0, 0}}, BlockKind::Free, Green, false);
        },
        [] { return BoardArt::RoundedRect(0.2f); }, &BoardArt::KeySprite, &UiArt::Badge,
        [] { return UiArt::Icon(UiIcon::Hammer); }));

TEST_F(BoardArtSprites, PaintedAheadSideBySideMatchesPaintedAloneAtTheBoardsDensity) {
    // Has to come before any sprite is asked for: a 40 x 40 board brings the density down to 52.
    BoardArt::SetBoardSize(40, 40);
    const int density = BoardArt::DensityFor(40, 40);
    std::vector<BoardArt::BlockLook> looks;
    for (BlockKind kind : {BlockKind::Free, BlockKind::Horizontal, BlockKind::Vertical, BlockKind::Fixed,
                           BlockKind::Ice, BlockKind::Chained})
        for (bool linked : {false, true})
            looks.push_back({{{0, 0}, {1, 0}, {1, 1}}, kind, GameLook::BlockColors[2], linked});
    // Makes 13 looks, of which 12 are different.
    looks.push_back(looks.front());  // asked twice, painted once
    BoardArt::PaintAhead(looks);
    for (const BoardArt::BlockLook& look : looks) {
        auto sprite = BoardArt::BlockSprite(look.shape, look.kind, look.color, look.linked);
        Image alone = BoardArt::PaintBlock(look.shape, look.kind, look.color, look.linked,
                                           BoardArt::ArrowArt(), density);
        // Compared for exact equality: painting many looks in one go must not let one influence
        // another.
        ASSERT_EQ(PictureOf(*sprite).pixels, alone.pixels) << ToName(look.kind) << look.linked;
    }

    // Back on a small board the same block is painted at the full density, over the same cells.
    const BoardArt::BlockLook& look = looks.front();
    // Fetched before the board shrinks, so it still has 52 pixels per cell and is 104 wide.
    auto coarse = BoardArt::BlockSprite(look.shape, look.kind, look.color, look.linked);
    BoardArt::SetBoardSize(8, 10);
    auto fine = BoardArt::BlockSprite(look.shape, look.kind, look.color, look.linked);
    // The density must tell sprites apart too, or the small board would be handed the coarse
    // picture.
    EXPECT_NE(fine, coarse);
    EXPECT_EQ(fine->TextureRect().width, 2 * BoardArt::PixelsPerCell);
    // 104 pixels at 52 per unit and 192 at 96 both span 2 units, so a change of density must not
    // move or resize the block.
    ExpectNear(fine->Bounds().Min(), coarse->Bounds().Min(), 1e-4f);
    ExpectNear(fine->Bounds().Max(), coarse->Bounds().Max(), 1e-4f);
}

}  // namespace
}  // namespace wr
