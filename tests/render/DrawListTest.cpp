#include <gtest/gtest.h>

#include <functional>

#include "core/Assert.h"
#include "render/DrawList.h"

namespace wr {
namespace {

// Each way of giving vertices or indices, tried on an item that is no longer the newest.
class DrawListOlderItemTest : public ::testing::TestWithParam<std::function<void(DrawList&, DrawItem&)>> {
protected:
    void SetUp() override {
        if (!AssertsOn)
            GTEST_SKIP() << "assertions are compiled out in release builds";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_P(DrawListOlderItemTest, AbortsInsteadOfMixingVertices) {
    EXPECT_DEATH(
        {
            DrawList list;
            list.Items().reserve(2);  // the older item stays where it is
            DrawItem& older = list.Add(RenderSpace::World, 0, 0);
            list.Add(RenderSpace::World, 0, 1);
            GetParam()(list, older);
        },
        "assertion failed: only the newest draw item takes vertices");
}

INSTANTIATE_TEST_SUITE_P(Adds, DrawListOlderItemTest,
                         testing::Values([](DrawList& list, DrawItem& item) { list.AddVertex(item, {}); },
                                         [](DrawList& list, DrawItem& item) { list.AddIndices(item, {0}); },
                                         [](DrawList& list, DrawItem& item) {
                                             list.AddMesh(item, Mesh{{Vertex{}}, {0}});
                                         }));

}  // namespace
}  // namespace wr
