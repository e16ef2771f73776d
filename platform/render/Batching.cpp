#include "render/Batching.h"

#include <algorithm>
#include <vector>

namespace wr {

bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.space == b.space && a.material == b.material && a.texture == b.texture;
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

}  // namespace

void GroupBatches(DrawList& list) {
    // Screen items only: interface elements are few and mostly apart, while the world's items are
    // many and its art shares its looks by texture instead.
    std::vector<DrawItem>& items = list.Items();
    auto first = std::find_if(items.begin(), items.end(),
                              [](const DrawItem& item) { return item.space == RenderSpace::Screen; });
    auto offset = static_cast<std::size_t>(first - items.begin());
    std::size_t count = items.size() - offset;
    std::vector<Rect> bounds(count);
    std::vector<std::size_t> batchOf(count);
    std::vector<std::size_t> batchLook;  // an item of each batch, whose look the batch has
    for (std::size_t i = 0; i < count; ++i) {
        const DrawItem& item = items[offset + i];
        bounds[i] = BoundsOf(list.Vertices(item));
        // It must draw after every batch holding something it overlaps.
        std::size_t earliest = 0;
        for (std::size_t j = 0; j < i; ++j)
            if (batchOf[j] > earliest && Overlap(bounds[j], bounds[i]))
                earliest = batchOf[j];
        std::size_t batch = earliest;
        while (batch < batchLook.size() && !SameBatch(items[offset + batchLook[batch]], item))
            ++batch;
        if (batch == batchLook.size())
            batchLook.push_back(i);
        batchOf[i] = batch;
    }
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return batchOf[a] < batchOf[b]; });
    std::vector<DrawItem> screen;
    screen.reserve(count);
    for (std::size_t i : order)
        screen.push_back(items[offset + i]);
    std::copy(screen.begin(), screen.end(), first);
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

}  // namespace wr
