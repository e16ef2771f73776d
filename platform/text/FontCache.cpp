/*
 * Maps requested paths to fonts that live as long as the cache. byFile owns the fonts, while
 * byPath and defaultFont only point at them, so several paths can share one font. Load prefers
 * baked data, then a font file, then the default, and records whichever it used. Entries are not
 * erased, which keeps the returned references valid.
 */
#include "text/FontCache.h"

#include <filesystem>

#include "core/Log.h"
#include "storage/Resources.h"
#if WRIGGLE_FREETYPE
#include "text/FreeTypeFace.h"
#endif

namespace wr {
namespace {

std::optional<std::string> FindFontFile(std::string_view path) {
    std::filesystem::path asGiven(path);
    std::error_code error;
    // The error_code overload reports a file system failure as no file instead of throwing.
    if (asGiven.is_absolute())
        return std::filesystem::is_regular_file(asGiven, error) ? std::optional(asGiven.string())
                                                                : std::nullopt;
    auto file = Resources::ResolvePath(path, {".ttf", ".otf"});
    return file ? std::optional(file->string()) : std::nullopt;
}

// A build without FreeType (the browser's) draws baked glyphs alone.
std::unique_ptr<IGlyphSource> OpenFace([[maybe_unused]] const std::string& file) {
#if WRIGGLE_FREETYPE
    return FreeTypeFace::Open(file);
#else
    return nullptr;
#endif
}

// Only the last extension goes: "Fonts/Title.ttf" and "Fonts/Title" both give "Title".
std::string NameOf(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

Font& FontCache::Load(std::string_view path) {
    if (auto found = byPath.find(path); found != byPath.end())
        return *found->second;
    Font* font = nullptr;
    auto file = FindFontFile(path);
    if (auto baked = BakedFont::Read(path)) {
        // The file is captured by value because the font keeps this opener and may call it long
        // after Load has returned.
        auto openFace = [file]() { return file ? OpenFace(*file) : nullptr; };
        // The prefix keeps a baked font's key apart from the plain file names that Open uses in
        // the same map.
        const std::string key = "baked:" + std::string(path);
        font = byFile.emplace(key, std::make_unique<Font>(std::move(*baked), openFace, NameOf(path)))
                   .first->second.get();
    } else if (file) {
        font = Open(*file);
    }
    if (!font) {
        Log::Warning("Font '" + std::string(path) + "' not found or unreadable; using the default font");
        font = &Default();
    }
    // A path that fell back to the default is recorded as well, so its warning appears once.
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
        // A font without a face still gives callers a valid reference, and setting defaultFont
        // stops the failed open from being repeated.
        defaultFont = byFile.emplace("", std::make_unique<Font>(nullptr, "no font")).first->second.get();
    }
    return *defaultFont;
}

Font* FontCache::Open(const std::string& file) {
    if (auto found = byFile.find(file); found != byFile.end())
        return found->second.get();
    auto face = OpenFace(file);
    if (!face)
        return nullptr;
    return byFile.emplace(file, std::make_unique<Font>(std::move(face), NameOf(file))).first->second.get();
}

}  // namespace wr
