#pragma once
// Rendering as data: renderers turn themselves into draw items; a backend (GL, or none when headless)
// draws them. Items are drawn world first, then screen (UI) over it; within a space by sorting layer,
// then sorting order, then the order they were added.
//
// Alpha convention: vertex colours and texture pixels are straight (not premultiplied) alpha here; the
// backend premultiplies on upload and in the shader and blends with (ONE, ONE_MINUS_SRC_ALPHA), which
// keeps bilinear edges free of dark fringes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "core/Assert.h"
#include "core/Math.h"
#include "render/Wobble.h"

namespace wr {

class Texture;
class Material;

struct Vertex {
    Vertex() = default;
    // Most vertices never wobble.
    Vertex(Vector3 at, Vector2 textureAt, Color tint) : position(at), uv(textureAt), color(tint) {}

    Vector3 position;  // world units, or canvas pixels for screen items
    Vector2 uv;
    Color color;
    Vector2 sway;    // how far the wobble moves it at full swing (Wobble)
    Vector2 uvSway;  // and its texture coordinates
    Vector2 wobble;  // the wobble's phase and lead
};

enum class RenderSpace { World, Screen };

/// Vertices and triangles on their own: what mesh builders write and renderers keep between frames.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, into vertices

    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

/// A mesh a renderer keeps from frame to frame with the box of its positions: the draw list draws it in
/// place, so a frame neither copies it nor passes over its vertices, and the GPU keeps it until it changes.
struct KeptMesh {
    Mesh mesh;
    Vector2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    // Which upload of the GL backend holds this build (GlKeptBuffers); 0: not uploaded since rebuilt.
    mutable std::uint64_t uploadStamp = 0;

    /// Takes the box again, wide enough for any swing of the wobble; call it whenever the mesh was rebuilt.
    void Measure() {
        uploadStamp = 0;
        low = {INFINITY, INFINITY};
        high = {-INFINITY, -INFINITY};
        for (const Vertex& vertex : mesh.vertices) {
            const Vector2 at = vertex.position.XY(), reach{std::abs(vertex.sway.x), std::abs(vertex.sway.y)};
            low = {std::min(low.x, at.x - reach.x), std::min(low.y, at.y - reach.y)};
            high = {std::max(high.x, at.x + reach.x), std::max(high.y, at.y + reach.y)};
        }
    }
    /// The box of the mesh as the wobble has it now; nothing when it is empty.
    std::optional<Rect> BoundsAt(const Wobble& wobble) const {
        if (mesh.vertices.empty())
            return std::nullopt;
        Vector2 now{INFINITY, INFINITY}, far{-INFINITY, -INFINITY};
        for (const Vertex& vertex : mesh.vertices) {
            const Vector2 at =
                vertex.position.XY() + vertex.sway * wobble.Swing(vertex.wobble.x, vertex.wobble.y);
            now = {std::min(now.x, at.x), std::min(now.y, at.y)};
            far = {std::max(far.x, at.x), std::max(far.y, at.y)};
        }
        return Rect{now.x, now.y, far.x - now.x, far.y - now.y};
    }
};

/// One thing to draw. Its vertices and indices live in the list's shared buffers, or in the mesh its
/// renderer keeps; the indices count from the item's own first vertex.
struct DrawItem {
    RenderSpace space = RenderSpace::World;
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::uint64_t sequence = 0;          // set by DrawList::Add: keeps equal keys in a stable order
    const Material* material = nullptr;  // null: the default sprite material
    const Texture* texture = nullptr;    // main texture; null: plain white
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    const KeptMesh* kept = nullptr;  // drawn in place of the list's buffers (DrawList::AddKept)
    // The box of its vertices' positions, grown as they are added (empty while there are none).
    Vector2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};

    void Enclose(Vector3 position) {
        low = {std::min(low.x, position.x), std::min(low.y, position.y)};
        high = {std::max(high.x, position.x), std::max(high.y, position.y)};
    }
};

/// This frame's draw items. The buffers keep their capacity from frame to frame, so a steady scene
/// draws without allocating. Only the newest item takes vertices and indices. A kept mesh is only
/// pointed to: it must stay as it is until the list is cleared, which the next frame's collection does
/// before any renderer rebuilds.
class DrawList {
public:
    DrawItem& Add(RenderSpace space, int sortingLayer, int sortingOrder) {
        DrawItem& item = items.emplace_back();
        item.space = space;
        item.sortingLayer = sortingLayer;
        item.sortingOrder = sortingOrder;
        item.sequence = items.size();
        item.firstVertex = static_cast<std::uint32_t>(vertices.size());
        item.firstIndex = static_cast<std::uint32_t>(indices.size());
        return item;
    }
    /// Appends a vertex to the newest item and returns its index there.
    std::uint32_t AddVertex(DrawItem& item, const Vertex& vertex) {
        ExpectNewest(item);
        vertices.push_back(vertex);
        item.Enclose(vertex.position);
        return item.vertexCount++;
    }
    /// Appends indices of the newest item's own vertices.
    void AddIndices(DrawItem& item, std::initializer_list<std::uint32_t> values) {
        ExpectNewest(item);
        indices.insert(indices.end(), values);
        item.indexCount += static_cast<std::uint32_t>(values.size());
    }
    /// Appends a whole mesh to the newest item.
    void AddMesh(DrawItem& item, const Mesh& mesh) {
        ExpectNewest(item);
        std::uint32_t base = item.vertexCount;
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (const Vertex& vertex : mesh.vertices)
            item.Enclose(vertex.position);
        std::size_t first = indices.size();
        indices.resize(first + mesh.indices.size());
        std::transform(mesh.indices.begin(), mesh.indices.end(),
                       indices.begin() + static_cast<std::ptrdiff_t>(first),
                       [base](std::uint32_t index) { return base + index; });
        item.vertexCount += static_cast<std::uint32_t>(mesh.vertices.size());
        item.indexCount += static_cast<std::uint32_t>(mesh.indices.size());
    }

    /// Hands the newest item, still empty, a whole kept mesh and its box.
    void AddKept(DrawItem& item, const KeptMesh& mesh) {
        ExpectNewest(item);
        WR_ASSERT(item.vertexCount == 0 && item.indexCount == 0, "a kept mesh is the whole of its item");
        item.kept = &mesh;
        item.vertexCount = static_cast<std::uint32_t>(mesh.mesh.vertices.size());
        item.indexCount = static_cast<std::uint32_t>(mesh.mesh.indices.size());
        item.low = mesh.low;
        item.high = mesh.high;
    }

    std::span<const Vertex> Vertices(const DrawItem& item) const {
        if (item.kept)
            return item.kept->mesh.vertices;
        return {vertices.data() + item.firstVertex, item.vertexCount};
    }
    std::span<const std::uint32_t> Indices(const DrawItem& item) const {
        if (item.kept)
            return item.kept->mesh.indices;
        return {indices.data() + item.firstIndex, item.indexCount};
    }
    /// A copy of the item's vertices and indices, for looking at outside the frame.
    Mesh MeshOf(const DrawItem& item) const {
        auto v = Vertices(item);
        auto i = Indices(item);
        return {{v.begin(), v.end()}, {i.begin(), i.end()}};
    }

    Wobble wobble;  // the frame's: how the vertex stage sways vertices

    /// Empties the list and keeps its buffers.
    void Clear() {
        items.clear();
        vertices.clear();
        indices.clear();
    }
    std::vector<DrawItem>& Items() { return items; }
    const std::vector<DrawItem>& Items() const { return items; }

private:
    // An older item's vertices would land among the newest item's, drawn with its look.
    void ExpectNewest(const DrawItem& item) const {
        WR_ASSERT(!items.empty() && &item == &items.back() && !item.kept,
                  "only the newest draw item takes vertices");
    }

    std::vector<DrawItem> items;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// A component that draws implements this; the render module collects every active one each frame.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Draw(DrawList& list) const = 0;
};

}  // namespace wr
