/*
 * Records a finished drawing order by added index, then tries to replay it on a later list.
 * Replaying first checks that the looks match, then tests the items whose boxes changed against
 * their neighbours in a grid per space, and only then rearranges the list. When it declines, the
 * items stay in added order, ready for a full sort and a new record.
 */
#include "render/KeptOrder.h"

#include <algorithm>
#include <tuple>

#include "render/Batching.h"

namespace wr {

namespace {
std::size_t SpaceIndex(RenderSpace space) {
    return space == RenderSpace::World ? 0 : 1;
}
}  // namespace

bool KeptOrder::Apply(DrawList& list) {
    auto& items = list.Items();
    if (items.size() != looks.size())
        return false;
    moved.clear();
    // The list is still in added order, so i is the index the kept arrays go by.
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (!(LookOf(items[i]) == looks[i]))
            return false;
        if (items[i].low != boxes[i][0] || items[i].high != boxes[i][1])
            moved.push_back(i);
    }
    // Of 160 items, 10 may have moved, counting those regridded in earlier frames; the 11th ends
    // the reuse.
    if (moved.size() * MovedShare > items.size() || (regridded + moved.size()) * MovedShare > items.size())
        return false;
    // The grids take the moved items at their new boxes; where they were before, the overlap test
    // passes over them.
    for (std::uint32_t i : moved)
        grids[SpaceIndex(items[i].space)].Insert(items[i].low, items[i].high, i);
    // Every moved item is in its grid before the test below, so two items that moved onto each
    // other are found as well.
    regridded += moved.size();
    if (!StillHolds(items)) {
        regridded = items.size();  // the grids are worn: sort and group afresh until kept again
        return false;
    }
    for (std::uint32_t i : moved)
        boxes[i] = {items[i].low, items[i].high};
    reordered.resize(items.size());
    // Reads from placed, the inverse of placeOf: place 0 takes the item with added index
    // placed[0].
    for (std::size_t place = 0; place < items.size(); ++place)
        reordered[place] = items[placed[place]];
    items.swap(reordered);
    return true;
}

// Both indices are added indices, so the index breaks ties as the sequence does in sorting. If a
// ranks before b but has place 7 against b's 4, an overlap breaks the order.
bool KeptOrder::DrawnAsSorted(const std::vector<DrawItem>& items, std::uint32_t a, std::uint32_t b) const {
    auto rank = [&](std::uint32_t i) { return std::tuple(items[i].sortingLayer, items[i].sortingOrder, i); };
    return !Overlap(items[a], items[b]) || a == b || (rank(a) < rank(b)) == (placeOf[a] < placeOf[b]);
}

bool KeptOrder::StillHolds(const std::vector<DrawItem>& items) {
    bool holds = true;
    for (std::uint32_t a : moved)
        grids[SpaceIndex(items[a].space)].ForCells(items[a].low, items[a].high,
                                                   [&](const std::vector<std::uint32_t>& cell) {
                                                       for (std::uint32_t b : cell)
                                                           holds = holds && DrawnAsSorted(items, a, b);
                                                   });
    return holds;
}

// Needs sequences that run from 1 to the item count without gaps or repeats, since they index the
// arrays here.
void KeptOrder::Keep(const DrawList& list) {
    const auto& items = list.Items();
    looks.resize(items.size());
    boxes.resize(items.size());
    placeOf.resize(items.size());
    placed.resize(items.size());
    std::array<std::array<Vector2, 2>, 2> areas;
    // Inverted bounds let the first box set the area, and items without vertices leave it
    // unchanged.
    areas.fill({Vector2{INFINITY, INFINITY}, Vector2{-INFINITY, -INFINITY}});
    for (std::uint32_t place = 0; place < items.size(); ++place) {
        const DrawItem& item = items[place];
        // The sequence is the item's place among those added, counted from 1.
        auto index = static_cast<std::uint32_t>(item.sequence - 1);
        placed[place] = index;
        placeOf[index] = place;
        looks[index] = LookOf(item);
        boxes[index] = {item.low, item.high};
        auto& area = areas[SpaceIndex(item.space)];
        area = {Vector2{std::min(area[0].x, item.low.x), std::min(area[0].y, item.low.y)},
                Vector2{std::max(area[1].x, item.high.x), std::max(area[1].y, item.high.y)}};
    }
    for (std::size_t space = 0; space < grids.size(); ++space)
        grids[space].Reset(areas[space][0], areas[space][1]);
    for (const DrawItem& item : items)
        if (item.vertexCount > 0)
            grids[SpaceIndex(item.space)].Insert(item.low, item.high,
                                                 static_cast<std::uint32_t>(item.sequence - 1));
    regridded = 0;
}

}  // namespace wr
