#include <gtest/gtest.h>

#include "core/Image.h"

namespace wr {
namespace {

// Pixels made by default come from zeroed memory without being written: they must still read clear.
TEST(ImageTest, NewPixelsAreClearOrTheFillAndBadSizesAreEmpty) {
    struct Case {
        int width, height;
        Color32 fill;
        std::size_t pixels;
    };
    for (const Case& c : {Case{2048, 2048, {}, 2048u * 2048u}, Case{3, 2, {1, 2, 3, 4}, 6},
                          Case{-4, 5, {}, 0}, Case{5, -1, {9, 9, 9, 9}, 0}}) {
        Image image(c.width, c.height, c.fill);
        ASSERT_EQ(image.pixels.size(), c.pixels) << c.width << " x " << c.height;
        for (Color32 pixel : image.pixels)
            ASSERT_EQ(pixel, c.fill);
    }
}

}  // namespace
}  // namespace wr
