#pragma once
// The GPU copies of textures: uploaded when first drawn or after Apply, deleted once the texture is gone.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "render/Texture.h"

namespace wr {

class GlTextures {
public:
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    /// Binds the texture (null: plain white) to texture unit 0, uploading it first when needed.
    void Bind(const Texture* texture);
    /// Deletes the GPU copies of textures that no longer exist.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        GLuint name = 0;
        std::uint64_t version = 0;  // 0: nothing uploaded yet
    };
    void Upload(const Texture& texture, Entry& entry);

    std::unordered_map<std::uint64_t, Entry> entries;  // by Texture::Id
    GLuint white = 0;
};

}  // namespace wr
