#pragma once
// Sprite: a rectangle of a texture placed in the world: its pivot, its size in world units
// (pixels per unit) and the nine-slice borders that keep corners unstretched when drawn at a size.
#include <memory>
#include <string>

#include "core/Math.h"
#include "render/Texture.h"

namespace wr {

/// Nine-slice borders in texture pixels, measured inwards from each edge of the sprite's rectangle.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    /// A sprite of the whole texture, pivot at its centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                          std::string name = {});
    /// rect in texture pixels (origin bottom-left); pivot normalised over the rect (0..1).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100, SpriteBorder border = {},
                                          std::string name = {});

    const std::shared_ptr<Texture>& GetTexture() const { return texture; }
    const std::string& Name() const { return name; }
    /// Its own name, or its texture's when it has none.
    const std::string& NameOrTextureName() const;
    Rect TextureRect() const { return rect; }
    Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    SpriteBorder Border() const { return border; }

    /// World size at scale 1.
    Vector2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    /// The rectangle it covers in its object's local space at scale 1 (the pivot is at the origin).
    Rect Bounds() const;
    /// The rectangle in texture coordinates (0..1).
    Rect UvRect() const;

private:
    std::shared_ptr<Texture> texture;
    std::string name;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit = 100;
    SpriteBorder border;
};

}  // namespace wr
