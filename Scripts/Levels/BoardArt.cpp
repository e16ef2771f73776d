/*
 * Paints block slabs and rounded rectangles pixel by pixel, and keeps them, with the key picture,
 * as sprites in one shared cache. A block's cells become rectangles and inner bends, from which
 * Coverage tells how much of a pixel the slab fills; PaintBlock shades that and adds the marks of
 * the block's kind. BlockSprite paints a missing look on demand, while PaintAhead paints a batch
 * on workers and then fills the cache itself. SetBoardSize should come before either, since the
 * density it sets decides both the picture and its key. TrimCache bounds what the cache holds.
 */
#include "BoardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "BlockDecorations.h"
#include "GameLook.h"
#include "SpriteCache.h"
#include "core/NumberText.h"
#include "core/Workers.h"
#include "render/SpriteAtlas.h"
#include "storage/Resources.h"

namespace wr {

namespace {

// Every sprite BoardArt has made, by key, the arrow picture, read from the run's content, and the
// density the current board's blocks are painted at.
struct Cache : SpriteCache {
    // Remembers that the search was made, so a missing picture is not looked for again at every
    // block.
    bool arrowLookedFor = false;
    std::optional<Image> arrowArt;
    int density = BoardArt::PixelsPerCell;
};

Cache& TheCache() {
    return Engine::Current().Service<Cache>();
}

template <typename Make>
std::shared_ptr<Sprite> Cached(const std::string& key, Make make) {
    return TheCache().Get(key, make);
}

// The sprite's area in its texture, the measure TrimCache counts in.
std::size_t Pixels(const Sprite& sprite) {
    Rect rect = sprite.TextureRect();
    return static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height);
}

bool Contains(std::span<const Cell> shape, Cell cell) {
    return std::find(shape.begin(), shape.end(), cell) != shape.end();
}

Color Shade(Color c, Color towards) {
    return Color::Lerp(c, towards, 0.35f);
}

// Art painted at another density is another sprite: a small board must not show a big board's pixels.
std::string DensityKey(std::string key, int density) {
    // At the full density the key stays bare; a density of 40 would add "|40".
    return density == BoardArt::PixelsPerCell ? key : key + "|" + std::to_string(density);
}

std::shared_ptr<Sprite> AddBlockPicture(const Image& picture, int density) {
    auto ppc = static_cast<float>(density);
    // A block two cells wide and one high at 40 pixels per cell is 80 by 40, which gives the pivot
    // (0.25, 0.5). Placing the sprite thus means placing its cell (0, 0), whatever the block's
    // shape.
    Vector2 pivot(0.5f * ppc / static_cast<float>(picture.width),
                  0.5f * ppc / static_cast<float>(picture.height));  // the centre of cell (0, 0)
    return SpriteAtlas::Current().Add(picture, pivot, ppc, {}, "Block");
}

}  // namespace

// Ice and Fixed blocks have a colour of their own, and their colorIndex is ignored.
Color BoardArt::BlockColor(const BlockDef& def) {
    if (def.kind == BlockKind::Ice)
        return GameLook::IceColor;
    if (def.kind == BlockKind::Fixed)
        return GameLook::FixedColor;
    return GameLook::PaletteColor(def.colorIndex);
}

std::shared_ptr<Sprite> BoardArt::BlockSprite(std::span<const Cell> shape, BlockKind kind, Color color,
                                              bool linked) {
    Cache& cache = TheCache();
    // Refers to the map's own entry, created empty if absent, so the assignment below fills the
    // cache. It must not be used after TrimCache, which may erase entries.
    std::shared_ptr<Sprite>& sprite =
        cache.sprites[DensityKey(BlockKey(shape, kind, color, linked), cache.density)];
    if (sprite)
        return sprite;
    sprite =
        AddBlockPicture(PaintBlock(shape, kind, color, linked, ArrowArt(), cache.density), cache.density);
    std::shared_ptr<Sprite> painted = sprite;  // trimming may erase the entry, never a held sprite
    // Level after level of large blocks must not pile up for the whole run.
    TrimCache(CachePixelBudget);
    return painted;
}

void BoardArt::PaintAhead(std::span<const BlockLook> looks) {
    // Trims before painting, not after: the new sprites have no holder but the cache yet and could
    // be the ones dropped.
    TrimCache(CachePixelBudget);
    Cache& cache = TheCache();
    // The arrow picture and the density are fetched before the workers start, so that none of them
    // touches the shared cache.
    const Image* arrowArt = ArrowArt();
    const int density = cache.density;
    std::vector<std::string> keys;
    std::vector<const BlockLook*> missing;
    for (const BlockLook& look : looks) {
        std::string key = DensityKey(BlockKey(look.shape, look.kind, look.color, look.linked), density);
        // Looks the key up without creating an entry. An entry with no sprite counts as missing,
        // and a look that occurs twice in the batch is painted once.
        auto cached = cache.sprites.find(key);
        if ((cached != cache.sprites.end() && cached->second) ||
            std::find(keys.begin(), keys.end(), key) != keys.end())
            continue;
        keys.push_back(std::move(key));
        missing.push_back(&look);
    }
    // One slot per missing look, sized in advance: each worker writes only its own, so no lock is
    // needed.
    std::vector<Image> pictures(missing.size());
    Workers::ParallelFor(missing.size(), [&](std::size_t i) {
        const BlockLook& look = *missing[i];
        pictures[i] = PaintBlock(look.shape, look.kind, look.color, look.linked, arrowArt, density);
    });
    // Into the atlas in the looks' order, whichever worker finished first.
    for (std::size_t i = 0; i < keys.size(); ++i)
        cache.sprites[keys[i]] = AddBlockPicture(pictures[i], density);
}

// Affects only sprites asked for afterwards; those already painted stay under the keys of their
// own density.
void BoardArt::SetBoardSize(int columns, int rows) {
    TheCache().density = DensityFor(columns, rows);
}

int BoardArt::DensityFor(int columns, int rows) {
    // The longer side decides, and the 1 keeps an empty board from dividing by zero.
    int cells = std::max({columns, rows, 1});
    // Divides rounding up: if LargestBoardPixels were 1000, 12 cells would give 1011 / 12 = 84.
    // The clamp then holds small boards to PixelsPerCell and huge ones to MinPixelsPerCell.
    return std::clamp((LargestBoardPixels + cells - 1) / cells, MinPixelsPerCell, PixelsPerCell);
}

// Erases in the map's order, not by age, until the total fits. With 1500 pixels held, 900 to keep
// and unheld sprites of 400 each, two go and 700 remain. Sprites in use count towards the total
// but stay, so the cache can end above the limit.
void BoardArt::TrimCache(std::size_t keepPixels) {
    auto& cache = TheCache().sprites;
    std::size_t held = 0;
    for (const auto& [key, sprite] : cache)
        held += sprite ? Pixels(*sprite) : 0;
    for (auto entry = cache.begin(); entry != cache.end() && held > keepPixels;) {
        if (entry->second.use_count() > 1) {  // someone draws it: dropping it would save nothing
            ++entry;
            continue;
        }
        held -= entry->second ? Pixels(*entry->second) : 0;
        entry = cache.erase(entry);
    }
    // Comes after the erasing, as a page can only fall out of use once its sprites are gone.
    SpriteAtlas::Current().DropUnusedPages();
}

std::shared_ptr<Sprite> BoardArt::RoundedRect(float corner) {
    std::string key = "rr" + NumberText::Shortest(corner);
    return Cached(key, [&] {
        // Every corner size shares one picture, so frame, panel and tiles draw together.
        auto picture = Cached("rr", [] {
            return SpriteAtlas::Current().Add(PaintRoundedRect(), {0.5f, 0.5f}, 16, {18, 18, 18, 18},
                                              "RoundedRect");
        });
        // A zero corner would make the slices infinitely dense.
        float pixelsPerUnit = 16 / std::max(corner, 0.001f);
        return Sprite::Create(picture->GetTexture(), picture->TextureRect(), {0.5f, 0.5f}, pixelsPerUnit,
                              {18, 18, 18, 18}, "RoundedRect");
    });
}

std::shared_ptr<Sprite> BoardArt::KeySprite() {
    return Cached("key", [] {
        return SpriteAtlas::Current().Add(BlockDecorations::PaintKey(), {0.5f, 0.5f},
                                          BlockDecorations::KeySize, {}, "Key");
    });
}

const Image* BoardArt::ArrowArt() {
    Cache& cache = TheCache();
    if (!cache.arrowLookedFor) {
        // Set before loading, so that a failed search counts as made too.
        cache.arrowLookedFor = true;
        constexpr std::string_view Path = "GameAssets/arrow_double";
        // A missing picture only leaves the arrows out, without a word.
        if (Resources::ResolvePath(Path, {".png", ".jpg", ".jpeg"}))
            cache.arrowArt = Resources::LoadImage(Path);
    }
    // Points into the cache, which keeps ownership; null means that blocks are painted without
    // arrows.
    return cache.arrowArt ? &*cache.arrowArt : nullptr;
}

// Names everything that changes the picture except the density, for example
// "Horizontal|False|FF8000FF|(0, 0);(1, 0)". The cells are written in the order given, so the same
// shape listed in another order gets a key and a picture of its own.
std::string BoardArt::BlockKey(std::span<const Cell> shape, BlockKind kind, Color color, bool linked) {
    Color32 c = Color32::From(color);
    // Eight hex digits and the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    std::string key = std::string(ToName(kind)) + "|" + (linked ? "True" : "False") + "|" + hex + "|";
    for (std::size_t i = 0; i < shape.size(); ++i)
        key += (i ? ";(" : "(") + std::to_string(shape[i].x) + ", " + std::to_string(shape[i].y) + ")";
    return key;
}

Image BoardArt::PaintBlock(std::span<const Cell> shape, BlockKind kind, Color color, bool linked,
                           const Image* arrowArt, int pixelsPerCell) {
    // The picture starts at cell (0, 0) and grows to the largest x and y, so cells must be
    // relative to the block's lower left corner, with no negative coordinates. An empty shape
    // gives one transparent cell.
    int widthCells = 1;
    int heightCells = 1;
    for (Cell c : shape) {
        widthCells = std::max(widthCells, c.x + 1);
        heightCells = std::max(heightCells, c.y + 1);
    }
    const auto ppc = static_cast<float>(pixelsPerCell);
    Image pixels(widthCells * pixelsPerCell, heightCells * pixelsPerCell);
    std::vector<Rect> rects = OutlineRects(shape);
    std::vector<Bend> bends = Bends(shape);
    Color light = Shade(color, Color::White());
    Color dark = Shade(color, Color::Black());
    for (int i = 0; i < pixels.height; ++i) {
        for (int j = 0; j < pixels.width; ++j) {
            Vector2 p = Image::PixelCentre(j, i) / ppc;
            float cov = Coverage(rects, bends, p, ppc);
            if (cov <= 0)
                continue;
            // Probes the slab a Lip below the pixel. Near a lower edge that point is already
            // outside, m falls to 0 and the pixel turns dark, which draws the lip.
            float m = std::min(cov, Coverage(rects, bends, p - Vector2(0, Lip), ppc));
            float h = math::Clamp01(m);  // 0 near lower edges
            // Probes 0.07 cells above in the same way. Just under an upper edge m is 1 and the
            // probe finds nothing, so t is 1 and the pixel turns light; in the middle both probes
            // find slab and the plain colour stays.
            float t = math::Clamp01(
                m * (1 - Coverage(rects, bends, p + Vector2(0, 0.07f), ppc)));  // 1 near upper edges
            Color c2 = Color::Lerp(Color::Lerp(dark, color, h), light, t);
            float alpha = c2.a;
            if (kind == BlockKind::Ice) {
                // Diagonal frost stripes, a broad and a thin band per period, over slightly clear ice.
                float u = 2.2f * (p.x + p.y) - std::floor(2.2f * (p.x + p.y));
                float stripe = (u < 0.12f ? 0.45f : 0) + (u > 0.3f && u < 0.36f ? 0.3f : 0);
                float o = math::Clamp01(m * stripe);
                c2 = Color(math::Lerp(c2.r, 1, o), math::Lerp(c2.g, 1, o), math::Lerp(c2.b, 1, o), c2.a);
                // The lip stays opaque and the body drops to 0.92.
                alpha = math::Lerp(1, 0.92f, h);
            }
            // Coverage scales the alpha, which smooths the slab's edge.
            pixels.At(j, i) = Color32::From(c2.WithAlpha(cov * alpha));
        }
    }
    // The marks work on the finished slab's pixels, so they follow the shading; the link mark
    // comes last and can join any kind.
    switch (kind) {
        case BlockKind::Horizontal:
        case BlockKind::Vertical:
            if (arrowArt)
                BlockDecorations::DrawDoubleArrow(pixels, ppc, rects, kind == BlockKind::Horizontal,
                                                  *arrowArt);
            break;
        case BlockKind::Fixed:
            BlockDecorations::DrawRivets(pixels, ppc, shape);
            break;
        case BlockKind::Chained:
            BlockDecorations::DrawChains(pixels, ppc, shape);
            break;
        case BlockKind::Free:
        case BlockKind::Ice:
            break;
    }
    if (linked)
        BlockDecorations::DrawLinkMark(pixels, ppc, shape);
    return pixels;
}

Image BoardArt::PaintRoundedRect() {
    Image pixels(64, 64);
    for (int i = 0; i < pixels.height; ++i)
        for (int j = 0; j < pixels.width; ++j) {
            // A 32-pixel core grown by 16 fills the 64-pixel square with corners of radius 16. The
            // middle pixel of a side is 15.5 from the core and comes out opaque; the corner pixel
            // is about 21.9 away and comes out clear.
            float a = math::Clamp01(16 - DistanceToRect({16, 16, 32, 32}, Image::PixelCentre(j, i)) + 0.5f);
            pixels.At(j, i) = Color32::From(Color::White().WithAlpha(a));
        }
    return pixels;
}

std::vector<Rect> BoardArt::OutlineRects(std::span<const Cell> shape) {
    // Coverage grows each rectangle by Radius, so the painted edge ends up Margin inside the
    // cell's border.
    constexpr float S = Margin + Radius;
    std::vector<Rect> rects;
    for (Cell c : shape) {
        // Looking only right and up bridges each pair of neighbours once.
        bool right = Contains(shape, c + Cell::Right());
        bool up = Contains(shape, c + Cell::Up());
        float x = static_cast<float>(c.x) + S;
        float y = static_cast<float>(c.y) + S;
        rects.push_back({x, y, 1 - 2 * S, 1 - 2 * S});
        if (right)
            rects.push_back({x, y, 2 - 2 * S, 1 - 2 * S});
        if (up)
            rects.push_back({x, y, 1 - 2 * S, 2 - 2 * S});
        // Fills the middle of a two by two square. The point its four cells share lies Margin +
        // Radius from the bridging rectangles, beyond their reach, and would otherwise stay a
        // hole.
        if (right && up && Contains(shape, c + Cell{1, 1}))
            rects.push_back({x, y, 2 - 2 * S, 2 - 2 * S});
    }
    return rects;
}

std::vector<BoardArt::Bend> BoardArt::Bends(std::span<const Cell> shape) {
    std::vector<Cell> points;
    for (Cell c : shape)
        for (Cell corner : {Cell{0, 0}, Cell{1, 0}, Cell{0, 1}, Cell{1, 1}})
            points.push_back(c + corner);
    auto order = [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    // Neighbouring cells share corner points, and unique removes only adjacent equals, so the
    // points are sorted first.
    std::sort(points.begin(), points.end(), order);
    points.erase(std::unique(points.begin(), points.end()), points.end());

    std::vector<Bend> bends;
    for (Cell v : points) {
        int present = 0;
        Cell missing;
        for (Cell d : {Cell{1, 1}, Cell{-1, 1}, Cell{1, -1}, Cell{-1, -1}}) {
            // The cell that touches point v in direction d: up and right of v is the cell named v
            // itself, down and left of it is v - (1, 1).
            Cell cell{d.x < 0 ? v.x - 1 : v.x, d.y < 0 ? v.y - 1 : v.y};
            if (Contains(shape, cell))
                ++present;
            else
                missing = d;
        }
        // Three cells round a point make an inner corner, and only then does missing name the
        // single open side.
        if (present != 3)
            continue;
        Vector2 open(static_cast<float>(missing.x), static_cast<float>(missing.y));
        // Moves the corner into the block to where the slab's edges meet. For cells (0, 0), (1, 0)
        // and (0, 1), v is (1, 1), the open side (1, 1), and the corner (1 - Margin, 1 - Margin).
        bends.push_back({Vector2(static_cast<float>(v.x), static_cast<float>(v.y)) - open * Margin, open});
    }
    return bends;
}

// Zero inside the rectangle. From a unit square at the origin, the point (4, 5) is 3 and 4 away
// along the axes, so 5 in all.
float BoardArt::DistanceToRect(const Rect& r, Vector2 p) {
    float dx = std::max({r.x - p.x, 0.0f, p.x - r.Max().x});
    float dy = std::max({r.y - p.y, 0.0f, p.y - r.Max().y});
    return std::sqrt(dx * dx + dy * dy);
}

float BoardArt::Coverage(std::span<const Rect> rects, std::span<const Bend> bends, Vector2 p,
                         float pixelsPerCell) {
    float d = std::numeric_limits<float>::max();
    for (const Rect& r : rects)
        d = std::min(d, DistanceToRect(r, p));
    // Distances are in cells, so pixelsPerCell turns them into pixels. The opacity falls from 1 to
    // 0 across one pixel centred on the edge, where it is 0.5.
    float cov = math::Clamp01((Radius - d) * pixelsPerCell + 0.5f);
    for (const Bend& bend : bends) {
        // Fills the part of the Fillet square beyond the concave corner that lies outside the circle
        // touching both edges: the inner corner comes out rounded.
        Vector2 l(bend.open.x * (p.x - bend.corner.x), bend.open.y * (p.y - bend.corner.y));
        if (l.x < 0 || l.y < 0 || l.x > Fillet || l.y > Fillet)
            continue;
        // At the corner itself the point lies about 0.41 Fillet outside the circle and is filled;
        // at the circle's centre it is a full Fillet inside and adds nothing.
        float f = math::Clamp01(((l - Vector2(Fillet, Fillet)).Length() - Fillet) * pixelsPerCell + 0.5f);
        // The larger value is taken, not the sum, so a fillet never thins the slab it overlaps.
        cov = std::max(cov, f);
    }
    return cov;
}

}  // namespace wr
