/*
 * Creates text materials and shares them by outline. Shared asks the current engine's
 * TextMaterials service, which returns the material already made for an equal outline or calls
 * Create and keeps the result, so the pointers it hands out are owned by that service.
 */
#include "text/TextMaterial.h"

#include <utility>
#include <vector>

#include "core/Engine.h"

namespace wr {
namespace {

// The text materials of the run, one per outline: a run uses a handful of text styles.
class TextMaterials : public IService {
public:
    // Outlines are compared after clamping, so widths 1.5 and 2 share the material of width 1. The
    // colour counts even at width 0.
    const Material* For(const TextOutline& outline) {
        for (const auto& [style, material] : materials)
            if (style == Clamped(outline))
                return material.get();
        // The list may reallocate as it grows, but that moves only the shared_ptrs; Material
        // pointers returned earlier stay valid.
        return materials.emplace_back(Clamped(outline), TextMaterial::Create(outline)).second.get();
    }

private:
    static TextOutline Clamped(TextOutline outline) {
        outline.width = math::Clamp01(outline.width);
        return outline;
    }
    std::vector<std::pair<TextOutline, std::shared_ptr<Material>>> materials;
};

}  // namespace

const Material* TextMaterial::Shared(const TextOutline& outline) {
    return Engine::Current().Service<TextMaterials>().For(outline);
}

std::shared_ptr<Material> TextMaterial::Create(const TextOutline& outline) {
    auto material = Material::Create(Shader::Find(ShaderPath), "Text");
    SetOutline(*material, outline);
    return material;
}

void TextMaterial::SetOutline(Material& material, const TextOutline& outline) {
    material.SetFloat(OutlineWidthProperty, math::Clamp01(outline.width));
    material.SetColor(OutlineColorProperty, outline.color);
}

}  // namespace wr
