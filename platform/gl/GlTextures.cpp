#include "gl/GlTextures.h"

#include <vector>

namespace wr {

namespace {
GLint GlFilter(FilterMode mode) {
    return mode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
}
GLint GlWrap(WrapMode mode) {
    return mode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// Premultiplied texels of a rectangle: bilinear filtering then never pulls the colour of invisible
// pixels into edges. Sized and indexed rather than pushed back: a whole atlas page goes through here.
std::vector<Color32> Premultiplied(const Image& image, const PixelRect& region) {
    std::vector<Color32> texels(static_cast<std::size_t>(region.width) *
                                static_cast<std::size_t>(region.height));
    const std::size_t width = static_cast<std::size_t>(region.width);
    for (int y = 0; y < region.height; ++y) {
        const Color32* row = &image.At(region.x, region.y + y);
        Color32* out = texels.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const Color32 c = row[x];
            auto scale = [a = c.a](std::uint8_t v) { return static_cast<std::uint8_t>((v * a + 127) / 255); };
            out[x] = {scale(c.r), scale(c.g), scale(c.b), c.a};
        }
    }
    return texels;
}

void SendRegion(const Texture& texture, const PixelRect& region) {
    std::vector<Color32> texels = Premultiplied(texture.Pixels(), region);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, texels.data());
}

void ApplySampling(const Texture& texture) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(texture.Filter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(texture.Filter()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(texture.WrapU()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(texture.WrapV()));
}
}  // namespace

GlTextures::GlTextures() {
    const Color32 texel{255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &texel);
    // GL's default minification filter expects mipmaps. With a single level the texture would
    // count as incomplete and not show its white texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextures::~GlTextures() {
    for (auto& [id, entry] : entries)
        glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &white);
}

void GlTextures::Bind(const Texture* texture) {
    glActiveTexture(GL_TEXTURE0);
    if (!texture) {
        glBindTexture(GL_TEXTURE_2D, white);
        return;
    }
    Entry& entry = entries[texture->Id()];
    // The map lookup has just made a blank entry for an unseen id; name 0 marks it as new.
    if (entry.name == 0) {
        entry.owner = texture->weak_from_this();
        glGenTextures(1, &entry.name);
    }
    glBindTexture(GL_TEXTURE_2D, entry.name);
    // When the pixels have been released, an older upload stays in use.
    if (entry.version != texture->Version() && texture->HasPixels())
        Upload(*texture, entry);
    if (entry.version == 0) {
        // Released before this renderer ever saw its pixels: nothing to show but white.
        glBindTexture(GL_TEXTURE_2D, white);
        return;
    }
    // Cheap, and lets filter and wrap change after upload.
    ApplySampling(*texture);
}

void GlTextures::Upload(const Texture& texture, Entry& entry) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A texture this copy already holds sends only the rectangle that changed since (a new glyph).
    if (auto changed = texture.ChangedSince(entry.version)) {
        if (changed->width > 0)
            SendRegion(texture, *changed);
    } else if (auto painted = entry.version == 0 ? texture.PaintedOnBlank() : std::nullopt) {
        // A page partly filled sends its pictures; the texels around them are never drawn.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        SendRegion(texture, *painted);
    } else {
        std::vector<Color32> texels =
            Premultiplied(texture.Pixels(), {0, 0, texture.Width(), texture.Height()});
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels.data());
    }
    entry.version = texture.Version();
    texture.OnUploaded();
}

void GlTextures::Sweep() {
    std::erase_if(entries, [](const auto& pair) {
        const Entry& entry = pair.second;
        // An expired owner cannot return, so the GL name can go together with the entry.
        if (!entry.owner.expired())
            return false;
        glDeleteTextures(1, &entry.name);
        return true;
    });
}

}  // namespace wr
