#pragma once
// The material of distance-field text: the text shader, with the outline as material properties.
#include <memory>

#include "render/Material.h"

namespace wr {

/// The look of the glyphs beyond their colour: an outline band around the face.
struct TextOutline {
    /// 0 for none, up to 1: the share of the distance field's reach (Font::SpreadPixels at the base
    /// size), so 1 is an eighth of the font size.
    float width = 0;
    Color color = Color::Black();
    bool operator==(const TextOutline&) const = default;
};

class TextMaterial {
public:
    static constexpr const char* ShaderPath = "GameAssets/Shaders/TextSdf";
    static constexpr const char* OutlineWidthProperty = "_OutlineWidth";
    static constexpr const char* OutlineColorProperty = "_OutlineColor";

    /// A material of the distance-field text shader with this outline.
    static std::shared_ptr<Material> Create(const TextOutline& outline);
    /// The run's one material for this outline: labels of one style share it, so their glyphs, which
    /// carry their colour in the vertices, draw together in one call.
    static const Material* Shared(const TextOutline& outline);
    static void SetOutline(Material& material, const TextOutline& outline);
};

}  // namespace wr
