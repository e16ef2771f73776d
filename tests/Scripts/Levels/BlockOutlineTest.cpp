// The armed hammer's rim: one closed path per boundary, running the gap outside the painted slab all
// the way round, through outer and inner corners alike.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "BlockOutline.h"
#include "BoardArt.h"

namespace wr {
namespace {

struct OutlineCase {
    const char* name;
    std::vector<Cell> shape;
    std::size_t loops;
};

class BlockOutlineShapes : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(BlockOutlineShapes, RunTheGapOutsideTheSlabAndClose) {
    const OutlineCase& c = GetParam();
    const auto rects = BoardArt::OutlineRects(c.shape);
    const auto bends = BoardArt::Bends(c.shape);
    // A sharp edge: coverage is then 1 inside the slab and 0 outside.
    auto inSlab = [&](Vector2 p) { return BoardArt::Coverage(rects, bends, p, 1e5f) > 0.5f; };
    const auto paths = BlockOutline::Paths(c.shape);
    ASSERT_EQ(paths.size(), c.loops);
    for (const auto& path : paths) {
        ASSERT_GE(path.size(), 8u);
        EXPECT_EQ(path.front(), path.back());
        for (Vector2 p : path) {
            // The slab lies exactly the gap away: nothing of it nearer, something of it a little further.
            bool near = false, reached = false;
            for (int k = 0; k < 72; ++k) {
                const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / 72;
                const Vector2 d{std::cos(a), std::sin(a)};
                near |= inSlab(p + d * (BlockOutline::Gap - 0.004f));
                reached |= inSlab(p + d * (BlockOutline::Gap + 0.004f));
            }
            EXPECT_FALSE(near) << p.x << ", " << p.y;
            EXPECT_TRUE(reached) << p.x << ", " << p.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    , BlockOutlineShapes,
    ::testing::Values(OutlineCase{"OneCell", {{0, 0}}, 1}, OutlineCase{"Bar", {{0, 0}, {1, 0}, {2, 0}}, 1},
                      OutlineCase{"LShape", {{0, 0}, {1, 0}, {1, 1}}, 1},
                      OutlineCase{"Square", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1},
                      OutlineCase{
                          "Ring", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, 2},
                      OutlineCase{"TouchingAtACorner", {{0, 0}, {1, 1}}, 2}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Two blocks side by side keep a dark line between their rims.
TEST(BlockOutline, StaysInsideItsOwnCells) {
    EXPECT_LT(BlockOutline::Gap + BlockOutline::Width / 2, BoardArt::Margin);
}

}  // namespace
}  // namespace wr
