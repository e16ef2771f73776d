/*
 * Checks font loading, glyph metrics and the distance-field pixels of rendered glyphs. Loads are
 * compared by address, which pins that a repeated name yields the same Font object and that a
 * failed load yields the default font itself. The parameterised suite goes from a code point to
 * its glyph, then to the glyph's atlas slot, and reads alpha from the atlas page there.
 */
#include "text/Font.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Engine.h"
#include "core/Log.h"
#include "storage/Resources.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

class FontTest : public ::testing::Test {
protected:
    Engine engine;
    LogCapture log;
};

TEST_F(FontTest, MissingFontWarnsOnceNamingItAndFallsBackToTheDefault) {
    Font& font = Font::Load("GameAssets/Fonts/NoSuchFont");
    EXPECT_EQ(&font, &Font::Default());
    EXPECT_TRUE(font.HasFace());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("GameAssets/Fonts/NoSuchFont"), std::string::npos);

    // Without clearing, the warning of the first load would still be in the log and hide whether
    // the second load warned again.
    log.Clear();
    EXPECT_EQ(&Font::Load("GameAssets/Fonts/NoSuchFont"), &font);
    EXPECT_TRUE(log.Warnings().empty()) << "cached for the run";
    EXPECT_NE(font.Find('A'), nullptr);
}

TEST_F(FontTest, FindsFontsUnderTheContentRootWithoutTheirExtension) {
    TempFolder folder;
    const std::filesystem::path& root = folder.Path();
    std::filesystem::create_directories(root / "Fonts");
    // copy_file does not create parent folders, so Fonts must exist by now; it throws when the
    // system font is not installed, which fails the test.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
                               root / "Fonts/Title SDF.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    Resources::SetRoot(root);

    Font& font = Font::Load("Fonts/Title SDF");
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_NE(&font, &Font::Default());
    EXPECT_EQ(font.Name(), "Title SDF");
    EXPECT_EQ(&Font::Load("Fonts/Title SDF"), &font);

    std::filesystem::remove_all(root);
}

TEST_F(FontTest, MetricsAndGlyphsAreInEm) {
    Font& font = Font::Default();
    const FontMetrics& metrics = font.Metrics();
    EXPECT_GT(metrics.ascender, 0.6f);
    EXPECT_LT(metrics.ascender, 1.2f);
    EXPECT_LT(metrics.descender, 0);
    // The descender is negative, so subtracting it adds its depth: 0.9 and -0.2 need a line height
    // of at least 1.1, less a little for rounding.
    EXPECT_GE(metrics.lineHeight, metrics.ascender - metrics.descender - 1e-4f);

    const Glyph* m = font.Find('M');
    ASSERT_TRUE(m && m->slot);
    EXPECT_GT(m->advance, 0.5f);
    EXPECT_LT(m->advance, 1.2f);
    // The quad covers the distance field, which reaches the spread past the ink on every side.
    EXPECT_FLOAT_EQ(m->quad.width, static_cast<float>(m->slot->width) / Font::BasePixelSize);
    EXPECT_LT(m->quad.y, 0) << "the field reaches below the baseline";

    const Glyph* space = font.Find(' ');
    ASSERT_NE(space, nullptr);
    // A space has an advance but no atlas slot, so code that uses a glyph must check the slot
    // before reading it.
    EXPECT_FALSE(space->slot);
    EXPECT_GT(space->advance, 0);
    EXPECT_EQ(font.Find('M'), m) << "rendered once";
}

struct SdfCase {
    char32_t codepoint;
    bool centreInside;
};

class GlyphDistanceField : public FontTest, public ::testing::WithParamInterface<SdfCase> {};

// The shader draws alpha above 0.5 as glyph: the field must be inside > 0.5 > outside.
TEST_P(GlyphDistanceField, IsAboveHalfInsideAndBelowOutside) {
    Font& font = Font::Default();
    const Glyph* glyph = font.Find(GetParam().codepoint);
    ASSERT_TRUE(glyph && glyph->slot);
    const AtlasSlot& s = *glyph->slot;
    const Texture& page = *font.Atlas().Page(s.page);
    // Takes coordinates relative to the slot's corner and reads the field from the alpha channel.
    auto value = [&](int x, int y) { return page.GetPixel(s.x + x, s.y + y).a; };

    const int centre = value(s.width / 2, s.height / 2);
    // The limits lie 32 to either side of 128, the half level, so a centre that barely lands on
    // the right side still fails.
    if (GetParam().centreInside)
        EXPECT_GT(centre, 160);
    else
        EXPECT_LT(centre, 96);
    for (auto [x, y] : {std::pair{0, 0}, {s.width - 1, 0}, {0, s.height - 1}, {s.width - 1, s.height - 1}})
        EXPECT_LT(value(x, y), 32) << "corner " << x << ", " << y << " is a spread away from the ink";

    // Across the middle row the field rises through 0.5 to the edge and falls back past it.
    int crossings = 0;
    // Counts neighbouring pixels on opposite sides of 128: a row of 20, 90, 200, 210, 100 gives 2.
    // It starts at 1 because each step reads the pixel before.
    for (int x = 1; x < s.width; ++x)
        crossings += (value(x - 1, s.height / 2) < 128) != (value(x, s.height / 2) < 128);
    // A row through one solid stroke enters and leaves the ink once, giving 2; a row through a
    // ring cuts two strokes, giving 4.
    EXPECT_EQ(crossings, GetParam().centreInside ? 2 : 4);
}

// The last case is an O with diaeresis: its dots raise the slot's middle row above the ring's own
// middle, yet the row still cuts both sides of the ring.
INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphDistanceField,
                         ::testing::Values(SdfCase{'.', true}, SdfCase{'I', true}, SdfCase{'O', false},
                                           SdfCase{U'\u00D6', false}));

}  // namespace
}  // namespace wr
