#include "text/TextMaterial.h"

namespace wr {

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
