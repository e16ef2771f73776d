/*
 * Checks text layout mostly by comparing one layout with another, so that few expectations depend
 * on the default font's real measures. Each test fills in a settings value, lays text out through
 * the fixture's helper and reads back glyph quads, line count, extent, size and whether the text
 * fits. Settings are passed by value, so a test can change one field and lay out again without
 * disturbing the earlier result. Glyph y grows upwards, so lower lines have smaller values.
 */
#include "text/TextLayout.h"

#include <gtest/gtest.h>

#include <set>

#include "core/Engine.h"

namespace wr {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayout Lay(std::string_view text, TextLayoutSettings settings) {
        return LayOutText(font, text, settings);
    }

    // Members initialise in declaration order, so the engine exists before the default font is
    // fetched. Keep it first.
    Engine engine;
    Font& font = Font::Default();
};

struct AlignmentCase {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    float shareOfFreeWidth;   // how much of the box's spare width lies left of the text
    float shareOfFreeHeight;  // and how much of its spare height above it
};

class TextAlignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignment, PlacesTheTextBlockInTheBox) {
    TextLayoutSettings settings;
    settings.size = 2;
    // The box is centred on the origin: x runs from -10 to 10 and y from -5 to 5, which is where
    // the -10 and 5 below come from.
    settings.boxSize = {20, 10};
    settings.horizontal = HorizontalAlignment::Left;
    settings.vertical = VerticalAlignment::Top;
    const TextLayout topLeft = Lay("Hello\nyou", settings);
    ASSERT_EQ(topLeft.lineCount, 2);

    // Top left: the pen starts at the box's left edge, the first line's ascender touches its top.
    const Glyph& h = *font.Find('H');
    // Glyph quads in the font are measured for size 1 from the pen position, hence the factor 2 on
    // each of them. The baseline of line one lies at 5 - ascender * 2.
    EXPECT_NEAR(topLeft.glyphs[0].quad.x, -10 + h.quad.x * 2, 1e-4f);
    EXPECT_NEAR(topLeft.glyphs[0].quad.y + topLeft.glyphs[0].quad.height,
                5 - font.Metrics().ascender * 2 + (h.quad.y + h.quad.height) * 2, 1e-4f);

    settings.horizontal = GetParam().horizontal;
    settings.vertical = GetParam().vertical;
    const TextLayout aligned = Lay("Hello\nyou", settings);
    ASSERT_EQ(aligned.glyphs.size(), topLeft.glyphs.size());
    // The extent covers both lines, so the whole block shifts by one amount. If it were 4 high, 6
    // would be spare: Middle moves it by -3 and Bottom by -6.
    const float freeHeight = 10 - topLeft.extent.y;
    // Each line moves by its own spare width; compare the first glyph of each line.
    const float dy = -GetParam().shareOfFreeHeight * freeHeight;
    EXPECT_NEAR(aligned.glyphs[0].quad.y - topLeft.glyphs[0].quad.y, dy, 1e-4f);
    EXPECT_NEAR(aligned.glyphs.back().quad.y - topLeft.glyphs.back().quad.y, dy, 1e-4f);

    TextLayoutSettings oneLine = settings;
    const TextLayout helloAlone = Lay("Hello", oneLine);
    oneLine.horizontal = HorizontalAlignment::Left;
    const TextLayout helloLeft = Lay("Hello", oneLine);
    EXPECT_NEAR(helloAlone.glyphs[0].quad.x - helloLeft.glyphs[0].quad.x,
                GetParam().shareOfFreeWidth * (20 - helloLeft.extent.x), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignment,
    ::testing::Values(AlignmentCase{HorizontalAlignment::Left, VerticalAlignment::Top, 0, 0},
                      AlignmentCase{HorizontalAlignment::Center, VerticalAlignment::Middle, 0.5f, 0.5f},
                      AlignmentCase{HorizontalAlignment::Right, VerticalAlignment::Bottom, 1, 1},
                      AlignmentCase{HorizontalAlignment::Right, VerticalAlignment::Top, 1, 0},
                      AlignmentCase{HorizontalAlignment::Left, VerticalAlignment::Bottom, 0, 1}));

TEST_F(TextLayoutTest, WithoutABoxCentredTextIsCentredOnTheOrigin) {
    TextLayoutSettings settings;
    const TextLayout layout = Lay("Wide text", settings);
    const TextLayout single = Lay("W", settings);
    // The first glyph sits half the line's width left of the origin.
    EXPECT_NEAR(layout.glyphs[0].quad.x - single.glyphs[0].quad.x, -(layout.extent.x - single.extent.x) / 2,
                1e-4f);
    EXPECT_NEAR(layout.glyphs[0].quad.y, single.glyphs[0].quad.y, 1e-4f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesToTheBoxWidth) {
    TextLayoutSettings settings;
    settings.vertical = VerticalAlignment::Top;
    settings.horizontal = HorizontalAlignment::Left;
    // A height of 0 sets no limit, which is why three or more lines still count as fitting.
    settings.boxSize = {3.2f, 0};
    const TextLayout wrapped = Lay("one two three four five", settings);
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.extent.x, 3.2f);
    EXPECT_TRUE(wrapped.fits);

    settings.boxSize = {0, 0};
    const TextLayout flat = Lay("one two three four five", settings);
    EXPECT_EQ(flat.lineCount, 1) << "no width, no wrapping";
    // Spaces produce no glyphs, so wrapping at them must leave the count alone. Equal counts let
    // the loop pair the same letter in both layouts by index.
    ASSERT_EQ(wrapped.glyphs.size(), flat.glyphs.size());
    // Every glyph drops by whole lines, never rising, and each line starts back at the left edge.
    std::set<int> lines;
    int previousLine = 0;
    for (std::size_t i = 0; i < flat.glyphs.size(); ++i) {
        // With top alignment both layouts share their first line, so the drop in line heights is
        // the index of the wrapped line: a glyph on the third line gives 2.
        const float drop = (flat.glyphs[i].quad.y - wrapped.glyphs[i].quad.y) / font.Metrics().lineHeight;
        const int line = static_cast<int>(std::lround(drop));
        EXPECT_NEAR(drop, line, 1e-3f);
        EXPECT_GE(line, previousLine);
        if (line != previousLine) {
            EXPECT_LT(wrapped.glyphs[i].quad.x, wrapped.glyphs[i - 1].quad.x);
        }
        previousLine = line;
        lines.insert(line);
    }
    // The set holds each line that received a glyph, so equality means that no counted line is
    // empty.
    EXPECT_EQ(static_cast<int>(lines.size()), wrapped.lineCount);
    EXPECT_EQ(Lay("one\ntwo\n\nthree", settings).lineCount, 4) << "line breaks always break";
}

TEST_F(TextLayoutTest, WrappedLinesComeOutEvenWithNoWordAloneOnTheLast) {
    TextLayoutSettings settings;
    settings.vertical = VerticalAlignment::Top;
    const std::string_view text = "Now tap a snake to remove it!";
    const float lastWordWidth = Lay("it!", settings).extent.x;
    settings.boxSize = {Lay("Now tap a snake to remove", settings).extent.x * 1.01f,
                        0};  // greedy: "it!" alone
    const TextLayout wrapped = Lay(text, settings);
    ASSERT_EQ(wrapped.lineCount, 2);
    // The last line holds more than the last word: its first glyph sits well left of where "it!" alone would.
    const float lineHeight = font.Metrics().lineHeight;
    // The default horizontal alignment is centred, so a line starts left of 0 and 0 is a sound
    // starting value for the minimum. The half line of tolerance keeps first-line letters that
    // hang below the baseline, such as "p", out of the last line.
    float lastLineLeft = 0;
    for (const PlacedGlyph& glyph : wrapped.glyphs)
        if (glyph.quad.y < wrapped.glyphs.front().quad.y - lineHeight / 2)
            lastLineLeft = std::min(lastLineLeft, glyph.quad.x);
    // Centred alone, "it!" would start at about half its width left of the origin. Asking for its
    // full width means the last line is about twice as wide as that word or more.
    EXPECT_LT(lastLineLeft, -lastWordWidth);
    // A greedy first line would fill about 1 / 1.01 = 99% of the box, so staying under 90% shows
    // that words were moved down to even out the lines.
    EXPECT_LT(wrapped.extent.x, settings.boxSize.x * 0.9f);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxStaysWholeAndDoesNotFit) {
    TextLayoutSettings settings;
    settings.boxSize = {1, 0};
    const TextLayout layout = Lay("Unbreakable", settings);
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_FALSE(layout.fits);
    // The long word takes a line of its own and its neighbours are not joined to it, which makes
    // three lines.
    EXPECT_EQ(Lay("a Unbreakable b", settings).lineCount, 3);
}

struct AutoSizeCase {
    const char* text;
    Vector2 box;
    float minSize, maxSize;
    // Max and Min mean the size ends exactly on that limit. Min also means the text does not fit
    // even there, while Between must fit.
    enum { Max, Between, Min } expected;
};

class TextAutoSize : public TextLayoutTest, public ::testing::WithParamInterface<AutoSizeCase> {};

TEST_P(TextAutoSize, ChoosesTheLargestSizeThatFits) {
    const AutoSizeCase& c = GetParam();
    TextLayoutSettings settings;
    settings.autoSize = true;
    settings.minSize = c.minSize;
    settings.maxSize = c.maxSize;
    settings.boxSize = c.box;
    const TextLayout layout = Lay(c.text, settings);

    // Lays the same text out at a fixed size, so the size search is judged by the plain layout and
    // not by its own result.
    auto fitsAt = [&](float size) {
        TextLayoutSettings fixed = settings;
        fixed.autoSize = false;
        fixed.size = size;
        return Lay(c.text, fixed).fits;
    };
    switch (c.expected) {
        case AutoSizeCase::Max:
            EXPECT_FLOAT_EQ(layout.size, c.maxSize);
            EXPECT_TRUE(layout.fits);
            break;
        case AutoSizeCase::Between:
            EXPECT_GT(layout.size, c.minSize);
            EXPECT_LT(layout.size, c.maxSize);
            EXPECT_TRUE(layout.fits);
            // Sets how close to the optimum the search must come: if it picks 0.8, the text must
            // no longer fit at 0.808.
            EXPECT_FALSE(fitsAt(layout.size * 1.01f)) << "a larger size would have fitted";
            break;
        case AutoSizeCase::Min:
            EXPECT_FLOAT_EQ(layout.size, c.minSize);
            EXPECT_FALSE(layout.fits);
            break;
    }
    EXPECT_TRUE(fitsAt(layout.size) || c.expected == AutoSizeCase::Min);
}

// The fourth case has no width, so its height of 0.5 alone limits the size. The last one overflows
// even at the minimum of 0.5, so the size stops there.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAutoSize,
    ::testing::Values(AutoSizeCase{"7", {1, 1}, 0.2f, 0.5f, AutoSizeCase::Max},
                      AutoSizeCase{"Level 12", {4, 1}, 0.1f, 3, AutoSizeCase::Between},
                      AutoSizeCase{"Unlocks at level 12", {1.5f, 0.8f}, 0.05f, 1, AutoSizeCase::Between},
                      AutoSizeCase{"Level 12", {0, 0.5f}, 0.1f, 3, AutoSizeCase::Between},
                      AutoSizeCase{"Far too long for this box", {1, 0.2f}, 0.5f, 1, AutoSizeCase::Min}));

TEST_F(TextLayoutTest, KernsPairsTheFontKerns) {
    TextLayoutSettings settings;
    const float pair = Lay("AV", settings).extent.x;
    // The margin of 0.02 keeps a mere rounding difference from passing as kerning.
    EXPECT_LT(pair, Lay("A", settings).extent.x + Lay("V", settings).extent.x - 0.02f);
}

TEST_F(TextLayoutTest, DecodesUtf8AndSurvivesMalformedBytes) {
    TextLayoutSettings settings;
    // Five bytes make four glyphs, because C3 A9 encodes one letter.
    EXPECT_EQ(Lay("caf\xC3\xA9", settings).glyphs.size(), 4u);
    EXPECT_EQ(Lay("a\xC3", settings).glyphs.size(), 2u) << "a cut sequence becomes one replacement glyph";
    // Neither byte can occur in UTF-8, so each is replaced on its own.
    EXPECT_EQ(Lay("\xFF\xFE", settings).glyphs.size(), 2u);
    EXPECT_TRUE(Lay("", settings).glyphs.empty());
    EXPECT_TRUE(Lay("   ", settings).glyphs.empty());
    settings.size = 0;
    EXPECT_TRUE(Lay("zero", settings).glyphs.empty());
}

}  // namespace
}  // namespace wr
