/*
 * Reads a baked font from a JSON metrics file and the PNG page beside it, and produces the text
 * and grey pixels to store one. Read finds the metrics file, ParseJson parses it, and ReadBoth
 * checks it against the font constants and the page before taking in glyphs and kerning pairs. A
 * problem with the header, shelf or page rejects the whole font, while a bad glyph or kerning row
 * is only skipped with a warning. MetricsText and GreyPage must stay in step with what ReadBoth
 * expects.
 */
#include "text/BakedFont.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "storage/Files.h"
#include "storage/ImageCodec.h"
#include "storage/Resources.h"
#include "text/Font.h"

namespace wr {
namespace {

using Json = nlohmann::json;

// A full row is a blank row followed by the four numbers of its atlas slot. A row of any other
// length is malformed.
constexpr std::size_t GlyphFields = 11, BlankGlyphFields = 7;

// Callers rely on this check before they index a row or convert its values.
bool AllNumbers(const Json& row, std::size_t count) {
    if (!row.is_array() || row.size() != count)
        return false;
    for (const Json& value : row)
        if (!value.is_number())
            return false;
    return true;
}

// Whole numbers in range, read as they are written; nothing for any other value.
template <class T>
std::optional<T> Whole(const Json& value, long long low, long long high) {
    // The type is tested before the conversion, so 65.0 is refused rather than rounded or cut, and
    // so is a number outside the range.
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high)
        return std::nullopt;
    return static_cast<T>(value.get<long long>());
}

// For example, [65, 36, 20.5, 1, -2, 18, 24, 100, 40, 22, 28] is codepoint 65, glyph index 36,
// advance 20.5, a quad at (1, -2) sized 18 by 24, and a slot at (100, 40) sized 22 by 28. Without
// the last four numbers the glyph has no slot.
std::optional<std::pair<char32_t, Glyph>> ReadGlyph(const Json& row, const Image& page) {
    if (!AllNumbers(row, GlyphFields) && !AllNumbers(row, BlankGlyphFields))
        return std::nullopt;
    auto codepoint = Whole<char32_t>(row[0], 0, 0x10FFFF);
    auto index = Whole<std::uint32_t>(row[1], 0, 0xFFFFFFFF);
    if (!codepoint || !index)
        return std::nullopt;
    Glyph glyph{*index, row[2].get<float>(),
                Rect{row[3].get<float>(), row[4].get<float>(), row[5].get<float>(), row[6].get<float>()},
                std::nullopt};
    if (row.size() == GlyphFields) {
        auto x = Whole<int>(row[7], 0, page.width), y = Whole<int>(row[8], 0, page.height);
        auto width = Whole<int>(row[9], 1, page.width), height = Whole<int>(row[10], 1, page.height);
        // Each value already lies within the page, so the sums stay small. On a page 512 wide, x
        // 500 with width 12 just fits and width 13 is refused. An x equal to the page width passes
        // its own range but fails here, since width is at least 1.
        if (!x || !y || !width || !height || *x + *width > page.width || *y + *height > page.height)
            return std::nullopt;
        glyph.slot = AtlasSlot{0, *x, *y, *width, *height};
    }
    return std::pair{*codepoint, glyph};
}

// Left and right must be whole numbers, while the third value may be a fraction.
std::optional<KerningPair> ReadPair(const Json& row) {
    if (!AllNumbers(row, 3))
        return std::nullopt;
    auto left = Whole<std::uint32_t>(row[0], 0, 0xFFFFFFFF),
         right = Whole<std::uint32_t>(row[1], 0, 0xFFFFFFFF);
    if (!left || !right)
        return std::nullopt;
    return KerningPair{*left, *right, row[2].get<float>()};
}

std::optional<Json> ParseJson(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes) {
        Log::Warning("Baked font '" + file.string() + "' could not be read");
        return std::nullopt;
    }
    // With exceptions turned off, malformed text yields a discarded value. That is not an object
    // either, so the test below catches both cases.
    Json record = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!record.is_object()) {
        Log::Warning("Baked font '" + file.string() + "' is not a JSON object");
        return std::nullopt;
    }
    return record;
}

std::optional<BakedFont> ReadBoth(const std::filesystem::path& metricsFile, const Json& record) {
    const std::string named = "Baked font '" + metricsFile.string() + "': ";
    // Returning nullopt from the lambda lets each check warn and leave in one statement.
    auto problem = [&](const std::string& what) {
        Log::Warning(named + what + "; the baked atlas is not used");
        return std::nullopt;
    };
    // A missing key becomes null, which equals no number, so it fails like a wrong value.
    if (record.value("baseSize", Json()) != Font::BasePixelSize ||
        record.value("spread", Json()) != Font::SpreadPixels)
        return problem("/baseSize and /spread are not " + std::to_string(Font::BasePixelSize) + " and " +
                       std::to_string(Font::SpreadPixels));
    const Json metrics = record.value("metrics", Json());
    const Json shelf = record.value("shelf", Json());
    if (!AllNumbers(metrics, 3))
        return problem("/metrics is not three numbers");
    if (!AllNumbers(shelf, 3) || !shelf[0].is_number_integer() || !shelf[1].is_number_integer() ||
        !shelf[2].is_number_integer())
        return problem("/shelf is not three whole numbers");

    std::filesystem::path pageFile = metricsFile;
    pageFile.replace_extension(".png");
    auto pageBytes = ReadFileBytes(pageFile);
    if (!pageBytes)
        return problem("its page '" + pageFile.string() + "' could not be read");
    auto page = DecodeImage(*pageBytes, pageFile.string());
    // The width must match the atlas page exactly, but the height may be smaller.
    if (!page || page->width != GlyphAtlas::PageSize || page->height > GlyphAtlas::PageSize)
        return problem("its page is not a picture " + std::to_string(GlyphAtlas::PageSize) + " wide");
    const GlyphShelf fromFile{shelf[0].get<int>(), shelf[1].get<int>(), shelf[2].get<int>()};
    // An x equal to the page width is allowed, while y plus height must stay within the page's
    // actual height, not the full atlas size.
    if (fromFile.x < GlyphAtlas::Padding || fromFile.x > page->width || fromFile.y < GlyphAtlas::Padding ||
        fromFile.height < 0 || fromFile.y + fromFile.height > page->height)
        return problem("/shelf lies outside its page");
    // The red channel moves into alpha: a grey pixel of 128 becomes white with alpha 128.
    for (Color32& pixel : page->pixels)  // grey on disk; the atlas draws white through the field
        pixel = {255, 255, 255, pixel.r};

    BakedFont font;
    font.metrics = {metrics[0].get<float>(), metrics[1].get<float>(), metrics[2].get<float>()};
    font.shelf = fromFile;
    font.page = std::move(*page);
    // A missing list counts as empty. One that is present but not an array is passed over by the
    // loop conditions, and the font is still returned.
    const Json glyphs = record.value("glyphs", Json::array()),
               kerning = record.value("kerning", Json::array());
    for (std::size_t i = 0; glyphs.is_array() && i < glyphs.size(); ++i) {
        // The page was moved into the font above, so slots have to be checked against font.page,
        // not the emptied local.
        if (auto glyph = ReadGlyph(glyphs[i], font.page))
            font.glyphs.push_back(*glyph);
        else
            Log::Warning(named + "/glyphs/" + std::to_string(i) + " is malformed and left out");
    }
    for (std::size_t i = 0; kerning.is_array() && i < kerning.size(); ++i) {
        if (auto pair = ReadPair(kerning[i]))
            font.kerning.push_back(*pair);
        else
            Log::Warning(named + "/kerning/" + std::to_string(i) + " is malformed and left out");
    }
    return font;
}

}  // namespace

// The page's path is derived from the metrics file found here, so both must share a folder and a
// base name. A missing metrics file gives an empty result without a warning, unlike one that
// cannot be read or parsed.
std::optional<BakedFont> BakedFont::Read(std::string_view path) {
    auto metricsFile = Resources::ResolvePath(std::string(path) + ".json");
    if (!metricsFile)
        return std::nullopt;
    auto record = ParseJson(*metricsFile);
    return record ? ReadBoth(*metricsFile, *record) : std::nullopt;
}

std::string BakedFont::MetricsText() const {
    Json glyphRows = Json::array(), kerningRows = Json::array();
    for (const auto& [codepoint, glyph] : glyphs) {
        // The order of these values is the one ReadGlyph reads by position, so a change here needs
        // the same change there.
        Json row = {static_cast<std::uint32_t>(codepoint),
                    glyph.index,
                    glyph.advance,
                    glyph.quad.x,
                    glyph.quad.y,
                    glyph.quad.width,
                    glyph.quad.height};
        // A glyph without a slot keeps the short row of seven fields, which is how ReadGlyph
        // recognises it.
        if (glyph.slot)
            for (int value : {glyph.slot->x, glyph.slot->y, glyph.slot->width, glyph.slot->height})
                row.push_back(value);
        glyphRows.push_back(row);
    }
    for (const KerningPair& pair : kerning)
        kerningRows.push_back({pair.left, pair.right, pair.value});
    const Json record = {{"baseSize", Font::BasePixelSize},
                         {"spread", Font::SpreadPixels},
                         {"metrics", {metrics.ascender, metrics.descender, metrics.lineHeight}},
                         {"shelf", {shelf.x, shelf.y, shelf.height}},
                         {"glyphs", glyphRows},
                         {"kerning", kerningRows}};
    return record.dump() + "\n";
}

// Gives one byte a pixel, taken from alpha, which is where ReadBoth puts the grey value when it
// loads a page.
std::vector<std::uint8_t> BakedFont::GreyPage() const {
    std::vector<std::uint8_t> grey;
    grey.reserve(page.pixels.size());
    // Image rows run from the bottom, so counting down puts the top row first: a page three rows
    // high is written as rows 2, 1, 0.
    for (int row = page.height - 1; row >= 0; --row)
        for (int column = 0; column < page.width; ++column)
            grey.push_back(page.At(column, row).a);
    return grey;
}

}  // namespace wr
