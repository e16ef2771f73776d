/*
 * Reorders a draw list so that items of the same look end up next to each other and need fewer
 * draw calls, without changing which of two overlapping items draws on top. Group handles world
 * and screen items separately; GroupSpace assigns batch numbers in draw order, then sorts the
 * items by them. EarliestBatch finds the lower limit that overlaps impose, and BatchFor picks or
 * opens a batch from there on. CountDrawCalls counts the resulting runs.
 */
#include "render/Batching.h"

#include <algorithm>

#include "render/Material.h"

namespace wr {

bool SameBatch(const DrawItem& a, const DrawItem& b) {
    // No material and a material that adds light count as one look, so they can share a batch.
    auto defaultLook = [](const Material* m) { return !m || AddsLight(m); };
    return a.space == b.space && a.texture == b.texture &&
           (a.material == b.material || (defaultLook(a.material) && defaultLook(b.material)));
}

int CountDrawCalls(const DrawList& list, bool drawWorld) {
    const auto& items = list.Items();
    int calls = 0;
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        // A run without any indices costs no call, yet its items still take part in forming the
        // run.
        bool drawsTriangles = items[first].indexCount > 0;
        for (; end < items.size() && SameBatch(items[first], items[end]); ++end)
            drawsTriangles = drawsTriangles || items[end].indexCount > 0;
        if (drawsTriangles && (drawWorld || items[first].space == RenderSpace::Screen))
            ++calls;
        first = end;
    }
    return calls;
}

bool Overlap(const DrawItem& a, const DrawItem& b) {
    // Strict comparisons: items that merely share an edge do not overlap and may be reordered.
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

void BatchGrouper::Group(DrawList& list) {
    auto& items = list.Items();
    auto screen = std::find_if(items.begin(), items.end(),
                               [](const DrawItem& i) { return i.space == RenderSpace::Screen; });
    // Relies on world items preceding screen items in the list. Without screen items the split is
    // the list's end and the second group is empty.
    auto split = static_cast<std::size_t>(screen - items.begin());
    GroupSpace(list, 0, split);
    GroupSpace(list, split, items.size());
}

void BatchGrouper::GroupSpace(DrawList& list, std::size_t first, std::size_t end) {
    auto count = static_cast<std::uint32_t>(end - first);
    // A view into the list itself. Items must stay in place until the final copy, since looks
    // point to them and the grid refers to them by index.
    space = std::span(list.Items()).subspan(first, count);
    Vector2 areaLow{INFINITY, INFINITY}, areaHigh{-INFINITY, -INFINITY};
    for (const DrawItem& item : space) {
        areaLow = {std::min(areaLow.x, item.low.x), std::min(areaLow.y, item.low.y)};
        areaHigh = {std::max(areaHigh.x, item.high.x), std::max(areaHigh.y, item.high.y)};
    }
    grid.Reset(areaLow, areaHigh);
    looks.clear();
    batchCount = 0;
    batchOf.assign(count, 0);

    const DrawItem* newestLook = nullptr;  // an item of the newest batch's look
    for (std::uint32_t i = 0; i < count; ++i) {
        const DrawItem& item = space[i];
        // The newest batch draws after everything so far, so an item of its look can always join it:
        // most items of a frame on one atlas page take this way and need no overlap search.
        if (newestLook && SameBatch(*newestLook, item)) {
            batchOf[i] = batchCount - 1;
        } else {
            // For looks A, B, A the third item joins batch 0 if it does not overlap B. If it does,
            // its earliest batch is 1, past A's only batch, so it opens batch 2.
            batchOf[i] = BatchFor(item, EarliestBatch(item));
            if (batchOf[i] == batchCount - 1)
                newestLook = &item;
        }
        if (item.vertexCount == 0)
            continue;  // overlaps nothing
        grid.Insert(item.low, item.high, i);
    }

    if (std::is_sorted(batchOf.begin(), batchOf.end()))
        return;  // already in batch order
    // A stable counting sort by batch.
    batchStart.assign(batchCount + 1, 0);
    // Counts go one place up so that the running sum turns them into start positions. Batches 0,
    // 1, 0 give 0, 2, 1 and then 0, 2, 3, which sends the items to positions 0, 2 and 1.
    for (std::uint32_t batch : batchOf)
        ++batchStart[batch + 1];
    for (std::uint32_t b = 0; b < batchCount; ++b)
        batchStart[b + 1] += batchStart[b];
    reordered.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        reordered[batchStart[batchOf[i]]++] = space[i];
    std::copy(reordered.begin(), reordered.end(), space.begin());
}

// It must draw after every batch holding something it overlaps.
std::uint32_t BatchGrouper::EarliestBatch(const DrawItem& item) {
    // Sharing the overlapped item's batch is allowed, because the stable sort keeps their order
    // within it.
    std::uint32_t earliest = 0;
    grid.ForCells(item.low, item.high, [&](const std::vector<std::uint32_t>& cell) {
        for (std::uint32_t other : cell)
            if (batchOf[other] > earliest && Overlap(space[other], item))
                earliest = batchOf[other];
    });
    return earliest;
}

std::uint32_t BatchGrouper::BatchFor(const DrawItem& item, std::uint32_t earliest) {
    auto look =
        std::find_if(looks.begin(), looks.end(), [&](const Look& l) { return SameBatch(*l.item, item); });
    if (look != looks.end()) {
        // A look's batch numbers are appended in rising order, which this binary search needs.
        auto batch = std::lower_bound(look->batches.begin(), look->batches.end(), earliest);
        if (batch != look->batches.end())
            return *batch;
    } else {
        look = looks.insert(looks.end(), Look{&item, {}});
    }
    look->batches.push_back(batchCount);
    return batchCount++;
}

}  // namespace wr
