#pragma once
// KeptOrder: the last frame's drawing order, reused while the frame's items come as they did.
#include <cstdint>
#include <vector>

#include "render/DrawList.h"

namespace wr {

/// Sorting and grouping depend only on each item's keys, look and box, in the order the items were
/// added. When all of those match the last frame's, its drawing order is right again: most frames of a
/// still board then cost a comparison instead of a sort and a grouping.
class KeptOrder {
public:
    /// Puts the list, still in the order its items were added, into the kept drawing order and returns
    /// true; false, leaving the list as it is, when an item differs from its counterpart or none is kept.
    bool Apply(DrawList& list);
    /// Keeps the order of the list, sorted and grouped from the items as they were added.
    void Keep(const DrawList& list);

private:
    struct Shape {
        RenderSpace space;
        int sortingLayer, sortingOrder;
        const Material* material;
        const Texture* texture;
        Vector2 low, high;
        bool operator==(const Shape&) const = default;
    };
    static Shape ShapeOf(const DrawItem& item);

    std::vector<Shape> added;           // the kept items' shapes, in the order they were added
    std::vector<std::uint32_t> placed;  // the added index of the item drawn at each place
    std::vector<DrawItem> reordered;
};

}  // namespace wr
