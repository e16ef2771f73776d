#pragma once
// GlKeptBuffers: the frame's vertices and indices, kept on the GPU in drawing order from frame to frame.
//
// Each item takes the next stretch of both buffers. An item whose kept mesh is the build already there,
// at the same place and with the same tint, costs no copy and no upload; the stretches that changed go
// up with glBufferSubData, neighbours merged, which OpenGL ES 3.0 and WebGL 2 both give. Indices are
// stored counting from the start of the vertex buffer, so a batch is one range of the index buffer.
#include <cstdint>
#include <vector>

#include "render/DrawList.h"

namespace wr {

class GlKeptBuffers {
public:
    /// Makes the buffers and binds them to the vertex array, which must be bound.
    GlKeptBuffers();
    ~GlKeptBuffers();
    GlKeptBuffers(const GlKeptBuffers&) = delete;
    GlKeptBuffers& operator=(const GlKeptBuffers&) = delete;

    /// Lays the list out in its order and sends what changed since the last frame; the vertex array
    /// must be bound. An index past its item's vertices is dropped.
    void Upload(const DrawList& list);
    /// The stretch of the index buffer the items [first, end) of the uploaded list take, in indices.
    std::uint32_t FirstIndex(std::size_t first) const { return placed[first].firstIndex; }
    std::uint32_t IndexCount(std::size_t first, std::size_t end) const;
    /// Vertices sent by the last Upload, for tests and benchmarks.
    std::size_t VerticesSent() const { return verticesSent; }

private:
    // Where an item lies in the buffers and what was written there.
    struct Placed {
        const KeptMesh* kept = nullptr;
        std::uint64_t stamp = 0;  // the kept mesh's build written there; 0 for an unkept item
        Color tint;
        bool additive = false;
        std::uint32_t firstVertex = 0, vertexCount = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;
        bool operator==(const Placed&) const = default;
    };
    // A stretch to send, in elements of its buffer.
    struct Range {
        std::uint32_t first, end;
    };

    Placed PlaceOf(const DrawList& list, const DrawItem& item, std::uint32_t firstVertex,
                   std::uint32_t firstIndex);
    void Write(const DrawList& list, const DrawItem& item, Placed& place);
    void Grow(std::size_t vertexCount, std::size_t indexCount);
    template <class T>
    static void Send(unsigned target, const std::vector<T>& shadow, std::vector<Range>& ranges);
    static void Mark(std::vector<Range>& ranges, std::uint32_t first, std::uint32_t end);

    unsigned vertexBuffer = 0, indexBuffer = 0;
    std::size_t vertexCapacity = 0, indexCapacity = 0;  // of the GPU buffers, in elements
    std::uint64_t stamps = 0;                           // the last stamp given to a kept mesh's build
    std::vector<Placed> placed;                         // by place in the list
    std::vector<Vertex> vertices;                       // what the GPU holds, as written
    std::vector<std::uint32_t> indices;
    std::vector<Range> vertexRanges, indexRanges;
    std::size_t verticesSent = 0;
};

}  // namespace wr
