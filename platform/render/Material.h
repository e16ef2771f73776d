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

}  // namespace wr
