/*
 * Converts between PNG or JPEG bytes and images in memory through stb, reversing the row order
 * each way. WritePng encodes the whole picture before it touches the disk, then hands the bytes to
 * WriteFileAtomically.
 */
#include "storage/ImageCodec.h"

#include <climits>
#include <cstring>
#include <string>

#include "core/Log.h"
#include "storage/Files.h"

// Static, so that the program links only what is called here: no HDR, TGA, BMP or JPEG writer.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace wr {
namespace {

static_assert(sizeof(Color32) == 4, "Color32 must be packed RGBA bytes to copy rows directly");

// stb works top row first; our images count rows from the bottom.
void CopyRowsFlipped(const std::uint8_t* from, std::uint8_t* to, int width, int height) {
    // Widened before multiplying, so that the offsets of a large picture do not overflow int. With
    // height 3, rows 0, 1 and 2 land in 2, 1 and 0; the two buffers must not overlap.
    std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const auto rows = static_cast<std::size_t>(height);
    for (std::size_t y = 0; y < rows; ++y)
        std::memcpy(to + rowBytes * (rows - 1 - y), from + rowBytes * y, rowBytes);
}

// stb hands back the pointer given as context and may call more than once for one picture, so each
// call adds at the end.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string_view sourceName) {
    // stb takes the length as an int, so anything above INT_MAX is refused before the cast below.
    const char* unusable = bytes.empty() ? "no data" : bytes.size() > INT_MAX ? "too large" : nullptr;
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, to match Color32.
    stbi_uc* decoded = unusable ? nullptr
                                : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                                        &height, &channels, 4);
    if (!decoded) {
        Log::Warning("Could not decode image '" + std::string(sourceName) +
                     "': " + (unusable ? unusable : stbi_failure_reason()));
        return std::nullopt;
    }
    Image image(width, height);
    CopyRowsFlipped(decoded, reinterpret_cast<std::uint8_t*>(image.pixels.data()), width, height);
    stbi_image_free(decoded);
    return image;
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> png;
    if (image.Empty())
        return png;
    std::vector<std::uint8_t> topDown(image.pixels.size() * 4);
    CopyRowsFlipped(reinterpret_cast<const std::uint8_t*>(image.pixels.data()), topDown.data(), image.width,
                    image.height);
    // The last argument is the distance between rows in bytes; topDown has no padding.
    stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 4, topDown.data(), image.width * 4);
    return png;
}

bool WritePng(const std::filesystem::path& path, const Image& image) {
    std::vector<std::uint8_t> png = EncodePng(image);
    if (png.empty()) {
        Log::Warning("Could not save '" + path.string() + "': the image is empty");
        return false;
    }
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace wr
