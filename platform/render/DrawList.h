#pragma once
// Rendering as data: renderers turn themselves into draw items; a backend (GL, or none when headless)
// draws them. Items are drawn world first, then screen (UI) over it; within a space by sorting layer,
// then sorting order, then the order they were added.
//
// Alpha convention: vertex colours and texture pixels are straight (not premultiplied) alpha here; the
// backend premultiplies on upload and in the shader and blends with (ONE, ONE_MINUS_SRC_ALPHA), which
// keeps bilinear edges free of dark fringes.
#include <cstdint>
#include <vector>

#include "core/Math.h"

namespace wr {

class Texture;
class Material;

struct Vertex {
    Vector3 position;  // world units, or canvas pixels for screen items
    Vector2 uv;
    Color color;
};

enum class RenderSpace { World, Screen };

struct DrawItem {
    RenderSpace space = RenderSpace::World;
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::uint64_t sequence = 0;          // set by DrawList::Add: keeps equal keys in a stable order
    const Material* material = nullptr;  // null: the default sprite material
    const Texture* texture = nullptr;    // main texture; null: plain white
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

class DrawList {
public:
    DrawItem& Add(RenderSpace space, int sortingLayer, int sortingOrder) {
        DrawItem& item = items.emplace_back();
        item.space = space;
        item.sortingLayer = sortingLayer;
        item.sortingOrder = sortingOrder;
        item.sequence = items.size();
        return item;
    }
    void Clear() { items.clear(); }
    std::vector<DrawItem>& Items() { return items; }
    const std::vector<DrawItem>& Items() const { return items; }

private:
    std::vector<DrawItem> items;
};

/// A component that draws implements this; the render module collects every active one each frame.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Draw(DrawList& list) const = 0;
};

}  // namespace wr
