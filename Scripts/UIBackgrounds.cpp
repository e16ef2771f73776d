#include "UIBackgrounds.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Workers.h"
#include "render/SpriteAtlas.h"

namespace wr {

namespace {

constexpr Color Top = Color::FromBytes(78, 116, 178);
constexpr Color Bottom = Color::FromBytes(34, 50, 96);
constexpr Color Glow = Color::FromBytes(120, 170, 230);
constexpr float DotSpacing = 48;  // pixels, along both diagonals
constexpr float DotRadius = 7;
constexpr float PixelsPerUnit = 100;

// Soft light discs at fixed spots: x and y as shares of the picture, radius as a share of its width.
struct Disc {
    float x, y, radius, alpha;
};
constexpr std::array<Disc, 7> Discs = {{{0.12f, 0.86f, 0.22f, 0.06f},
                                        {0.85f, 0.70f, 0.16f, 0.05f},
                                        {0.30f, 0.18f, 0.26f, 0.05f},
                                        {0.92f, 0.10f, 0.12f, 0.06f},
                                        {0.55f, 0.45f, 0.10f, 0.04f},
                                        {0.05f, 0.45f, 0.09f, 0.05f},
                                        {0.70f, 0.95f, 0.08f, 0.06f}}};

struct Picture {
    const char* name;
    int width, height;
};
constexpr std::array<Picture, 2> Pictures = {{{"portrait", 360, 640}, {"landscape", 640, 480}}};
constexpr int BandRows = 64;  // painted ahead in bands of rows, side by side

struct BackgroundsService : IService {
    std::unique_ptr<UIBackgrounds> loaded;
    std::array<std::vector<PendingImage>, 2> bands;  // of each picture, bottom first
};

// The pictures never change, so they are painted once per process; each run makes its own textures.
std::optional<Image>& Kept(std::size_t picture) {
    static std::array<std::optional<Image>, 2> kept;
    return kept[picture];
}

// The picture, from the bands painted ahead when there are any.
Image Assemble(const Picture& picture, std::vector<PendingImage>& bands) {
    if (bands.empty())
        return UIBackgrounds::Paint(picture.width, picture.height);
    Image image(picture.width, picture.height);
    auto into = image.pixels.begin();
    for (PendingImage& band : bands) {
        const Image part = band.Take();
        into = std::copy(part.pixels.begin(), part.pixels.end(), into);
    }
    bands.clear();
    return image;
}

}  // namespace

void UIBackgrounds::PaintAhead() {
    auto& service = Engine::Current().Service<BackgroundsService>();
    for (std::size_t i = 0; i < Pictures.size(); ++i) {
        if (service.loaded || Kept(i) || !service.bands[i].empty())
            continue;
        const Picture picture = Pictures[i];
        for (int first = 0; first < picture.height; first += BandRows)
            service.bands[i].push_back(Workers::Current().Paint([picture, first] {
                return PaintRows(picture.width, picture.height, first,
                                 std::min(BandRows, picture.height - first));
            }));
    }
}

const UIBackgrounds& UIBackgrounds::Load() {
    auto& service = Engine::Current().Service<BackgroundsService>();
    if (!service.loaded) {
        service.loaded = std::make_unique<UIBackgrounds>();
        std::array<std::shared_ptr<Sprite>, 2> sprites;
        for (std::size_t i = 0; i < Pictures.size(); ++i) {
            if (!Kept(i))
                Kept(i) = Assemble(Pictures[i], service.bands[i]);
            sprites[i] =
                SpriteAtlas::Current().Add(*Kept(i), {0.5f, 0.5f}, PixelsPerUnit, {}, Pictures[i].name);
        }
        service.loaded->portrait = sprites[0];
        service.loaded->landscape = sprites[1];
    }
    return *service.loaded;
}

std::shared_ptr<Sprite> UIBackgrounds::For(float aspect) const {
    if (aspect > 1 && landscape)
        return landscape;
    return portrait ? portrait : landscape;
}

Image UIBackgrounds::Paint(int width, int height) {
    return PaintRows(width, height, 0, height);
}

Image UIBackgrounds::PaintRows(int width, int height, int firstRow, int rows) {
    Image image(width, rows);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const Vector2 glowAt{0.5f * w, 0.7f * h};
    const float glowReach = 0.75f * std::max(w, h);
    // Rows side by side on the engine's workers: each writes only its own pixels.
    Workers::ParallelFor(static_cast<std::size_t>(std::max(rows, 0)), [&](std::size_t row) {
        const int y = firstRow + static_cast<int>(row);
        for (int x = 0; x < width; ++x) {
            const Vector2 p = Image::PixelCentre(x, y);
            Color c = Color::Lerp(Bottom, Top, p.y / h);
            const float glow = math::Clamp01(1 - Vector2::Distance(p, glowAt) / glowReach);
            c = Color::Lerp(c, Glow, 0.35f * glow * glow);
            // Discs and dots change nothing beyond their soft edges: far pixels skip the square roots.
            for (const Disc& disc : Discs) {
                const Vector2 centre{disc.x * w, disc.y * h};
                const float reach = disc.radius * w + 3;
                if ((p - centre).LengthSquared() >= reach * reach)
                    continue;
                const float d = Vector2::Distance(p, centre) - disc.radius * w;
                c = Color::Lerp(c, Color::White(), disc.alpha * math::Clamp01(0.5f - d / 6));
            }
            // Dots on a diagonal lattice: one at every cell centre of a grid turned by 45 degrees.
            const float u = (p.x + p.y) / DotSpacing, v = (p.x - p.y) / DotSpacing;
            const Vector2 offset{(u - std::round(u)) * DotSpacing, (v - std::round(v)) * DotSpacing};
            if (offset.LengthSquared() < 2 * (DotRadius + 0.5f) * (DotRadius + 0.5f)) {
                const float dot = math::Clamp01(DotRadius - offset.Length() / std::sqrt(2.0f) + 0.5f);
                c = Color::Lerp(c, Color::White(), 0.06f * dot);
            }
            // Darker towards the corners keeps the eye on the board.
            const Vector2 fromCentre{(p.x / w - 0.5f) * 2, (p.y / h - 0.5f) * 2};
            c = c * (1 - 0.22f * math::Clamp01(fromCentre.LengthSquared() / 2));
            image.At(x, y - firstRow) = Color32::From(c.WithAlpha(1));
        }
    });
    return image;
}

}  // namespace wr
