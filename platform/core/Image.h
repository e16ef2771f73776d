#pragma once
// A CPU pixel array: 8-bit RGBA, straight alpha, rows counted from the bottom (row 0 is the lowest).
// Painters fill these; textures are made from them; decoders produce them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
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

/// Zeroed memory for bytes, null when there is none; a large block is asked to come in huge pages.
void* AllocateZeroed(std::size_t bytes);

/// Hands out zeroed memory and leaves default-made elements as those zero bytes: a large picture of
/// transparent black then costs nothing until its pixels are written (fresh pages are the system's
/// zero pages), which keeps a 16 MiB atlas page cheap to open. For types whose zero bytes are their
/// default value. A vector that shrank and grows again within its capacity would keep its old values in
/// the regrown part: pictures are made at their size and replaced whole, never resized.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (void* memory = AllocateZeroed(n * sizeof(T)))
            return static_cast<T*>(memory);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) { std::free(p); }
    template <class U>
    void construct(U*) {}  // the memory already holds the zero value
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ZeroedAllocator<U>&) const {
        return true;
    }
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32, ZeroedAllocator<Color32>> pixels;  // width * height, row-major from the bottom row

    Image() = default;
    Image(int widthPixels, int heightPixels, Color32 fill = {}) : width(widthPixels), height(heightPixels) {
        const auto count = static_cast<std::size_t>(std::max(widthPixels, 0)) *
                           static_cast<std::size_t>(std::max(heightPixels, 0));
        if (fill == Color32{})
            pixels.resize(count);
        else
            pixels.assign(count, fill);
    }

    bool Empty() const { return width <= 0 || height <= 0; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    /// The centre of pixel (x, y), in pixels: where a painter samples its shape.
    static constexpr Vector2 PixelCentre(int x, int y) {
        return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    }
    Color32& At(int x, int y) { return pixels[Index(x, y)]; }
    const Color32& At(int x, int y) const { return pixels[Index(x, y)]; }
    /// Where pixel (x, y) sits in pixels; in sizes, as width * height may pass an int.
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

}  // namespace wr
