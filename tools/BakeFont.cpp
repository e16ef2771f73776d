// Bakes a font's interface characters into a distance-field atlas page and its metrics, so that the
// game draws them without rendering a glyph at start (and, in a build without FreeType, at all).
// Usage: BakeFont FONT_FILE OUTPUT   (writes OUTPUT.png and OUTPUT.json; see text/BakedFont.h)
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "UiBuilder.h"
#include "storage/Files.h"
#include "text/Font.h"
#include "text/FreeTypeFace.h"

namespace {

// stb writes the PNG; zlib packs it at its best, a third smaller than stb's own deflate.
unsigned char* Deflate(unsigned char* data, int length, int* outLength, int) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out && compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS Deflate
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bakefont FONT_FILE OUTPUT\n");
        return 2;
    }
    auto face = wr::FreeTypeFace::Open(argv[1]);
    if (!face) {
        std::fprintf(stderr, "bakefont: FreeType cannot read the font %s\n", argv[1]);
        return 1;
    }
    const std::filesystem::path output = argv[2];
    wr::Font font(std::move(face), output.filename().string());
    auto baked = font.Bake(wr::UiBuilder::InterfaceCharacters);
    if (!baked) {
        std::fprintf(stderr, "bakefont: the glyphs of %s do not fit one atlas page\n", argv[1]);
        return 1;
    }
    // Each row from the one above: the fields' smooth slopes leave small numbers to pack.
    stbi_write_force_png_filter = 2;
    const std::vector<std::uint8_t> grey = baked->GreyPage();
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(grey.data(), baked->page.width, baked->page.width,
                                               baked->page.height, 1, &size);
    const bool written =
        png &&
        wr::WriteFileAtomically(std::filesystem::path(output).concat(".png"),
                                {reinterpret_cast<const char*>(png), static_cast<std::size_t>(size)}) &&
        wr::WriteFileAtomically(std::filesystem::path(output).concat(".json"), baked->MetricsText());
    STBIW_FREE(png);
    if (!written)
        return 1;
    std::printf("Baked %zu glyphs of %s into %s.png and .json\n", baked->glyphs.size(), argv[1],
                output.string().c_str());
    return 0;
}
