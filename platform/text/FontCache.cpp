/*
 * Finds and opens fonts through two maps: byFile owns each Font under the file it was read from,
 * while byPath remembers which Font a requested path led to. Load asks byPath first, then looks
 * for a file and hands it to Open, and turns to Default when either step fails. Default itself
 * ends in a Font without a face, so callers get a reference even when no font can be read.
 */
#include "text/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

#include "core/Log.h"
#include "storage/Resources.h"

namespace wr {
namespace {

std::optional<std::string> FindFontFile(std::string_view path) {
    std::filesystem::path asGiven(path);
    std::error_code error;
    // An absolute path is taken exactly as given, extension included. The error_code overload
    // makes a failed file check count as "not found" instead of throwing.
    if (asGiven.is_absolute())
        return std::filesystem::is_regular_file(asGiven, error) ? std::optional(asGiven.string())
                                                                : std::nullopt;
    auto file = Resources::ResolvePath(path, {".ttf", ".otf"});
    return file ? std::optional(file->string()) : std::nullopt;
}

}  // namespace

FontCache::FontCache() {
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        Log::Error("FreeType could not start; text will not be drawn");
    }
}

FontCache::~FontCache() {
    byPath.clear();
    byFile.clear();  // faces go before the library that made them
    if (library)
        FT_Done_FreeType(library);
}

Font& FontCache::Load(std::string_view path) {
    if (auto found = byPath.find(path); found != byPath.end())
        return *found->second;
    Font* font = nullptr;
    if (auto file = FindFontFile(path))
        font = Open(*file);
    if (!font) {
        Log::Warning("Font '" + std::string(path) + "' not found or unreadable; using the default font");
        font = &Default();
    }
    // The fallback is stored under the failed path too, so a missing font is searched for and
    // warned about once.
    byPath.emplace(std::string(path), font);
    return *font;
}

Font& FontCache::Default() {
    if (defaultFont)
        return *defaultFont;
    defaultFont = Open(Font::DefaultFile);
    if (!defaultFont) {
        Log::Warning(std::string("Default font '") + Font::DefaultFile +
                     "' is missing; text will not be drawn");
        defaultFont = byFile.emplace("", std::make_unique<Font>(nullptr, "no font")).first->second.get();
    }
    return *defaultFont;
}

// Two requested paths that resolve to the same file string share one Font, and so one atlas.
// Failures are not stored here.
Font* FontCache::Open(const std::string& file) {
    if (auto found = byFile.find(file); found != byFile.end())
        return found->second.get();
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, file.c_str(), 0, &face) != 0)
        return nullptr;
    std::string name = std::filesystem::path(file).stem().string();
    return byFile.emplace(file, std::make_unique<Font>(face, std::move(name))).first->second.get();
}

}  // namespace wr
