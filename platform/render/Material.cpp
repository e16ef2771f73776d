/*
 * Builds materials, looks up their named values and decides which additive ones can batch with the
 * default material.
 */
#include "render/Material.h"

namespace wr {

std::shared_ptr<Material> Material::Create(std::shared_ptr<const Shader> shader, std::string name) {
    auto material = std::make_shared<Material>();
    material->SetShader(std::move(shader));
    material->name = std::move(name);
    return material;
}

// Create passes through here too, so a null shader becomes the default on either path.
void Material::SetShader(std::shared_ptr<const Shader> value) {
    shader = value ? std::move(value) : Shader::Default();
}

Color Material::GetColor(const std::string& property, Color fallback) const {
    auto found = colors.find(property);
    return found == colors.end() ? fallback : found->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto found = floats.find(property);
    return found == floats.end() ? fallback : found->second;
}

// Shaders are compared by address, and one named property disqualifies the material whatever its
// value. The main texture is not tested, so it may differ; null gives false.
bool AddsLight(const Material* material) {
    return material && material->blend == BlendMode::Additive &&
           &material->GetShader() == Shader::Default().get() && material->color == Color::White() &&
           material->textureScale == Vector2{1, 1} && material->textureOffset == Vector2{} &&
           material->ColorProperties().empty() && material->FloatProperties().empty();
}

}  // namespace wr
