/*
 * Checks the PNG and JPEG codec by round trips and by bad input. The fixtures are encoded in
 * memory by stb through Append and then given to DecodeImage, so row order is tested against bytes
 * that the codec did not write itself. The failure tests create their LogCapture before the calls
 * whose messages they look for.
 */
#include "storage/ImageCodec.h"

#include <gtest/gtest.h>

// The codec keeps its writer to itself; the JPEG fixture needs one of its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "core/Log.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

// stb may deliver one picture in several chunks, so each goes at the end; context is the vector
// passed along with this function.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A 1 x 2 picture as other programs store it: the first row in the file is the top one.
std::vector<std::uint8_t> RedOverBluePng() {
    std::uint8_t topDown[] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(Append, &png, 1, 2, 4, topDown, 4);
    return png;
}

TEST(ImageCodecTest, DecodedRowsCountFromTheBottom) {
    auto image = DecodeImage(RedOverBluePng());
    ASSERT_TRUE(image);
    // With two rows, y = 1 is the top: the file's first row, red, lands there and blue at y = 0.
    EXPECT_EQ(image->At(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image->At(0, 0), (Color32{0, 0, 255, 255}));
}

TEST(ImageCodecTest, EncodedPngKeepsOrientationAndAlpha) {
    Image image(3, 2, {0, 0, 0, 0});
    image.At(0, 0) = {1, 2, 3, 4};
    image.At(2, 1) = {200, 100, 50, 255};

    auto decoded = DecodeImage(EncodePng(image));

    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    // PNG is lossless, so equality is exact: the pixel with alpha 4 must keep its 1, 2, 3, which
    // premultiplying would lose.
    EXPECT_EQ(decoded->pixels, image.pixels);
    EXPECT_TRUE(EncodePng(Image()).empty());
}

TEST(ImageCodecTest, JpegDecodes) {
    std::vector<std::uint8_t> rgb(8 * 8 * 3, 0);
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        rgb[i + 1] = 200;
    std::vector<std::uint8_t> jpeg;
    stbi_write_jpg_to_func(Append, &jpeg, 8, 8, 3, rgb.data(), 95);

    auto image = DecodeImage(jpeg);

    ASSERT_TRUE(image);
    // JPEG is lossy, so the flat green may drift by up to 4; it stores no alpha, so the result
    // must be opaque.
    EXPECT_NEAR(image->At(4, 4).g, 200, 4);
    EXPECT_EQ(image->At(4, 4).a, 255);
}

TEST(ImageCodecTest, UnreadableBytesWarnWithTheirSource) {
    LogCapture log;
    std::vector<std::uint8_t> garbage = {1, 2, 3};
    EXPECT_EQ(DecodeImage(garbage, "arrow_double"), std::nullopt);
    EXPECT_EQ(DecodeImage({}, "empty"), std::nullopt);
    EXPECT_TRUE(log.Contains("'arrow_double'"));
    EXPECT_TRUE(log.Contains("'empty'"));
}

TEST(ImageCodecTest, WritePngMakesFoldersAndRefusesEmptyImages) {
    TempFolder temp;
    LogCapture log;
    Image image(4, 4, {9, 8, 7, 255});
    EXPECT_TRUE(WritePng(temp / "shots" / "frame.png", image));
    EXPECT_TRUE(std::filesystem::exists(temp / "shots" / "frame.png"));

    EXPECT_FALSE(WritePng(temp / "empty.png", Image()));
    EXPECT_FALSE(std::filesystem::exists(temp / "empty.png"));
    EXPECT_TRUE(log.Contains("empty.png"));
}

}  // namespace
}  // namespace wr
