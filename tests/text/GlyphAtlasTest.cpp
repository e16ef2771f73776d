/*
 * Packs glyph bitmaps into atlas pages and checks that each keeps an area and pixels of its own,
 * then checks which inserts are refused. Insert returns the slot a bitmap was copied to, and the
 * first test reads the page's texture back through that slot. The slots are checked only after the
 * last insert, so a glyph that overwrote an earlier one shows.
 */
#include "text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace wr {
namespace {

// The ranges are half-open, so slots that only share a border do not overlap: with x 0, width 10
// beside x 10, the test 10 < 0 + 10 fails.
bool Overlap(const AtlasSlot& a, const AtlasSlot& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// A bitmap whose every pixel names the glyph and its row, so misplaced or flipped copies show.
std::vector<std::uint8_t> Bitmap(int width, int height, int id) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width * height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            rows[static_cast<std::size_t>(row * width + column)] =
                static_cast<std::uint8_t>((id * 7 + row) % 256);
    return rows;
}

TEST(GlyphAtlas, PacksManyGlyphsWithoutOverlapAndKeepsTheirPixels) {
    GlyphAtlas atlas("test");
    std::vector<AtlasSlot> slots;
    // Sizes like distance-field glyphs at 64 px, enough to need a second page.
    for (int id = 0; id < 300; ++id) {
        // Widths run from 20 to 79 and heights from 25 to 79: glyph 2 is 20 + 74 % 60 = 34 wide
        // and 25 + 106 % 55 = 76 high.
        int width = 20 + (id * 37) % 60, height = 25 + (id * 53) % 55;
        auto slot = atlas.Insert(width, height, Bitmap(width, height, id));
        ASSERT_TRUE(slot) << "glyph " << id;
        slots.push_back(*slot);
    }
    EXPECT_GE(atlas.PageCount(), 2);

    for (std::size_t i = 0; i < slots.size(); ++i) {
        const AtlasSlot& s = slots[i];
        EXPECT_GE(s.x, GlyphAtlas::Padding);
        EXPECT_GE(s.y, GlyphAtlas::Padding);
        EXPECT_LE(s.x + s.width, GlyphAtlas::PageSize - GlyphAtlas::Padding);
        EXPECT_LE(s.y + s.height, GlyphAtlas::PageSize - GlyphAtlas::Padding);
        for (std::size_t j = i + 1; j < slots.size(); ++j)
            EXPECT_FALSE(Overlap(s, slots[j])) << i << " and " << j;

        // The top row of the bitmap is the highest row of the slot (atlas rows count from the bottom).
        const Texture& page = *atlas.Page(s.page);
        EXPECT_EQ(page.GetPixel(s.x, s.y + s.height - 1).a, (i * 7) % 256);
        // The slot's lowest row holds the bitmap's last one: glyph 40 is 55 high, so its value
        // here is (280 + 54) % 256 = 78.
        EXPECT_EQ(page.GetPixel(s.x + s.width - 1, s.y).a,
                  (i * 7 + static_cast<std::size_t>(s.height) - 1) % 256);
        EXPECT_EQ(page.GetPixel(s.x, s.y).r, 255);
    }
}

TEST(GlyphAtlas, RefusesWhatCannotFit) {
    GlyphAtlas atlas("test");
    EXPECT_FALSE(atlas.Insert(0, 10, {}));
    // The bitmap has the right number of bytes, so only the width can be at fault: it leaves no
    // room for the padding.
    EXPECT_FALSE(atlas.Insert(GlyphAtlas::PageSize, 10, Bitmap(GlyphAtlas::PageSize, 10, 1)));
    EXPECT_FALSE(atlas.Insert(10, 10, Bitmap(10, 5, 1))) << "bitmap shorter than its size";

    // The largest square that fits between the paddings, so each one takes a page to itself and
    // the loop uses up all the pages.
    const int big = GlyphAtlas::PageSize - 2 * GlyphAtlas::Padding;
    for (int page = 0; page < GlyphAtlas::MaxPages; ++page)
        ASSERT_TRUE(atlas.Insert(big, big, Bitmap(big, big, page)));
    EXPECT_FALSE(atlas.Insert(4, 4, Bitmap(4, 4, 0))) << "every page is full";
    EXPECT_EQ(atlas.PageCount(), GlyphAtlas::MaxPages);
    EXPECT_EQ(atlas.Page(GlyphAtlas::MaxPages), nullptr);
}

}  // namespace
}  // namespace wr
