#pragma once
// Compiled shader programs, by shader. A shader that fails to compile or link is drawn with the
// default sprite program instead, after one warning with the driver's log.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/Shader.h"

namespace wr {

class GlProgram {
public:
    explicit GlProgram(GLuint program) : name(program) {}
    GLuint Name() const { return name; }
    /// The uniform's location (-1 when the program has none of that name), looked up once.
    GLint Uniform(const std::string& uniform);

private:
    GLuint name;
    std::unordered_map<std::string, GLint> locations;
};

class GlPrograms {
public:
    GlPrograms() = default;
    ~GlPrograms();
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    /// The program of the shader, compiled on first use; null only if even the default one fails.
    GlProgram* Get(const Shader& shader);
    /// Deletes the programs of shaders that no longer exist.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<const Shader> owner;
        std::unique_ptr<GlProgram> program;  // null: failed, the default program stands in
    };

    std::unordered_map<std::uint64_t, Entry> entries;  // by Shader::Id
};

}  // namespace wr
