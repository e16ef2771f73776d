#pragma once
// SpriteRenderer: draws a sprite at its object's world placement (position, rotation about z, scale).
#include <memory>
#include <optional>

#include "core/Component.h"
#include "render/DrawList.h"
#include "render/Material.h"
#include "render/Sprite.h"

namespace wr {

enum class SpriteDrawMode {
    Simple,  // the sprite's own size
    Sliced,  // nine-sliced at `size`: corners keep their size, edges and middle stretch
};

class SpriteRenderer : public Component, public IRenderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();  // tint
    int sortingLayer = 0;
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};                  // local units, used when sliced
    std::shared_ptr<Material> material;  // null: the default sprite material
    bool flipX = false;
    bool flipY = false;
    float wobbleScale = 0;  // the growth about wobblePivot at full swing (Wobble), 0.03 for 3 %; 0: none
    Vector3 wobblePivot;    // world
    Vector2 wobble;         // the wobble's phase and lead

    void Draw(DrawList& list) const override;

    const IRenderer* AsRenderer() const override { return this; }
    void Inspect(InspectFields& components) const override;
    /// The axis-aligned world box of what it draws, swayed as it is now; nothing without a sprite.
    std::optional<Rect> WorldBounds() const;

private:
    /// What the quads are built from besides the placement.
    struct Looks {
        const Sprite* sprite = nullptr;
        Color color;
        SpriteDrawMode drawMode{};
        Vector2 size;
        bool flipX = false, flipY = false;
        float wobbleScale = 0;
        Vector3 wobblePivot;
        Vector2 wobble;
        bool operator==(const Looks&) const = default;
    };
    /// Appends the sprite's quads in the object's local space (a sprite is required).
    void AppendLocalQuads(Mesh& mesh) const;
    /// The quads in the world, rebuilt only when the looks or the placement changed since the last build.
    const KeptMesh& WorldQuads() const;

    mutable KeptMesh quads;
    mutable Looks builtLooks;  // no sprite: nothing built yet
    mutable std::shared_ptr<Sprite>
        builtSprite;  // holds the sprite, so its address cannot come back as another's
    mutable std::uint64_t builtPlacement = 0;
    mutable bool flat = false;  // the object is scaled to nothing along an axis
};

}  // namespace wr
