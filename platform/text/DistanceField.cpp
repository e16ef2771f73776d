#include "text/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wr {
namespace {

constexpr float Far = 1e5f;

// Distance from a pixel's centre to the edge crossing it, for coverage a and the unit normal (gx, gy),
// positive when the centre is outside: a straight edge through a square pixel covers it by a.
float EdgeDistance(float gx, float gy, float a) {
    if (gx == 0 || gy == 0)
        return 0.5f - a;
    gx = std::abs(gx);
    gy = std::abs(gy);
    if (gx < gy)
        std::swap(gx, gy);
    const float corner = 0.5f * gy / gx;  // coverage where the edge leaves the pixel's corner triangle
    if (a < corner)
        return 0.5f * (gx + gy) - std::sqrt(2 * gx * gy * a);
    if (a < 1 - corner)
        return (0.5f - a) * gx;
    return -0.5f * (gx + gy) + std::sqrt(2 * gx * gy * (1 - a));
}

}  // namespace

void DistanceField::Render(std::span<const std::uint8_t> coverage, int width, int height, int spread,
                           std::vector<std::uint8_t>& pixels) {
    const int w = width + 2 * spread, h = height + 2 * spread;
    const auto count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    alpha.assign(count, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            alpha[static_cast<std::size_t>((y + spread) * w + x + spread)] =
                coverage[static_cast<std::size_t>(y * width + x)] / 255.0f;
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : alpha[static_cast<std::size_t>(y * w + x)];
    };

    // Seeds: partly covered pixels, and covered pixels beside an empty one (an edge on the pixel border).
    nearest.assign(count, {Far, Far});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = at(x, y);
            const bool edge = (a > 0 && a < 1) || (a >= 1 && (at(x - 1, y) <= 0 || at(x + 1, y) <= 0 ||
                                                              at(x, y - 1) <= 0 || at(x, y + 1) <= 0));
            if (!edge)
                continue;
            constexpr float Side = std::numbers::sqrt2_v<float>;
            float gx = at(x + 1, y - 1) + Side * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                       Side * at(x - 1, y) - at(x - 1, y + 1);
            float gy = at(x - 1, y + 1) + Side * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                       Side * at(x, y - 1) - at(x + 1, y - 1);
            const float length = std::sqrt(gx * gx + gy * gy);
            if (length <= 0) {
                nearest[static_cast<std::size_t>(y * w + x)] = {0.5f - a, 0};
                continue;
            }
            gx /= length;
            gy /= length;
            const float d = EdgeDistance(gx, gy, a);  // along the normal, towards more coverage
            nearest[static_cast<std::size_t>(y * w + x)] = {gx * d, gy * d};
        }

    // Two sweeps, each a row pass both ways, hand every pixel its neighbours' nearest edge points.
    auto offer = [&](int x, int y, int ox, int oy) {
        const int nx = x + ox, ny = y + oy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
            return;
        Nearest& mine = nearest[static_cast<std::size_t>(y * w + x)];
        const Nearest& theirs = nearest[static_cast<std::size_t>(ny * w + nx)];
        const Nearest candidate{theirs.dx + static_cast<float>(ox), theirs.dy + static_cast<float>(oy)};
        if (candidate.dx * candidate.dx + candidate.dy * candidate.dy < mine.dx * mine.dx + mine.dy * mine.dy)
            mine = candidate;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            offer(x, y, -1, 0);
            offer(x, y, -1, -1);
            offer(x, y, 0, -1);
            offer(x, y, 1, -1);
        }
        for (int x = w - 1; x >= 0; --x)
            offer(x, y, 1, 0);
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            offer(x, y, 1, 0);
            offer(x, y, 1, 1);
            offer(x, y, 0, 1);
            offer(x, y, -1, 1);
        }
        for (int x = 0; x < w; ++x)
            offer(x, y, -1, 0);
    }

    pixels.resize(count);
    const float scale = 128.0f / static_cast<float>(std::max(spread, 1));
    for (std::size_t i = 0; i < count; ++i) {
        const float distance = std::sqrt(nearest[i].dx * nearest[i].dx + nearest[i].dy * nearest[i].dy);
        const float inside = alpha[i] > 0.5f ? distance : -distance;
        pixels[i] = static_cast<std::uint8_t>(std::clamp(std::lround(128 + inside * scale), 0L, 255L));
    }
}

}  // namespace wr
