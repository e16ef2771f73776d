#include "render/Batching.h"

#include <algorithm>

namespace wr {

bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.space == b.space && a.material == b.material && a.texture == b.texture;
}

int CountDrawCalls(const DrawList& list, bool drawWorld) {
    const auto& items = list.Items();
    int calls = 0;
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        bool drawsTriangles = items[first].indexCount > 0;
        for (; end < items.size() && SameBatch(items[first], items[end]); ++end)
            drawsTriangles = drawsTriangles || items[end].indexCount > 0;
        if (drawsTriangles && (drawWorld || items[first].space == RenderSpace::Screen))
            ++calls;
        first = end;
    }
    return calls;
}

namespace {

Rect BoundsOf(std::span<const Vertex> vertices) {
    if (vertices.empty())
        return {};
    Vector2 low = vertices[0].position.XY(), high = low;
    for (const Vertex& v : vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect Union(const Rect& a, const Rect& b) {
    float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// The grid cells a rectangle touches along one axis, clamped to the grid.
std::pair<int, int> CellSpan(float low, float length, float areaLow, float areaLength, int cells) {
    float scale = areaLength > 0 ? static_cast<float>(cells) / areaLength : 0;
    auto cell = [&](float at) {
        float c = (at - areaLow) * scale;
        if (!(c >= 0))  // also NaN, from a broken vertex
            return 0;
        return c < static_cast<float>(cells) ? static_cast<int>(c) : cells - 1;
    };
    return {cell(low), cell(low + length)};
}

}  // namespace

void BatchGrouper::Group(DrawList& list) {
    auto& items = list.Items();
    auto screen = std::ranges::find(items, RenderSpace::Screen, &DrawItem::space);
    auto split = static_cast<std::size_t>(screen - items.begin());
    GroupSpace(list, 0, split);
    GroupSpace(list, split, items.size());
}

void BatchGrouper::GroupSpace(DrawList& list, std::size_t first, std::size_t end) {
    auto& items = list.Items();
    auto count = static_cast<std::uint32_t>(end - first);
    bounds.clear();
    bool any = false;
    for (std::size_t i = first; i < end; ++i) {
        bounds.push_back(BoundsOf(list.Vertices(items[i])));
        if (items[i].vertexCount > 0) {
            area = any ? Union(area, bounds.back()) : bounds.back();
            any = true;
        }
    }
    cells.resize(GridSize * GridSize);
    for (auto& cell : cells)
        cell.clear();
    looks.clear();
    batchCount = 0;
    batchOf.assign(count, 0);

    for (std::uint32_t i = 0; i < count; ++i) {
        batchOf[i] = BatchFor(items[first + i], EarliestBatch(i));
        if (items[first + i].vertexCount == 0)
            continue;  // overlaps nothing
        const Rect& r = bounds[i];
        auto [x0, x1] = CellSpan(r.x, r.width, area.x, area.width, GridSize);
        auto [y0, y1] = CellSpan(r.y, r.height, area.y, area.height, GridSize);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                cells[static_cast<std::size_t>(y * GridSize + x)].push_back(i);
    }

    // A stable counting sort by batch.
    batchStart.assign(batchCount + 1, 0);
    for (std::uint32_t batch : batchOf)
        ++batchStart[batch + 1];
    for (std::uint32_t b = 0; b < batchCount; ++b)
        batchStart[b + 1] += batchStart[b];
    reordered.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        reordered[batchStart[batchOf[i]]++] = items[first + i];
    std::ranges::copy(reordered, items.begin() + static_cast<std::ptrdiff_t>(first));
}

// It must draw after every batch holding something it overlaps.
std::uint32_t BatchGrouper::EarliestBatch(std::uint32_t item) const {
    const Rect& r = bounds[item];
    auto [x0, x1] = CellSpan(r.x, r.width, area.x, area.width, GridSize);
    auto [y0, y1] = CellSpan(r.y, r.height, area.y, area.height, GridSize);
    std::uint32_t earliest = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (std::uint32_t other : cells[static_cast<std::size_t>(y * GridSize + x)])
                if (batchOf[other] > earliest && Overlap(bounds[other], r))
                    earliest = batchOf[other];
    return earliest;
}

std::uint32_t BatchGrouper::BatchFor(const DrawItem& item, std::uint32_t earliest) {
    auto look = std::ranges::find_if(looks, [&](const Look& l) { return SameBatch(*l.item, item); });
    if (look != looks.end()) {
        auto batch = std::ranges::lower_bound(look->batches, earliest);
        if (batch != look->batches.end())
            return *batch;
    } else {
        look = looks.insert(looks.end(), Look{&item, {}});
    }
    look->batches.push_back(batchCount);
    return batchCount++;
}

}  // namespace wr
