// The kept drawing order is reused only while it still draws every overlapping pair as sorting would:
// an item whose keys change, or that moves onto an item grouping reordered it against, must be sorted
// afresh; a still frame keeps its order.
#include "render/KeptOrder.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "render/Batching.h"
#include "render/DrawSorter.h"
#include "render/Texture.h"

namespace wr {
namespace {

// A unit square of one of two looks at a place, with its sorting order.
struct Square {
    int look;
    int order;
    Vector2 at;
};

struct OrderCase {
    const char* name;
    std::vector<Square> before, after;
    bool keptAfter;  // the kept order still holds
};

// Far from the squares and still: enough items that a few moving stay under the share that re-sorts.
constexpr int Fillers = 40;

class KeptOrderTest : public testing::TestWithParam<OrderCase> {
protected:
    void Fill(DrawList& list, const std::vector<Square>& squares) {
        list.Clear();
        for (int i = 0; i < Fillers; ++i)
            Add(list, {2, 0, {static_cast<float>(2 * i), 100}});
        for (const Square& square : squares)
            Add(list, square);
    }
    void Add(DrawList& list, const Square& square) {
        DrawItem& item = list.Add(RenderSpace::World, 0, square.order);
        item.texture = textures[static_cast<std::size_t>(square.look)].get();
        for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}})
            list.AddVertex(item, {{square.at.x + corner.x, square.at.y + corner.y, 0}, {}, Color::White()});
        list.AddIndices(item, {0, 1, 3, 0, 3, 2});
    }
    /// What the render service does with a frame: the kept order, or a sort and a grouping kept anew.
    bool Order(DrawList& list) {
        if (kept.Apply(list))
            return true;
        DrawSorter().Sort(list);
        grouper.Group(list);
        kept.Keep(list);
        return false;
    }
    static int OverlapsOutOfOrder(const DrawList& list) {
        const auto& items = list.Items();
        auto rank = [](const DrawItem& item) { return std::tuple(item.sortingOrder, item.sequence); };
        int broken = 0;
        for (std::size_t a = 0; a < items.size(); ++a)
            for (std::size_t b = a + 1; b < items.size(); ++b)
                broken += Overlap(items[a], items[b]) && rank(items[b]) < rank(items[a]);
        return broken;
    }

    std::vector<std::shared_ptr<Texture>> textures{Texture::Create(1, 1, "A"), Texture::Create(1, 1, "B"),
                                                   Texture::Create(1, 1, "Filler")};
    KeptOrder kept;
    BatchGrouper grouper;
};

TEST_P(KeptOrderTest, ReusesTheOrderOnlyWhileItDrawsOverlapsAsSorted) {
    DrawList list;
    Fill(list, GetParam().before);
    Order(list);
    Fill(list, GetParam().before);
    ASSERT_TRUE(Order(list)) << "the same frame again keeps its order";

    Fill(list, GetParam().after);
    EXPECT_EQ(Order(list), GetParam().keptAfter);
    EXPECT_EQ(OverlapsOutOfOrder(list), 0);
}

// In the order added, P (look A), Q (look B) and R (look A) stand apart, so grouping draws R with P,
// before Q.
const std::vector<Square> ApartPQR{{0, 0, {0, 0}}, {1, 0, {5, 0}}, {0, 0, {10, 0}}};

INSTANTIATE_TEST_SUITE_P(Frames, KeptOrderTest,
                         testing::Values(OrderCase{"Still", ApartPQR, ApartPQR, true},
                                         OrderCase{"MovesOntoNothing",
                                                   ApartPQR,
                                                   {{0, 0, {0, 0}}, {1, 0, {5, 0}}, {0, 0, {10, 3}}},
                                                   true},
                                         OrderCase{"MovesOntoAnItemItWasReorderedAgainst",
                                                   ApartPQR,
                                                   {{0, 0, {0, 0}}, {1, 0, {5, 0}}, {0, 0, {5.5f, 0}}},
                                                   false},
                                         OrderCase{"OrderRaisedOverAnOverlappingItem",
                                                   {{0, 0, {0, 0}}, {1, 1, {0.5f, 0}}},
                                                   {{0, 2, {0, 0}}, {1, 1, {0.5f, 0}}},
                                                   false},
                                         OrderCase{"LookChangedUnderAnOverlappingItem",
                                                   {{0, 0, {0, 0}}, {1, 0, {0.5f, 0}}, {0, 0, {10, 0}}},
                                                   {{0, 0, {0, 0}}, {1, 0, {0.5f, 0}}, {1, 0, {10, 0}}},
                                                   false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wr
