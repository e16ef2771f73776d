/*
 * Checks the order in which draw items end up and which renderers supply them. The sort tests fill
 * a DrawList by hand, sort it and compare the result by space, layer, order and finally the
 * sequence number given when an item was added. The collect tests build a small scene and let the
 * service walk it, then read the drawing order back through texture names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "core/Engine.h"
#include "render/RenderService.h"
#include "render/SpriteRenderer.h"

namespace wr {
namespace {

TEST(RenderServiceSortTest, WorldBeforeScreenThenLayerThenOrderThenAddOrder) {
    struct Key {
        RenderSpace space;
        int layer, order;
    };
    // Added in this order; the expected drawing order is by index below.
    const std::vector<Key> added{{RenderSpace::Screen, -5, 0}, {RenderSpace::World, 1, 0},
                                 {RenderSpace::World, 0, 3},   {RenderSpace::World, 0, -2},
                                 {RenderSpace::World, 0, 3},   {RenderSpace::Screen, -5, -1}};
    // Sequence numbers start at 1. Number 4 leads with order -2 in world layer 0, and 3 and 5
    // share a key, so they keep their add order. The screen items 6 and 1 come last although their
    // layer is -5.
    const std::vector<std::uint64_t> expectedSequence{4, 3, 5, 2, 6, 1};
    DrawList list;
    for (const Key& key : added)
        list.Add(key.space, key.layer, key.order);
    RenderService::Sort(list);
    std::vector<std::uint64_t> sequence;
    for (const DrawItem& item : list.Items())
        sequence.push_back(item.sequence);
    EXPECT_EQ(sequence, expectedSequence);
}

// Items come in the order they were added with few keys (the usual frame), reordered since, or with
// more distinct keys than the sorter buckets: each way ends in the same drawing order.
struct SortCase {
    const char* name;
    int keys;
    bool reversed;
};

class RenderServiceSortOrderTest : public testing::TestWithParam<SortCase> {};

TEST_P(RenderServiceSortOrderTest, EndsInKeyThenAddOrder) {
    DrawList list;
    for (int i = 0; i < 300; ++i) {
        // 7919 has no common factor with 12 or 200, so the keys are visited in a scattered order
        // and each one occurs.
        int key = (i * 7919) % GetParam().keys;
        // Some keys give the same triple, such as 1 and 5: 12 keys make 8 distinct triples and 200
        // make 134. With 300 items there are ties in each case.
        list.Add(key % 3 == 0 ? RenderSpace::Screen : RenderSpace::World, key % 2, key / 6);
    }
    // Only the storage order is reversed. The items keep their sequence numbers, so sorting must
    // bring ties back into add order.
    if (GetParam().reversed)
        std::ranges::reverse(list.Items());
    RenderService::Sort(list);
    auto key = [](const DrawItem& item) {
        return std::tuple(item.space, item.sortingLayer, item.sortingOrder, item.sequence);
    };
    // The sequence number makes each tuple unique, so just one order passes and two swapped ties
    // would fail.
    EXPECT_TRUE(std::ranges::is_sorted(list.Items(), {}, key));
    EXPECT_EQ(list.Items().size(), 300u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, RenderServiceSortOrderTest,
                         testing::Values(SortCase{"FewKeysInAddOrder", 12, false},
                                         SortCase{"FewKeysReordered", 12, true},
                                         SortCase{"ManyKeys", 200, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class RenderServiceCollectTest : public testing::Test {
protected:
    SpriteRenderer& Add(const std::string& name, SceneObject* parent, int order = 0) {
        auto& renderer = SceneObject::Create(name, parent).AddComponent<SpriteRenderer>();
        // The texture carries the object's name, which is how DrawnNames can tell from a draw item
        // who drew it.
        auto texture = Texture::Create(1, 1, name);
        renderer.sprite = Sprite::Create(texture);
        renderer.sortingOrder = order;
        return renderer;
    }
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const DrawItem& item : engine.Service<RenderService>().Collect().Items())
            names.push_back(item.texture->Name());
        return names;
    }
    Engine engine;
};

TEST_F(RenderServiceCollectTest, GathersActiveRenderersDepthFirstAndSortsThem) {
    auto& a = Add("A", nullptr);
    Add("A1", &a.Object());
    Add("A2", &a.Object(), -1);
    Add("B", nullptr);
    Add("Hidden", nullptr).Object().SetActive(false);
    Add("Disabled", &a.Object()).SetEnabled(false);
    // The tree gives A, A1, A2, B. Order -1 moves A2 to the front, and the other three tie and
    // keep the order of the walk.
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"A2", "A", "A1", "B"}));
    // Each frame starts a fresh list.
    EXPECT_EQ(DrawnNames().size(), 4u);
}

}  // namespace
}  // namespace wr
