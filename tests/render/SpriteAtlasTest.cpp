#include "render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/Texture.h"
#include "support/MathPrinters.h"

namespace wr {
namespace {

// A picture whose every pixel differs, so a misplaced or flipped copy shows.
Image Numbered(int width, int height) {
    Image picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
    return picture;
}

Color32 PageAt(const Sprite& sprite, int x, int y) {
    Rect r = sprite.TextureRect();
    return sprite.GetTexture()->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
}

struct PictureCase {
    int width, height;
};

class SpriteAtlasPacking : public ::testing::TestWithParam<PictureCase> {};

// Each picture reads back exactly where its sprite says, with its edges repeated around it so bilinear
// sampling at the border sees no neighbour.
TEST_P(SpriteAtlasPacking, KeepsThePictureAndRepeatsItsEdges) {
    SpriteAtlas atlas;
    atlas.Add(Numbered(5, 3), {0.5f, 0.5f}, 100);  // a neighbour on the same shelf
    const auto [w, h] = GetParam();
    auto sprite = atlas.Add(Numbered(w, h), {0.25f, 0.75f}, 96, {1, 2, 3, 4}, "Piece");
    EXPECT_EQ(sprite->GetTexture()->Name(), "Atlas");
    EXPECT_EQ(sprite->TextureRect().width, static_cast<float>(w));
    EXPECT_EQ(sprite->Pivot(), Vector2(0.25f, 0.75f));
    EXPECT_EQ(sprite->Border(), (SpriteBorder{1, 2, 3, 4}));
    EXPECT_EQ(sprite->Name(), "Piece");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(PageAt(*sprite, x, y), Numbered(w, h).At(x, y)) << x << ", " << y;
    EXPECT_EQ(PageAt(*sprite, -1, -1), Numbered(w, h).At(0, 0));
    EXPECT_EQ(PageAt(*sprite, w, h - 1), Numbered(w, h).At(w - 1, h - 1));
    EXPECT_EQ(PageAt(*sprite, w / 2, h), Numbered(w, h).At(w / 2, h - 1));
}

INSTANTIATE_TEST_SUITE_P(, SpriteAtlasPacking,
                         ::testing::Values(PictureCase{1, 1}, PictureCase{96, 192}, PictureCase{64, 64},
                                           PictureCase{SpriteAtlas::PageSize - 2, 3}));

TEST(SpriteAtlas, PicturesShareAPageUntilItIsFullAndTooLargeOnesGetTheirOwn) {
    SpriteAtlas atlas;
    auto first = atlas.Add(Numbered(600, 600), {}, 100);
    std::vector<std::shared_ptr<Sprite>> held;
    for (int i = 0; i < 9; ++i)  // 3 x 3 of them fill a 2048 page
        held.push_back(atlas.Add(Numbered(600, 600), {}, 100));
    EXPECT_EQ(held[7]->GetTexture(), first->GetTexture());
    EXPECT_NE(held[8]->GetTexture(), first->GetTexture());
    EXPECT_EQ(atlas.PageCount(), 2u);

    auto large = atlas.Add(Numbered(SpriteAtlas::PageSize, 4), {}, 100, {}, "Wide");
    EXPECT_EQ(large->GetTexture()->Width(), SpriteAtlas::PageSize);
    EXPECT_EQ(large->GetTexture()->Name(), "Wide");
    EXPECT_EQ(atlas.PageCount(), 2u);

    atlas.DropUnusedPages();
    EXPECT_EQ(atlas.PageCount(), 2u) << "the first page still has sprites in use";
    first.reset();
    held.clear();
    atlas.DropUnusedPages();
    EXPECT_EQ(atlas.PageCount(), 1u) << "the page being filled stays";
}

// A picture added to a page the GPU already holds goes up as its own patch (edges included), not the
// whole 16 MiB page.
TEST(SpriteAtlas, APictureAddedAfterAnUploadMarksOnlyItsPatch) {
    SpriteAtlas atlas;
    auto first = atlas.Add(Numbered(30, 20), {}, 100);
    const auto& page = first->GetTexture();
    page->OnUploaded();
    const std::uint64_t held = page->Version();
    auto second = atlas.Add(Numbered(10, 6), {}, 100);
    ASSERT_EQ(second->GetTexture(), page);
    const Rect r = second->TextureRect();
    const int pad = SpriteAtlas::Padding;
    EXPECT_EQ(page->ChangedSince(held), (PixelRect{static_cast<int>(r.x) - pad, static_cast<int>(r.y) - pad,
                                                   10 + 2 * pad, 6 + 2 * pad}));
}

TEST(SpriteAtlas, PlainIsOneWhitePatch) {
    SpriteAtlas atlas;
    const auto& plain = atlas.Plain();
    EXPECT_EQ(atlas.Plain(), plain);
    EXPECT_EQ(PageAt(*plain, 0, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(PageAt(*plain, 4, 4), (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace wr
