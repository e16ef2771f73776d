#pragma once
// PNG and JPEG decoding, PNG encoding, by stb_image and stb_image_write compiled into ImageCodec.cpp as
// static functions: other code that needs stb compiles its own copy.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/Image.h"

namespace wr {

/// The picture in PNG or JPEG bytes, rows from the bottom; nothing, with a warning naming sourceName,
/// when the bytes are not a picture that can be read.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes,
                                 std::string_view sourceName = "image bytes");

/// The image as PNG file bytes; empty for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image);

/// Writes the image as a PNG file, crash-safely and making missing folders; false with a warning on failure.
bool WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace wr
