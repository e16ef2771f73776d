/*
 * Checks that a font loaded from a baked JSON record and PNG page draws the same as the face it
 * was baked from, and that damaged files are reported without losing text. The fixture bakes a
 * font, keeps the record and page in members and writes them to a content root of its own. Tests
 * load that font with or without a face file beside it. The broken cases change the members, write
 * the files again and then load, so changes must come before Font::Load.
 */
#include "text/BakedFont.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

#include "core/Engine.h"
#include "core/Log.h"
#include "storage/Files.h"
#include "storage/ImageCodec.h"
#include "storage/Resources.h"
#include "support/TempFolder.h"
#include "text/Font.h"
#include "text/FreeTypeFace.h"

namespace wr {
namespace {

constexpr std::u32string_view Baked = U" AVWaw,.!?0123456789";

// The fonts of a content root of its own: Fonts/Baked.json and .png baked from DejaVu Sans Bold the
// way the build bakes them, optionally with the face itself beside them.
class BakedFontTest : public ::testing::Test {
protected:
    // Bakes with the same characters in the same order as the live font of the comparison test,
    // which lets that test expect equal atlas slots.
    void SetUp() override {
        std::filesystem::create_directories(folder / "Fonts");
        Resources::SetRoot(folder.Path());
        Font live(FreeTypeFace::Open(Font::DefaultFile), "Baked");
        auto baked = live.Bake(Baked);
        ASSERT_TRUE(baked);
        // Parsed back into JSON so that a broken case can change a single member.
        record = nlohmann::json::parse(baked->MetricsText());
        page = baked->GreyPage();
        pageWidth = baked->page.width;
        pageHeight = baked->page.height;
        WriteFiles();
    }

    // Runs once from SetUp and again after a case has changed the members, replacing the earlier
    // files.
    void WriteFiles() {
        ASSERT_TRUE(WriteFileAtomically(folder / "Fonts/Baked.json", record.dump()));
        Image grey(pageWidth, pageHeight);
        for (int row = 0; row < pageHeight; ++row)
            for (int column = 0; column < pageWidth; ++column) {
                // Flips the rows between the page buffer and the image: with a height of 4, image
                // row 0 takes buffer row 3. A case that shrinks the page to 8 x 8 still reads
                // within the buffer, at indices 0 to 63.
                const auto value =
                    page[static_cast<std::size_t>((pageHeight - 1 - row) * pageWidth + column)];
                grey.At(column, row) = {value, value, value, 255};
            }
        if (writePage) {
            ASSERT_TRUE(WritePng(folder / "Fonts/Baked.png", grey));
        }
    }

    // The copy shares the stem "Baked" with the record and page, which is how the font finds it.
    void AddFace() { std::filesystem::copy_file(Font::DefaultFile, folder / "Fonts/Baked.ttf"); }

    TempFolder folder;
    Engine engine;
    LogCapture log;

public:  // what a broken case breaks
    nlohmann::json record;
    std::vector<std::uint8_t> page;
    int pageWidth = 0, pageHeight = 0;
    bool writePage = true;
};

TEST_F(BakedFontTest, DrawsWhatItsFaceRenderedWithoutRenderingAGlyph) {
    Font live(FreeTypeFace::Open(Font::DefaultFile), "live");
    live.Prepare(Baked);
    Font& baked = Font::Load("Fonts/Baked");
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(baked.Metrics(), live.Metrics());
    for (char32_t codepoint : Baked) {
        const Glyph *glyph = baked.Find(codepoint), *rendered = live.Find(codepoint);
        ASSERT_TRUE(glyph && rendered);
        EXPECT_EQ(*glyph, *rendered) << static_cast<int>(codepoint);
        // A glyph may have no place in the atlas, and then there are no pixels to compare.
        if (!glyph->slot)
            continue;
        // One slot serves both atlases, since the glyphs were just found equal, slot included.
        const AtlasSlot& s = *glyph->slot;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                ASSERT_EQ(baked.Atlas().Page(0)->GetPixel(s.x + x, s.y + y),
                          live.Atlas().Page(0)->GetPixel(s.x + x, s.y + y))
                    << static_cast<int>(codepoint) << " at " << x << ", " << y;
    }
    // Kerning depends on order, so "AV" and "VA" are both compared: 20 characters give 400 pairs.
    for (char32_t left : Baked)
        for (char32_t right : Baked)
            EXPECT_EQ(baked.Kerning(*baked.Find(left), *baked.Find(right)),
                      live.Kerning(*live.Find(left), *live.Find(right)));
    // The lookups above must leave the count at the 20 baked glyphs.
    EXPECT_EQ(baked.RenderedCount(), static_cast<int>(Baked.size()));
}

TEST_F(BakedFontTest, WithoutAFaceAGlyphItDidNotBakeWarnsOnceAndIsLeftOut) {
    Font& font = Font::Load("Fonts/Baked");
    // The second lookup must fail again without a second warning. U+005A in the text is the code
    // of "Z".
    EXPECT_EQ(font.Find('Z'), nullptr);
    EXPECT_EQ(font.Find('Z'), nullptr);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("U+005A"), std::string::npos);
    EXPECT_NE(log.Warnings()[0].find("Baked"), std::string::npos);
    EXPECT_NE(font.Find('A'), nullptr);
}

TEST_F(BakedFontTest, AFaceBesideItRendersTheRestAfterTheBakedGlyphs) {
    AddFace();
    Font& font = Font::Load("Fonts/Baked");
    const Glyph* z = font.Find('Z');
    ASSERT_TRUE(z && z->slot);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(z->slot->page, 0);
    for (char32_t codepoint : Baked) {
        const auto& slot = font.Find(codepoint)->slot;
        if (slot) {
            // Z is packed after the baked glyphs, so it has to start past the right edge of a slot
            // or past its far edge in y. Beside a slot at x 10 with width 5, it starts at x 15 or
            // more unless its y clears the slot.
            EXPECT_TRUE(z->slot->x >= slot->x + slot->width || z->slot->y >= slot->y + slot->height)
                << "Z overlaps " << static_cast<int>(codepoint);
        }
    }
}

// The name becomes part of the test's name, breakIt changes the fixture's good data, and warning
// is a fragment the log message must contain.
struct BrokenCase {
    const char* name;
    std::function<void(BakedFontTest&)> breakIt;
    const char* warning;  // names the member or the file
};

class BrokenBakedFont : public BakedFontTest, public ::testing::WithParamInterface<BrokenCase> {};

// A face beside it draws every glyph the broken file cannot give.
TEST_P(BrokenBakedFont, WarnsNamingTheFileAndWhatIsWrongAndStillDraws) {
    AddFace();
    GetParam().breakIt(*this);
    // SetUp has already written a good page. Without this removal the "missing page" case, which
    // skips writing it, would still find that one.
    std::filesystem::remove(folder / "Fonts/Baked.png");
    WriteFiles();
    Font& font = Font::Load("Fonts/Baked");
    // Asserted, not just expected, because the next lines index the first warning. It also shows
    // that drawing from the face adds no warnings of its own.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("Baked.json"), std::string::npos) << log.Warnings()[0];
    EXPECT_NE(log.Warnings()[0].find(GetParam().warning), std::string::npos) << log.Warnings()[0];
    for (char32_t codepoint : Baked)
        EXPECT_NE(font.Find(codepoint), nullptr);
    // Finding a glyph is not enough, as it could lack a slot; "A" must have a picture.
    EXPECT_NE(font.Find('A')->slot, std::nullopt);
}

// Fragments that start with a slash are JSON pointers counted from 0: changing glyphs[1] must be
// reported as "/glyphs/1".
const BrokenCase BrokenCases[] = {
    BrokenCase{"not an object", [](BakedFontTest& t) { t.record = nlohmann::json::array(); },
               "not a JSON object"},
    BrokenCase{"another size", [](BakedFontTest& t) { t.record["baseSize"] = 32; }, "/baseSize"},
    BrokenCase{"no metrics", [](BakedFontTest& t) { t.record.erase("metrics"); }, "/metrics"},
    BrokenCase{"shelf of text",
               [](BakedFontTest& t) {
                   // Three plain values make a JSON array, with text in its first place.
                   t.record["shelf"] = {"a", 1, 2};
               },
               "/shelf"},
    BrokenCase{"missing page", [](BakedFontTest& t) { t.writePage = false; }, "could not be read"},
    BrokenCase{"narrow page", [](BakedFontTest& t) { t.pageWidth = 8, t.pageHeight = 8; }, "wide"},
    BrokenCase{"shelf above the page", [](BakedFontTest& t) { t.record["shelf"][1] = 5000; }, "/shelf"},
    BrokenCase{"glyph of text", [](BakedFontTest& t) { t.record["glyphs"][1] = "A"; }, "/glyphs/1"},
    BrokenCase{"slot off the page", [](BakedFontTest& t) { t.record["glyphs"][2][8] = 5000; }, "/glyphs/2"},
    BrokenCase{"kerning of text",
               [](BakedFontTest& t) {
                   // Makes an array holding one three-element array. The JSON library turns a list
                   // into an object when its elements are pairs starting with a string, which
                   // three elements avoid.
                   t.record["kerning"] = {{"A", "V", 0.5}};
               },
               "/kerning/0"},
};

std::string CaseName(const ::testing::TestParamInfo<BrokenCase>& testInfo) {
    std::string name = testInfo.param.name;
    // GoogleTest accepts letters, digits and underscores in these names, so "slot off the page"
    // becomes "slot_off_the_page". The names must also stay unique within the suite.
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenBakedFont, ::testing::ValuesIn(BrokenCases), CaseName);

}  // namespace
}  // namespace wr
