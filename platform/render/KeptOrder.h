#pragma once
// KeptOrder: the last drawing order, reused while the frame's items come as they did.
#include <array>
#include <cstdint>
#include <vector>

#include "render/BoxGrid.h"
#include "render/DrawList.h"

namespace wr {

/// Sorting depends only on the items' keys in the order they were added, and grouping moves an item
/// back only past items it does not overlap. So while every item comes with the keys and look its
/// counterpart had, the kept order stays right as long as no item that moved now overlaps one it was
/// reordered against: a frame then costs a comparison of its items and an overlap check of the few
/// that moved, not a sort and a grouping of all of them.
class KeptOrder {
public:
    /// Puts the list, still in the order its items were added, into the kept drawing order and returns
    /// true; false, leaving the list as it is, when the order no longer holds or none is kept.
    bool Apply(DrawList& list);
    /// Keeps the order of the list, sorted and grouped from the items as they were added.
    void Keep(const DrawList& list);

private:
    struct Look {
        RenderSpace space;
        int sortingLayer, sortingOrder;
        const Material* material;
        const Texture* texture;
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(const DrawItem& item) {
        return {item.space, item.sortingLayer, item.sortingOrder, item.material, item.texture};
    }
    /// Whether the kept order draws the moved items as sorting would against everything they overlap (of
    /// their space: a grid holds one space).
    bool StillHolds(const std::vector<DrawItem>& items);
    bool DrawnAsSorted(const std::vector<DrawItem>& items, std::uint32_t a, std::uint32_t b) const;

    // Past this share of the items moving, sorting and grouping afresh costs less than checking.
    // The same bound holds the moved items added to the grids since the order was kept.
    static constexpr std::size_t MovedShare = 16;
    // By added index: the kept items' looks and boxes, and where each is drawn.
    std::vector<Look> looks;
    std::vector<std::array<Vector2, 2>> boxes;
    std::vector<std::uint32_t> placeOf;
    std::vector<std::uint32_t> placed;  // the added index of the item drawn at each place
    std::array<BoxGrid, 2> grids;       // world and screen items by their boxes since kept or moved
    std::size_t regridded = 0;          // moved items added to the grids since the order was kept
    std::vector<std::uint32_t> moved;
    std::vector<DrawItem> reordered;
};

}  // namespace wr
