/*
 * Turns shaders into linked GL programs on demand and keeps the results, failures included, in a
 * table keyed by shader id. A first Get compiles both stages and links them; if that fails, the
 * entry stays without a program and requests go on to the default shader's program. Sweep drops
 * entries whose shader has expired and the destructor deletes the remaining programs, so both need
 * the GL context to be current.
 */
#include "gl/GlPrograms.h"

#include <vector>

#include "core/Log.h"

namespace wr {

namespace {

// The length GL reports includes the closing zero and is 0 when there is no log. At least one
// zeroed char is kept, so an empty log comes back as an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// On failure the shader object is already deleted and error holds the driver's log; on success the
// caller must delete it.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The linked program, or 0 with the reason in error.
GLuint Link(const Shader& shader, std::string& error) {
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, shader.VertexSource(), error);
    if (!vertex)
        return 0;
    GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, shader.FragmentSource(), error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Shader files may leave out layout qualifiers; the names fix the locations the renderer feeds.
    glBindAttribLocation(program, 0, "a_Position");
    glBindAttribLocation(program, 1, "a_TexCoord");
    glBindAttribLocation(program, 2, "a_Color");
    // Attribute bindings take effect only at link time, so they must be made before this call.
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

// A missing name is cached as -1 too. GL ignores writes to location -1, so callers may set
// uniforms a shader does not use.
GLint GlProgram::Uniform(const std::string& uniform) {
    auto found = locations.find(uniform);
    if (found == locations.end())
        found = locations.emplace(uniform, glGetUniformLocation(name, uniform.c_str())).first;
    return found->second;
}

GlPrograms::~GlPrograms() {
    for (auto& [id, entry] : entries)
        if (entry.program)
            glDeleteProgram(entry.program->Name());
}

GlProgram* GlPrograms::Get(const Shader& shader) {
    auto found = entries.find(shader.Id());
    if (found == entries.end()) {
        // The weak owner lets Sweep notice the shader's end without prolonging its life.
        Entry entry{shader.weak_from_this(), nullptr};
        std::string error;
        if (GLuint program = Link(shader, error))
            entry.program = std::make_unique<GlProgram>(program);
        else
            Log::Warning("Shader '" + shader.Name() + "' does not compile (" + error +
                         "); drawing it with the default sprite shader");
        // Storing a failure as well keeps the shader from being compiled, and warned about, at
        // each draw.
        found = entries.emplace(shader.Id(), std::move(entry)).first;
    }
    if (found->second.program)
        return found->second.program.get();
    // The recursion is one step deep at most: when the default shader itself has no program, the
    // addresses match and the result is null.
    const Shader& fallback = *Shader::Default();
    return &shader == &fallback ? nullptr : Get(fallback);
}

void GlPrograms::Sweep() {
    std::erase_if(entries, [](const auto& pair) {
        const Entry& entry = pair.second;
        if (!entry.owner.expired())
            return false;
        if (entry.program)
            glDeleteProgram(entry.program->Name());
        return true;
    });
}

}  // namespace wr
