#include "text/DistanceField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace wr {
namespace {

constexpr int Size = 24, Spread = 8;

struct EdgeCase {
    const char* name;
    float degrees;  // direction of the edge's normal, pointing into the ink
    float offset;   // the edge's distance from the bitmap's centre, in pixels
};

// A straight edge's anti-aliased coverage, 16 x 16 samples a pixel, with the signed distance of each
// pixel's centre from the edge (positive in the ink).
struct HalfPlane {
    std::vector<std::uint8_t> coverage;
    float nx, ny, offset;

    explicit HalfPlane(const EdgeCase& edge)
        : nx(std::cos(edge.degrees * std::numbers::pi_v<float> / 180)),
          ny(std::sin(edge.degrees * std::numbers::pi_v<float> / 180)),
          offset(edge.offset) {
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                int inside = 0;
                for (int sy = 0; sy < 16; ++sy)
                    for (int sx = 0; sx < 16; ++sx)
                        inside += Inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 16,
                                         static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 16) > 0;
                coverage.push_back(static_cast<std::uint8_t>(std::lround(inside * 255.0 / 256)));
            }
    }
    float Inside(float x, float y) const { return (x - Size / 2.0f) * nx + (y - Size / 2.0f) * ny - offset; }
};

class DistanceFieldEdge : public ::testing::TestWithParam<EdgeCase> {};

// Near the edge the field must follow the true distance closely, or outlines and edges wobble; a wrong
// sign or scale shows everywhere.
TEST_P(DistanceFieldEdge, FollowsTheDistanceToAStraightEdge) {
    HalfPlane plane(GetParam());
    DistanceField field;
    std::vector<std::uint8_t> pixels;
    field.Render(plane.coverage, Size, Size, Spread, pixels);
    const int width = Size + 2 * Spread;
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * width));

    // Pixels of the bitmap's inner part, away from its clipped borders.
    float worst = 0;
    for (int y = 4; y < Size - 4; ++y)
        for (int x = 4; x < Size - 4; ++x) {
            const float distance = plane.Inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float expected = std::clamp(128 + distance * 128 / Spread, 0.0f, 255.0f);
            const float got = pixels[static_cast<std::size_t>((y + Spread) * width + x + Spread)];
            if (std::abs(distance) < 2)
                worst = std::max(worst, std::abs(got - expected));
            else
                EXPECT_EQ(got > 128, distance > 0) << "pixel " << x << ", " << y;
        }
    EXPECT_LE(worst, 3) << "a twentieth of a pixel is 0.8";
}

INSTANTIATE_TEST_SUITE_P(Edges, DistanceFieldEdge,
                         ::testing::Values(EdgeCase{"Vertical", 0, 0.25f}, EdgeCase{"Horizontal", 90, -0.4f},
                                           EdgeCase{"Diagonal", 45, 0.1f}, EdgeCase{"Steep", 70, 0.3f},
                                           EdgeCase{"Shallow", 200, 0.6f}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(DistanceField, HardEdgesSitOnPixelBordersAndNothingIsOutsideEverywhere) {
    DistanceField field;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> solid(9, 255);
    field.Render(solid, 3, 3, Spread, pixels);
    EXPECT_EQ(pixels[(Spread + 1) * 19 + Spread + 1], 128 + 3 * 64 / Spread)
        << "the middle of a solid 3 x 3 square is 1.5 pixels inside";
    EXPECT_EQ(pixels[(Spread + 1) * 19 + Spread - 2], 128 - 3 * 64 / Spread) << "1.5 pixels outside";

    std::vector<std::uint8_t> empty(4, 0);
    field.Render(empty, 2, 2, 1, pixels);
    ASSERT_EQ(pixels.size(), 16u);
    for (std::uint8_t value : pixels)
        EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace wr
