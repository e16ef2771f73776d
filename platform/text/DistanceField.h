#pragma once
// Signed distance fields from anti-aliased coverage bitmaps. The edge of a partly covered pixel is
// placed from its coverage and the coverage gradient, so the field keeps the sub-pixel detail of the
// rasterised glyph; every other pixel takes the nearest edge point by two sweeps over the grid.
#include <cstdint>
#include <span>
#include <vector>

namespace wr {

class DistanceField {
public:
    /// Renders into pixels (rows as the coverage's, resized to the field) the field of a width x height
    /// coverage bitmap, with spread pixels of margin on every side: 128 on the edge, rising inside and
    /// falling outside by 128 over spread pixels. The buffers are kept for the next call.
    void Render(std::span<const std::uint8_t> coverage, int width, int height, int spread,
                std::vector<std::uint8_t>& pixels);

private:
    struct Nearest {
        float dx, dy;  // from the pixel's centre to its nearest edge point
    };
    std::vector<float> alpha;
    std::vector<Nearest> nearest;
};

}  // namespace wr
