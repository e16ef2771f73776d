#pragma once
// Material: a shader with the values it draws with: main texture, its scale and offset, a colour and
// named colour (vec4) and float uniforms. Shared by std::shared_ptr; a DrawItem points at one for a frame.
#include <map>
#include <memory>
#include <string>

#include "core/Math.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace wr {

/// How a material's colour meets what is already drawn.
enum class BlendMode {
    Alpha,     // covers it by its alpha
    Additive,  // adds to it, by its alpha: light that brightens the dark and never greys it. Honoured by
               // the default sprite shader, in the same draw calls as covering items (AddsLight)
};

class Material {
public:
    /// A material of the shader (null: the default sprite shader).
    static std::shared_ptr<Material> Create(std::shared_ptr<const Shader> shader = nullptr,
                                            std::string name = {});

    std::string name;
    std::shared_ptr<Texture> mainTexture;
    Vector2 textureScale{1, 1};  // uv = uv * scale + offset
    Vector2 textureOffset;
    Color color = Color::White();
    BlendMode blend = BlendMode::Alpha;

    const Shader& GetShader() const { return *shader; }
    /// Null keeps the default sprite shader.
    void SetShader(std::shared_ptr<const Shader> value);

    void SetColor(const std::string& property, Color value) { colors[property] = value; }
    /// The named colour, or fallback when it was never set.
    Color GetColor(const std::string& property, Color fallback = Color::Clear()) const;
    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0) const;
    const std::map<std::string, Color>& ColorProperties() const { return colors; }
    const std::map<std::string, float>& FloatProperties() const { return floats; }

private:
    std::shared_ptr<const Shader> shader = Shader::Default();
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
};

/// An additive material of the default sprite shader and nothing else of its own: it draws exactly as
/// the default material does but for the blend, which its vertices carry (a negative alpha, which the
/// default vertex stage turns into premultiplied colour without coverage, so the usual blend adds it).
/// Its items therefore batch with the default material's.
bool AddsLight(const Material* material);

}  // namespace wr
