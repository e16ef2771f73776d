#pragma once
// A CPU pixel array: 8-bit RGBA, straight alpha, rows counted from the bottom (row 0 is the lowest).
// Painters fill these; textures are made from them; decoders produce them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Math.h"

namespace wr {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;

    static Color32 From(Color c) {
        auto byte = [](float v) { return static_cast<std::uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, row-major from the bottom row

    Image() = default;
    Image(int widthPixels, int heightPixels, Color32 fill = {})
        : width(widthPixels), height(heightPixels), pixels(widthPixels * heightPixels, fill) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    /// The centre of pixel (x, y), in pixels: where a painter samples its shape.
    static constexpr Vector2 PixelCentre(int x, int y) {
        return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    }
    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace wr
