#pragma once
// Shader: GLSL ES 3.00 source for a vertex and a fragment stage, compiled by the backend on first use.
//
// A shader resource is one file, content/<path>.glsl, holding its stages, each introduced by a line
// of its own:
//     #shader vertex
//     ...complete vertex source, starting with #version 300 es...
//     #shader fragment
//     ...complete fragment source...
// A file without a vertex stage gets the shared one (SharedVertexSource), which hands the fragment stage
// in vec2 v_TexCoord (after u_MainTexST) and in vec4 v_Color (straight alpha).
// What the backend feeds every shader:
//   in vec3 a_Position (location 0), in vec2 a_TexCoord (location 1), in vec4 a_Color (location 2;
//   straight alpha, tint times material colour already applied), in vec2 a_Sway, a_Wobble and a_UvSway
//   (locations 3 to 5: a vertex stage of its own adds a_Sway and a_UvSway times WobbleSwing(a_Wobble) to
//   the position and texture coordinates, as the shared one does, from Wobble::SwingSource() and its
//   uniform vec3 u_Wobble);
//   uniform mat4 u_ViewProjection; uniform sampler2D u_MainTex (premultiplied texels);
//   uniform vec4 u_MainTexST (texture scale in xy, offset in zw); uniform vec4 u_Color (the material
//   colour, straight); and each named colour (vec4) and float property of the material, by its name.
// The fragment stage must write premultiplied colour (blending is ONE, ONE_MINUS_SRC_ALPHA).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace wr {

class Shader : public std::enable_shared_from_this<Shader> {
    struct Token {};

public:
    /// The built-in sprite shader: texture times vertex colour.
    static std::shared_ptr<const Shader> Default();
    /// The shader resource at path ("GameAssets/Shaders/SnakeBody" reads that path + ".glsl"), loaded
    /// once and kept. A missing or malformed resource gives the default shader with a warning naming it.
    static std::shared_ptr<const Shader> Find(const std::string& path);
    /// A shader from the text of a shader file; null with a warning when the fragment marker is missing.
    static std::shared_ptr<const Shader> Parse(std::string_view fileText, std::string name);
    /// The vertex stage of every shader whose file brings none.
    static const std::string& SharedVertexSource();

    Shader(Token, std::string name, std::string vertexSource, std::string fragmentSource);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// Never reused: backends key their compiled programs by it.
    std::uint64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::string& VertexSource() const { return vertexSource; }
    const std::string& FragmentSource() const { return fragmentSource; }

private:
    std::uint64_t id;
    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
};

}  // namespace wr
