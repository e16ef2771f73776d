/*
 * Paints markings onto a block's finished picture by blending colours into its pixels, and draws a
 * separate key image from scratch. Shapes and distances are measured in cells and scaled by
 * pixelsPerCell, so the same marking fits any picture density. Edges fade over about a pixel
 * because a distance is turned into a coverage between 0 and 1. The markings go through Tint,
 * which keeps alpha, so the block's outline stays as it was and transparent pixels stay
 * transparent.
 */
#include "BlockDecorations.h"

#include <cmath>

#include "BoardArt.h"

namespace wr {

namespace {

// Takes the column first and the row second, and returns cells, the unit of the shapes and
// rectangles.
Vector2 PixelCentre(int j, int i, float ppc) {
    return Image::PixelCentre(j, i) / ppc;
}

// Moves a pixel's red, green and blue towards target by the fraction t, keeping its alpha.
void Tint(Color32& pixel, Color target, float t) {
    Color c = pixel.ToColor();
    pixel = Color32::From(
        Color(math::Lerp(c.r, target.r, t), math::Lerp(c.g, target.g, t), math::Lerp(c.b, target.b, t), c.a));
}

// Bilinear alpha at normalised coordinates, edges clamped.
float SampleAlpha(const Image& art, float u, float v) {
    // Subtracting a half puts pixel centres on whole numbers: at width 64, u = 0.5 gives 31.5, an
    // even mix of columns 31 and 32.
    float x = u * static_cast<float>(art.width) - 0.5f;
    float y = v * static_cast<float>(art.height) - 0.5f;
    // Floor rather than a bare cast, which would round -0.5 up to 0 and make the fraction
    // negative. With floor, x0 is -1, the fraction is 0.5 and both samples clamp to column 0.
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    auto alpha = [&](int px, int py) {
        return art.At(std::clamp(px, 0, art.width - 1), std::clamp(py, 0, art.height - 1)).a / 255.0f;
    };
    float bottom = math::Lerp(alpha(x0, y0), alpha(x0 + 1, y0), fx);
    float top = math::Lerp(alpha(x0, y0 + 1), alpha(x0 + 1, y0 + 1), fx);
    return math::Lerp(bottom, top, fy);
}

// Runs paint(pixel, centre) for every pixel the slab covers.
template <typename Paint>
void ForCoveredPixels(Image& pixels, float ppc, Paint paint) {
    for (int i = 0; i < pixels.height; ++i)
        for (int j = 0; j < pixels.width; ++j)
            if (pixels.At(j, i).a > 0)
                paint(pixels.At(j, i), PixelCentre(j, i, ppc));
}

void DrawChainLink(Image& pixels, float ppc, Vector2 centre, Vector2 along, float halfWidth) {
    constexpr float Reach = 0.13f;
    // Visits only a small box around the link. Clamping it to the image cuts off links that reach
    // past the edge and keeps At within bounds; j1 and i1 are exclusive.
    int j0 = std::max(0, static_cast<int>(std::floor((centre.x - Reach) * ppc)));
    int j1 = std::min(pixels.width, static_cast<int>(std::ceil((centre.x + Reach) * ppc)));
    int i0 = std::max(0, static_cast<int>(std::floor((centre.y - Reach) * ppc)));
    int i1 = std::min(pixels.height, static_cast<int>(std::ceil((centre.y + Reach) * ppc)));
    for (int i = i0; i < i1; ++i) {
        for (int j = j0; j < j1; ++j) {
            Color32& pixel = pixels.At(j, i);
            if (pixel.a == 0)
                continue;
            Vector2 d = PixelCentre(j, i, ppc) - centre;
            // Scales the offset so that the link's centre line, an ellipse 0.1 cells long to each
            // side and halfWidth across, becomes the unit circle.
            float u = Vector2::Dot(along, d) / 0.1f;
            float v = Vector2::Cross(along, d) / halfWidth;
            // The stroke reaches 0.028 cells to either side of that line. A pixel 0.028 away gets
            // a coverage of 0.5, and the value rises or falls by one per pixel from there. The
            // distance is exact across the link and approximate towards its ends.
            float ring = (0.028f - halfWidth * std::abs(std::sqrt(u * u + v * v) - 1)) * ppc + 0.5f;
            if (ring <= 0)
                continue;
            float shade = 0.6f * math::Clamp01(0.5f + 0.5f * v);  // lit from the upper side
            Tint(pixel, Color::Lerp(BlockDecorations::DarkSteel, BlockDecorations::LightSteel, shade),
                 math::Clamp01(ring));
        }
    }
}

}  // namespace

void BlockDecorations::DrawDoubleArrow(Image& pixels, float pixelsPerCell, std::span<const Rect> rects,
                                       bool horizontal, const Image& art) {
    if (rects.empty() || art.Empty())
        return;
    // The arrow is centred on the bounding box of all rectangles, which in an L-shaped block can
    // include empty space; only covered pixels are painted.
    Vector2 low = rects[0].Min();
    Vector2 high = rects[0].Max();
    for (const Rect& r : rects) {
        low = {std::min(low.x, r.x), std::min(low.y, r.y)};
        high = {std::max(high.x, r.Max().x), std::max(high.y, r.Max().y)};
    }
    Vector2 size = high - low;
    // Leaves 0.1 cells free at each end within the limits: a span of 2 cells gives 1.8, while 3
    // cells would give 2.8 and is held at 2.4.
    float length = math::Clamp((horizontal ? size.x : size.y) - 0.2f, 0.5f, 2.4f);
    float artWidth = static_cast<float>(art.width);
    float artHeight = static_cast<float>(art.height);
    // Thickness follows the picture's proportions up to 0.34 cells. Each head takes three quarters
    // of the art's height in pixels, and capCells is that length on the block, cut to half the
    // arrow so the heads cannot overlap.
    float thick = std::min(length / (artWidth / artHeight), 0.34f);
    float cap = 0.75f * artHeight;
    float capCells = std::min(thick / artHeight * cap, length / 2);
    Vector2 centre = low + size / 2 + Vector2(0, 0.055f);
    ForCoveredPixels(pixels, pixelsPerCell, [&](Color32& pixel, Vector2 p) {
        Vector2 d = p - centre;
        float a = math::Clamp01(ArrowAlpha(art, d, horizontal, length, thick, capCells, cap));
        // Sampling 0.03 cells higher makes the shadow appear that much lower. It is tinted before
        // the white arrow, which then covers it where they overlap.
        float shadow = math::Clamp01(
            0.22f * ArrowAlpha(art, d + Vector2(0, 0.03f), horizontal, length, thick, capCells, cap));
        Tint(pixel, Color::Black(), shadow);
        Tint(pixel, Color::White(), a);
    });
}

float BlockDecorations::ArrowAlpha(const Image& art, Vector2 d, bool horizontal, float length, float thick,
                                   float capCells, float cap) {
    float along = (horizontal ? d.x : d.y) + length / 2;
    if (along < 0 || along > length)
        return 0;
    // A vertical arrow is the picture turned a quarter anticlockwise: its top edge faces left.
    float across = (horizontal ? d.y : -d.x) + thick / 2;
    if (across < 0 || across > thick)
        return 0;
    // Both heads keep their proportions; only the shaft between them stretches.
    float w = static_cast<float>(art.width);
    // Maps the position along the arrow to an art column. For art of 200 by 80 and length 2, cap
    // is 60 and capCells 0.255: 0.1275 gives column 30 in the first head, 1.0 gives 100 in the
    // shaft and 1.8725 gives 170 in the second head. The lower bound of 0.0001 prevents a division
    // by zero when the heads fill the whole length.
    float u;
    if (along < capCells)
        u = along / capCells * cap;
    else if (along > length - capCells)
        u = w - (length - along) / capCells * cap;
    else
        u = (along - capCells) / std::max(length - 2 * capCells, 0.0001f) * (w - 2 * cap) + cap;
    return SampleAlpha(art, u / w, across / thick);
}

void BlockDecorations::DrawRivets(Image& pixels, float pixelsPerCell, std::span<const Cell> shape) {
    // 6 pixels in radius at the full density, fading over one pixel at any.
    const float scale = pixelsPerCell / BoardArt::PixelsPerCell;
    // At full density a rivet fades out 6.5 pixels from its centre, so a reach of 7 covers it.
    const int reach = static_cast<int>(std::ceil(7 * scale));
    for (Cell cell : shape) {
        for (Vector2 rivet : RivetCentres) {
            // Rounding the centre to a whole pixel position gives every rivet the same pixel
            // pattern, whatever the density.
            int cx = static_cast<int>(std::lround((static_cast<float>(cell.x) + rivet.x) * pixelsPerCell));
            int cy = static_cast<int>(std::lround((static_cast<float>(cell.y) + rivet.y) * pixelsPerCell));
            const Vector2 centre(static_cast<float>(cx), static_cast<float>(cy));
            for (int i = cy - reach; i <= cy + reach; ++i) {
                for (int j = cx - reach; j <= cx + reach; ++j) {
                    if (!pixels.InBounds(j, i))
                        continue;
                    float q = Vector2::Distance(Image::PixelCentre(j, i), centre);
                    float a = math::Clamp01(6 * scale - q + 0.5f);
                    Tint(pixels.At(j, i), Color::Black(), 0.28f * a);
                }
            }
        }
    }
}

void BlockDecorations::DrawChains(Image& pixels, float pixelsPerCell, std::span<const Cell> shape) {
    for (Cell cell : shape) {
        for (int k : {1, -1}) {  // the rising diagonal, then the falling one over it
            // The rising diagonal starts at the cell's lower left corner, the falling one at its
            // upper left.
            Vector2 start(static_cast<float>(cell.x), static_cast<float>(cell.y + (k > 0 ? 0 : 1)));
            Vector2 along = Vector2(1, static_cast<float>(k)).Normalized();
            for (int n = 0; n < 7; ++n) {
                // The stroke nearly closes the narrow link, leaving a hole of 0.0056 cells to each
                // side of its middle against 0.032 in the wide one.
                float halfWidth = n % 2 == 0 ? 0.06f : 0.0336f;  // face-on and edge-on links alternate
                // Centres run from 0.1 to 1.3 along a diagonal of about 1.414, and the step of 0.2
                // equals a link's length, so each link begins where the last one ends.
                DrawChainLink(pixels, pixelsPerCell, start + along * (0.1f + 0.2f * static_cast<float>(n)),
                              along, halfWidth);
            }
        }
    }
}

void BlockDecorations::DrawLinkMark(Image& pixels, float pixelsPerCell, std::span<const Cell> shape) {
    if (shape.empty())
        return;
    auto centreOf = [](Cell c) {
        return Vector2(static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f);
    };
    Vector2 mean;
    for (Cell c : shape)
        mean += centreOf(c);
    mean = mean / static_cast<float>(shape.size());
    Vector2 anchor = centreOf(shape[0]);
    // The mean can fall outside the block, so the mark goes to the cell nearest to it. For cells
    // (0,0), (1,0) and (0,1) the mean is about (0.83, 0.83) and (0,0) wins. On a tie the earlier
    // cell in shape stays.
    for (Cell c : shape)
        if ((centreOf(c) - mean).LengthSquared() < (anchor - mean).LengthSquared())
            anchor = centreOf(c);

    constexpr float RingRadius = 0.13f;
    Vector2 left = anchor + Vector2(-0.09f, 0.055f);
    Vector2 right = anchor + Vector2(0.09f, 0.055f);
    ForCoveredPixels(pixels, pixelsPerCell, [&](Color32& pixel, Vector2 p) {
        // Taking the smaller distance joins both rings into one mark. Their centres are 0.18 apart
        // with a radius of 0.13, so they interlock.
        float g = std::min(std::abs(Vector2::Distance(p, left) - RingRadius),
                           std::abs(Vector2::Distance(p, right) - RingRadius));
        float m = math::Clamp01((0.035f - g) * pixelsPerCell + 0.5f);
        if (m > 0)
            Tint(pixel, Color::White(), m);
    });
}

Image BlockDecorations::PaintKey() {
    constexpr std::array<Rect, 3> Bars = {
        {{27, 28.5f, 31, 7}, {43, 18, 6, 11}, {52, 21, 6, 8}}};  // shaft, teeth
    Image key(KeySize, KeySize);
    for (int i = 0; i < KeySize; ++i) {
        for (int j = 0; j < KeySize; ++j) {
            Vector2 p = Image::PixelCentre(j, i);
            // The ring's line has radius 9.5 and reaches 3.8 to either side, so the bow spans 5.7
            // to 13.3 pixels from its centre. Taking the minimum with the bars below merges them
            // into one shape.
            float e = std::abs(Vector2::Distance(p, {18, 32}) - 9.5f) - 3.8f;  // the bow, negative inside
            for (const Rect& bar : Bars)
                e = std::min(e, BoardArt::DistanceToRect(bar, p));
            // Fill is full at e = -0.5 and gone at 0.5, where the outline colour takes over. Alpha
            // stays full up to e = 2.5 and ends at 3.5, which gives an outline about 3 pixels
            // wide.
            float fill = math::Clamp01(0.5f - e);
            float shade = 0.82f + 0.18f * math::Clamp01(static_cast<float>(i) / KeySize);
            Color outline = KeyOutline;
            key.At(j, i) =
                Color32::From(Color(math::Lerp(outline.r, shade, fill), math::Lerp(outline.g, shade, fill),
                                    math::Lerp(outline.b, shade, fill), math::Clamp01(3.5f - e)));
        }
    }
    return key;
}

}  // namespace wr
