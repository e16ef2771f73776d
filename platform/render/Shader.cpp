/*
 * Cuts shader text into a vertex and a fragment stage and hands them out as immutable shared
 * objects. While an engine runs, a lookup by path goes through that engine's cache and only a miss
 * reads and parses the resource; without an engine each lookup loads afresh. Text that cannot be
 * loaded or lacks a fragment stage ends in the built-in sprite shader, so a lookup does not return
 * null, though parsing directly can.
 */
#include "render/Shader.h"

#include <atomic>
#include <map>
#include <optional>

#include "core/Engine.h"
#include "core/Log.h"
#include "render/Wobble.h"
#include "storage/Resources.h"

namespace wr {

namespace {

constexpr std::string_view VertexMarker = "#shader vertex";
constexpr std::string_view FragmentMarker = "#shader fragment";

// The vertex stage every shader shares unless its file brings its own. The default sprite shader asks it
// for premultiplied colour: its fragment stage multiplies the texel by the colour as it arrives. A
// negative alpha marks light that adds (AddsLight): its colour comes premultiplied with no coverage.
constexpr std::string_view SharedVertexBody = R"(layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_TexCoord;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Sway;
layout(location = 4) in vec2 a_Wobble;
layout(location = 5) in vec2 a_UvSway;
uniform mat4 u_ViewProjection;
uniform vec4 u_MainTexST;
out vec2 v_TexCoord;
out vec4 v_Color;
void main() {
    float swing = WobbleSwing(a_Wobble);
    gl_Position = u_ViewProjection * vec4(a_Position.xy + a_Sway * swing, a_Position.z, 1.0);
    v_TexCoord = (a_TexCoord + a_UvSway * swing) * u_MainTexST.xy + u_MainTexST.zw;
#ifdef PREMULTIPLY_COLOR
    v_Color = vec4(a_Color.rgb * abs(a_Color.a), max(a_Color.a, 0.0));
#else
    v_Color = a_Color;
#endif
}
)";

// GLSL wants the #version line first, so the define and the swing function go in after it, and
// before the body that uses both.
std::string SharedVertex(bool premultiplyColor) {
    return "#version 300 es\n" + std::string(premultiplyColor ? "#define PREMULTIPLY_COLOR\n" : "") +
           std::string(Wobble::SwingSource()) + std::string(SharedVertexBody);
}

constexpr const char* DefaultFragment = R"(#version 300 es
precision mediump float;
in vec2 v_TexCoord;
in vec4 v_Color;
uniform sampler2D u_MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(u_MainTex, v_TexCoord) * v_Color;
}
)";

// Ids start at 1 and the counter is atomic, so shaders made on different threads still get
// different ids.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Shader resources of the running engine, so a fresh engine (a new test) starts empty.
struct ShaderCache : IService {
    std::map<std::string, std::shared_ptr<const Shader>, std::less<>> byPath;
};

// The text after the marker's line up to the next marker (or the end).
std::optional<std::string> Stage(std::string_view text, std::string_view marker) {
    std::size_t start = text.find(marker);
    if (start == std::string_view::npos)
        return std::nullopt;
    // Skips the rest of the marker's line. A marker on a last line without a newline gives an
    // empty stage, not a missing one.
    start = text.find('\n', start);
    if (start == std::string_view::npos)
        return std::string{};
    std::size_t end = text.find("#shader ", start);
    // start is at the newline itself. With it at 14 and the next marker at 40, the stage is the 25
    // characters from 15 to 39; with no next marker, npos takes the rest.
    return std::string(text.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
}

std::shared_ptr<const Shader> Load(const std::string& path) {
    std::optional<std::string> text = Resources::LoadText(path);
    std::shared_ptr<const Shader> shader = text ? Shader::Parse(*text, path) : nullptr;
    if (shader)
        return shader;
    // Text without a fragment marker logs twice: Parse names the marker, then this line tells of
    // the fallback.
    Log::Warning("Shader '" + path + "' is not available; using the default sprite shader");
    return Shader::Default();
}

}  // namespace

std::shared_ptr<const Shader> Shader::Default() {
    // Built on first use and shared, so all paths that fall back carry one id and a backend needs
    // one program for them.
    static const auto shader =
        std::make_shared<const Shader>(Token{}, "Default Sprite", SharedVertex(true), DefaultFragment);
    return shader;
}

const std::string& Shader::SharedVertexSource() {
    static const std::string source = SharedVertex(false);
    return source;
}

std::shared_ptr<const Shader> Shader::Find(const std::string& path) {
    if (!Engine::Exists())
        return Load(path);
    auto& cache = Engine::Current().Service<ShaderCache>().byPath;
    auto found = cache.find(path);
    // A failed path is cached too, mapped to the default shader, so it warns once per engine and
    // is not read again.
    if (found == cache.end())
        found = cache.emplace(path, Load(path)).first;
    return found->second;
}

// Each marker is searched from the start of the text, so the stages may come in either order.
std::shared_ptr<const Shader> Shader::Parse(std::string_view fileText, std::string name) {
    std::optional<std::string> fragment = Stage(fileText, FragmentMarker);
    if (!fragment) {
        Log::Warning("Shader '" + name + "' needs a '" + std::string(FragmentMarker) + "' line");
        return nullptr;
    }
    std::optional<std::string> vertex = Stage(fileText, VertexMarker);
    if (!vertex)
        vertex = SharedVertexSource();
    return std::make_shared<const Shader>(Token{}, std::move(name), std::move(*vertex), std::move(*fragment));
}

// Public because make_shared calls it from outside the class; outside code cannot name the private
// Token.
Shader::Shader(Token, std::string shaderName, std::string vertex, std::string fragment)
    : id(NextId()),
      name(std::move(shaderName)),
      vertexSource(std::move(vertex)),
      fragmentSource(std::move(fragment)) {}

}  // namespace wr
