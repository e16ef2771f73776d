/*
 * Builds sprites and converts their pixel rectangle to local bounds and texture coordinates. The
 * short Create fills in defaults and passes on to the long one, where the density is checked.
 */
#include "render/Sprite.h"

#include <algorithm>

namespace wr {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                       std::string name) {
    // Without a texture the rectangle is 1 x 1, so UvRect divides by 1 and gives the full 0..1
    // range.
    Rect whole{0, 0, texture ? static_cast<float>(texture->Width()) : 1.0f,
               texture ? static_cast<float>(texture->Height()) : 1.0f};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit, {}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // A zero or negative density would make the sprite infinite; fall back to the usual one.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    sprite->border = border;
    sprite->name = std::move(name);
    return sprite;
}

// A 200 x 100 pixel sprite at 100 pixels per unit with pivot (0.5, 0) spans x from -1 to 1 and y
// from 0 to 1.
Rect Sprite::Bounds() const {
    Vector2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::UvRect() const {
    float w = texture ? static_cast<float>(texture->Width()) : rect.width;
    float h = texture ? static_cast<float>(texture->Height()) : rect.height;
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

const std::string& Sprite::NameOrTextureName() const {
    return name.empty() && texture ? texture->Name() : name;
}

}  // namespace wr
