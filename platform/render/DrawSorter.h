#pragma once
// DrawSorter: puts a draw list in drawing order, world before screen, then sorting layer, then sorting
// order, then the order items were added.
#include <cstdint>
#include <tuple>
#include <vector>

#include "render/DrawList.h"

namespace wr {

/// A frame has a handful of distinct (space, layer, order) keys, so the items are bucketed by key in
/// one stable pass rather than compared with each other. Keeps its scratch space from frame to frame.
class DrawSorter {
public:
    using Key = std::tuple<RenderSpace, int, int>;
    void Sort(DrawList& list);

private:
    // Past this many keys a bucket search would cost more than comparing items.
    static constexpr std::size_t MaxBuckets = 64;
    std::vector<Key> keys;
    std::vector<std::uint32_t> bucketOf, byKey, start;
    std::vector<DrawItem> sorted;
};

}  // namespace wr
