/*
 * Decodes UTF-8 to code points, breaks them into lines and places the glyphs as quads around the
 * origin, with y pointing up. Lines are measured in em: a box width is divided by the font size
 * before breaking, and widths are multiplied by it afterwards, so one breaker serves every size
 * that auto-sizing tries. The size is settled first on plain greedy lines, then the lines are
 * evened out at that size, and only then are quads written. Measuring and placing share one glyph
 * walk, so alignment rests on the same advances and kerning that position the glyphs.
 */
#include "text/TextLayout.h"

#include <string>

namespace wr {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// The byte count of the UTF-8 sequence this byte starts; 0 for a continuation or invalid byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Malformed sequences become U+FFFD; control characters other than line breaks are dropped.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        // The mask keeps the lead byte's payload bits. For E2 82 AC that is 2, then 2 * 64 + 2 =
        // 130, then 130 * 64 + 44 = 8364, which is U+20AC.
        char32_t codepoint = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        // A bad sequence skips only its first byte, so a valid character right after it is not
        // swallowed.
        i += valid ? length : 1;
        if (!valid)
            codepoint = Replacement;
        // Must come before the filter below, which would drop the tab; as a space it is also a
        // place to wrap.
        if (codepoint == '\t')
            codepoint = ' ';
        // Dropping the carriage return makes CRLF a single line break.
        if (codepoint >= 0x20 || codepoint == '\n')
            result.push_back(codepoint);
    }
    return result;
}

// A half-open range of code points. Spaces at a wrap or at a paragraph's end lie outside it, so
// they do not shift aligned lines.
struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0;  // em
};

// Keeps references only, so the font and the decoded text must outlive it.
class LineBreaker {
public:
    LineBreaker(Font& face, const std::u32string& codepoints) : font(face), text(codepoints) {}

    /// Walks the glyphs of text[begin, end), calling visit(glyph, pen) with the pen's offset in em
    /// (kerning applied); returns the width in em.
    template <class Visit>
    float Walk(std::size_t begin, std::size_t end, Visit visit) const {
        float pen = 0;
        const Glyph* previous = nullptr;
        for (std::size_t i = begin; i < end; ++i) {
            const Glyph* glyph = font.Find(text[i]);
            // A character without a glyph takes no room, and its neighbours kern as if they were
            // adjacent.
            if (!glyph)
                continue;
            if (previous)
                pen += font.Kerning(*previous, *glyph);
            visit(*glyph, pen);
            pen += glyph->advance;
            previous = glyph;
        }
        return pen;
    }
    float Width(std::size_t begin, std::size_t end) const {
        return Walk(begin, end, [](const Glyph&, float) {});
    }

    /// Greedy word wrap at spaces; maxWidth 0 wraps only at line breaks. A word wider than the line
    /// stays whole on a line of its own.
    std::vector<Line> Break(float maxWidth) const {
        std::vector<Line> lines;
        std::size_t paragraph = 0;
        while (true) {
            // Without a further line break the paragraph runs to the end of the text. An empty
            // paragraph still yields a line, so a trailing '\n' adds an empty one.
            const std::size_t paragraphEnd = std::min(text.find(U'\n', paragraph), text.size());
            std::size_t lineBegin = paragraph, lineEnd = paragraph;
            for (std::size_t i = paragraph; i < paragraphEnd;) {
                const std::size_t wordBegin = std::min(text.find_first_not_of(U' ', i), paragraphEnd);
                if (wordBegin == paragraphEnd)
                    break;
                const std::size_t wordEnd = std::min(text.find(U' ', wordBegin), paragraphEnd);
                // A line's first word is accepted unmeasured, so each line takes at least one
                // word. With words 3 wide, spaces 1 and maxWidth 8, the second word reaches 7 and
                // stays, the third would reach 11 and wraps.
                if (lineEnd > lineBegin && maxWidth > 0 && Width(lineBegin, wordEnd) > maxWidth) {
                    lines.push_back({lineBegin, lineEnd, Width(lineBegin, lineEnd)});
                    // Starting at the word leaves out the spaces before it; a paragraph's own
                    // leading spaces stay as indentation.
                    lineBegin = wordBegin;
                }
                lineEnd = wordEnd;
                i = wordEnd;
            }
            lines.push_back({lineBegin, lineEnd, Width(lineBegin, lineEnd)});
            if (paragraphEnd == text.size())
                return lines;
            paragraph = paragraphEnd + 1;
        }
    }

    /// The greedy lines at the narrowest width that needs no more of them: the lines of a wrapped text
    /// come out even, and no word is left alone on the last one. No line is wider than at maxWidth.
    std::vector<Line> BreakEvenly(float maxWidth) const {
        std::vector<Line> lines = Break(maxWidth);
        if (maxWidth <= 0 || lines.size() < 2)
            return lines;
        float low = 0, high = maxWidth;  // fewer lines never come from a narrower width
        // high stays a width that needs no extra line, so the final break uses it, not low. Words
        // of 3, 3, 3 and 1 with spaces of 1 break at 11 into widths 11 and 1; the search closes in
        // on 7, giving 7 and 5.
        for (int step = 0; step < 16; ++step) {
            const float middle = (low + high) / 2;
            (Break(middle).size() > lines.size() ? low : high) = middle;
        }
        return Break(high);
    }

private:
    Font& font;
    const std::u32string& text;
};

struct Attempt {
    std::vector<Line> lines;
    Vector2 extent;
    bool fits = true;
};

// Needs a size above zero, since it divides by it; the callers ensure that.
Attempt Try(const LineBreaker& breaker, const FontMetrics& metrics, const TextLayoutSettings& settings,
            float size) {
    constexpr float Tolerance = 1e-4f;
    Attempt attempt;
    attempt.lines = breaker.Break(settings.boxSize.x > 0 ? settings.boxSize.x / size : 0);
    for (const Line& line : attempt.lines)
        attempt.extent.x = std::max(attempt.extent.x, line.width * size);
    const float lines = static_cast<float>(attempt.lines.size());
    attempt.extent.y =
        (metrics.ascender - metrics.descender + (lines - 1) * metrics.lineHeight * settings.lineSpacing) *
        size;
    // The tolerance absorbs rounding from dividing the box by the size and multiplying back.
    attempt.fits = (settings.boxSize.x <= 0 || attempt.extent.x <= settings.boxSize.x * (1 + Tolerance)) &&
                   (settings.boxSize.y <= 0 || attempt.extent.y <= settings.boxSize.y * (1 + Tolerance));
    return attempt;
}

// The largest size that fits, found by bisection; the minimum when nothing fits.
float ChooseSize(const LineBreaker& breaker, const FontMetrics& metrics, const TextLayoutSettings& settings) {
    float low = std::min(settings.minSize, settings.maxSize), high = settings.maxSize;
    if (Try(breaker, metrics, settings, high).fits)
        return high;
    // low is either the untested minimum or a size that fitted, so returning it never picks a size
    // that failed in the loop. From 2 to 10 it tries 6, then 8 or 4.
    for (int step = 0; step < 20; ++step) {
        const float middle = (low + high) / 2;
        (Try(breaker, metrics, settings, middle).fits ? low : high) = middle;
    }
    return low;
}

// With no box width halfWidth is 0, so left-aligned lines start at the origin and right-aligned
// ones end there.
float LineStart(HorizontalAlignment alignment, float halfWidth, float lineWidth) {
    switch (alignment) {
        case HorizontalAlignment::Left:
            return -halfWidth;
        case HorizontalAlignment::Right:
            return halfWidth - lineWidth;
        case HorizontalAlignment::Center:
            break;
    }
    return -lineWidth / 2;
}

float BlockTop(VerticalAlignment alignment, float halfHeight, float blockHeight) {
    switch (alignment) {
        case VerticalAlignment::Top:
            return halfHeight;
        case VerticalAlignment::Bottom:
            return -halfHeight + blockHeight;
        case VerticalAlignment::Middle:
            break;
    }
    return blockHeight / 2;
}

}  // namespace

TextLayout LayOutText(Font& font, std::string_view utf8, const TextLayoutSettings& settings) {
    TextLayout layout;
    const std::u32string text = DecodeUtf8(utf8);
    if (!font.HasFace() || text.empty())
        return layout;

    const LineBreaker breaker(font, text);
    const FontMetrics& metrics = font.Metrics();
    // Without positive limits auto-sizing is ignored and the plain size applies.
    const bool autoSize = settings.autoSize && settings.maxSize > 0 && settings.minSize > 0;
    layout.size = autoSize ? ChooseSize(breaker, metrics, settings) : settings.size;
    if (layout.size <= 0)
        return layout;
    Attempt attempt = Try(breaker, metrics, settings, layout.size);
    if (settings.boxSize.x > 0) {  // the size is chosen; evening the lines out keeps it fitting
        // The line count stays the same, so the height and fits from the attempt still hold.
        attempt.lines = breaker.BreakEvenly(settings.boxSize.x / layout.size);
        attempt.extent.x = 0;
        for (const Line& line : attempt.lines)
            attempt.extent.x = std::max(attempt.extent.x, line.width * layout.size);
    }
    layout.lineCount = static_cast<int>(attempt.lines.size());
    layout.extent = attempt.extent;
    layout.fits = attempt.fits;

    const Vector2 half = settings.boxSize * 0.5f;
    const float size = layout.size;
    // With ascender 0.8, descender -0.2, line height 1.2, size 10 and three lines, the block is 34
    // high; centred, its top is 17 and the baselines are 9, -3 and -15.
    float baseline = BlockTop(settings.vertical, half.y, attempt.extent.y) - metrics.ascender * size;
    for (const Line& line : attempt.lines) {
        const float start = LineStart(settings.horizontal, half.x, line.width * size);
        breaker.Walk(line.begin, line.end, [&](const Glyph& glyph, float pen) {
            // A blank glyph draws nothing, but the walk still advances the pen past it.
            if (!glyph.slot)
                return;
            const Rect& q = glyph.quad;
            const float x = start + (pen + q.x) * size;
            layout.glyphs.push_back(
                {{x, baseline + q.y * size, q.width * size, q.height * size}, *glyph.slot});
        });
        baseline -= metrics.lineHeight * settings.lineSpacing * size;
    }
    return layout;
}

}  // namespace wr
