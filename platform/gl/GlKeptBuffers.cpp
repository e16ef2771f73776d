/*
 * Keeps the geometry of a whole draw list back to back in one vertex and one index buffer, and
 * sends the GPU only what changed. Upload compares each item's place with the one recorded last
 * time, has Write refresh the differing ones in the CPU copies, and sends the ranges marked on the
 * way. IndexCount then reads the recorded places, so it describes the latest uploaded list.
 */
#include "gl/GlKeptBuffers.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "render/Batching.h"
#include "render/Material.h"

namespace wr {

GlKeptBuffers::GlKeptBuffers() {
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Upload binds only the vertex buffer again, so this binding, which belongs to the current
    // vertex array, must still hold when it runs.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
}

GlKeptBuffers::~GlKeptBuffers() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
}

// Covers items first up to but not including end, and needs at least one. With index starts 0, 6,
// 18 and counts 6, 12, 6, items 1 to 3 give 18 + 6 - 6 = 18.
std::uint32_t GlKeptBuffers::IndexCount(std::size_t first, std::size_t end) const {
    return placed[end - 1].firstIndex + placed[end - 1].indexCount - placed[first].firstIndex;
}

GlKeptBuffers::Placed GlKeptBuffers::PlaceOf(const DrawList& list, const DrawItem& item,
                                             std::uint32_t firstVertex, std::uint32_t firstIndex) {
    Placed place;
    place.kept = item.kept;
    place.stamp = item.kept ? item.kept->uploadStamp : 0;
    place.tint = item.material ? item.material->color : Color::White();
    place.additive = AddsLight(item.material);
    place.firstVertex = firstVertex;
    place.vertexCount = static_cast<std::uint32_t>(list.Vertices(item).size());
    place.firstIndex = firstIndex;
    return place;
}

void GlKeptBuffers::Write(const DrawList& list, const DrawItem& item, Placed& place) {
    auto vertex = vertices.begin() + static_cast<std::ptrdiff_t>(place.firstVertex);
    for (Vertex v : list.Vertices(item)) {
        v.color = v.color * place.tint;
        if (place.additive)
            v.color.a = -v.color.a;  // the default vertex stage's mark for light that adds
        *vertex++ = v;
    }
    // Indices are shifted to the item's place: with firstVertex 100 and 4 vertices, 2 becomes 102,
    // while 7 is dropped because it would reach into another item. The count is therefore known
    // only after the loop.
    std::uint32_t end = place.firstIndex;
    for (std::uint32_t index : list.Indices(item))
        if (index < place.vertexCount)
            indices[end++] = place.firstVertex + index;
    place.indexCount = end - place.firstIndex;
    if (item.kept) {
        if (item.kept->uploadStamp == 0)
            item.kept->uploadStamp = ++stamps;
        // PlaceOf may have read 0 before the stamp was given; the recorded place needs the new one
        // to match next time.
        place.stamp = item.kept->uploadStamp;
    }
    Mark(vertexRanges, place.firstVertex, place.firstVertex + place.vertexCount);
    Mark(indexRanges, place.firstIndex, end);
}

// Ranges must arrive in ascending order, or the unsigned gap wraps. After a range ending at 100,
// one starting at 300 extends it, while one starting at 400 opens another.
void GlKeptBuffers::Mark(std::vector<Range>& ranges, std::uint32_t first, std::uint32_t end) {
    // Sending a few unchanged elements again costs less than another call.
    constexpr std::uint32_t MergeGap = 256;
    if (first == end)
        return;
    if (!ranges.empty() && first - ranges.back().end <= MergeGap)
        ranges.back().end = end;
    else
        ranges.push_back({first, end});
}

// When either count outgrows its capacity, both buffers are reallocated: capacity 1000 with 1100
// needed becomes 1500.
void GlKeptBuffers::Grow(std::size_t vertexCount, std::size_t indexCount) {
    if (vertexCount <= vertexCapacity && indexCount <= indexCapacity)
        return;
    // Half as much again, so a growing scene reallocates rarely; what the GPU held is lost.
    vertexCapacity = std::max(vertexCount, vertexCapacity + vertexCapacity / 2);
    indexCapacity = std::max(indexCount, indexCapacity + indexCapacity / 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity * sizeof(std::uint32_t)),
                 nullptr, GL_DYNAMIC_DRAW);
    // Upload must not match items against places whose data the new storage no longer holds.
    placed.clear();
}

void GlKeptBuffers::Upload(const DrawList& list) {
    const auto& items = list.Items();
    std::size_t vertexCount = 0, indexCount = 0;
    for (const DrawItem& item : items) {
        vertexCount += list.Vertices(item).size();
        indexCount += list.Indices(item).size();
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    Grow(vertexCount, indexCount);
    // The copies never shrink, and resizing keeps their contents, which items skipped below rely
    // on.
    vertices.resize(std::max(vertices.size(), vertexCount));
    indices.resize(std::max(indices.size(), indexCount));
    placed.resize(items.size());

    std::uint32_t nextVertex = 0, nextIndex = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Placed place = PlaceOf(list, items[i], nextVertex, nextIndex);
        place.indexCount = placed[i].indexCount;  // known once written; a kept build's stays
        // Items without a kept build are written on every upload.
        if (!place.kept || place.stamp == 0 || !(place == placed[i]))
            Write(list, items[i], place);
        placed[i] = place;
        nextVertex += place.vertexCount;
        nextIndex += place.indexCount;
    }
    // Counted before Send, which empties the ranges; includes unchanged vertices in merged gaps.
    verticesSent = 0;
    for (const Range& range : vertexRanges)
        verticesSent += range.end - range.first;
    Send(GL_ARRAY_BUFFER, vertices, vertexRanges);
    Send(GL_ELEMENT_ARRAY_BUFFER, indices, indexRanges);
}

template <class T>
void GlKeptBuffers::Send(unsigned target, const std::vector<T>& shadow, std::vector<Range>& ranges) {
    // The copy and the GPU buffer share one layout, so an element's index serves both once scaled
    // to bytes.
    for (const Range& range : ranges)
        glBufferSubData(target, static_cast<GLintptr>(range.first * sizeof(T)),
                        static_cast<GLsizeiptr>((range.end - range.first) * sizeof(T)),
                        shadow.data() + range.first);
    ranges.clear();
}

}  // namespace wr
