// Draws the game's two picture assets: the double arrow of sliding blocks and the lock of chained blocks.
// Usage: GenerateArt [content folder]   (default: content)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "BlockDecorations.h"
#include "BoardArt.h"
#include "core/Image.h"
#include "storage/ImageCodec.h"

namespace wr {
namespace {

// A white horizontal double-headed arrow read through its alpha. Each head is 0.75 x the picture's
// height long, which is what the block painter assumes when it stretches only the shaft.
Image PaintArrow() {
    constexpr int Width = 256;
    constexpr int Height = 64;
    constexpr float Cap = 0.75f * Height;
    constexpr float HeadHalf = Height / 2.0f - 2;  // a little clear border keeps bilinear edges soft
    constexpr float ShaftHalf = 0.18f * Height;
    Image arrow(Width, Height);
    for (int i = 0; i < Height; ++i) {
        for (int j = 0; j < Width; ++j) {
            const Vector2 p = Image::PixelCentre(j, i);
            float x = p.x;
            float across = std::abs(p.y - Height / 2.0f);
            float fromTip = std::min(x, Width - x);
            float head = fromTip <= Cap ? math::Clamp01(fromTip / Cap * HeadHalf - across + 0.5f) : 0;
            float shaft = fromTip >= Cap - 1 ? math::Clamp01(ShaftHalf - across + 0.5f) : 0;
            arrow.At(j, i) = Color32::From(Color::White().WithAlpha(std::max(head, shaft)));
        }
    }
    return arrow;
}

// A padlock, light where the renderer's tint should show, with a dark outline and keyhole. The body is
// tall and wide enough to hold a counted chain's numeral, which the block draws over its middle, so the
// numeral never reaches the shackle.
Image PaintLock() {
    constexpr int Size = 128;
    constexpr Vector2 ShackleCentre(64, 84);
    constexpr float ShackleRadius = 22;
    constexpr float ShackleHalf = 7;
    constexpr Rect Body{24, 4, 80, 84};
    constexpr float BodyCorner = 16;
    const Color outline = BlockDecorations::KeyOutline;
    Image lock(Size, Size);
    for (int i = 0; i < Size; ++i) {
        for (int j = 0; j < Size; ++j) {
            Vector2 p = Image::PixelCentre(j, i);
            Rect bodyCore{Body.x + BodyCorner, Body.y + BodyCorner, Body.width - 2 * BodyCorner,
                          Body.height - 2 * BodyCorner};
            float body = BoardArt::DistanceToRect(bodyCore, p) - BodyCorner;
            float arc = p.y >= ShackleCentre.y
                            ? std::abs(Vector2::Distance(p, ShackleCentre) - ShackleRadius) - ShackleHalf
                            : 1e9f;
            for (float side : {-1.0f, 1.0f}) {
                Rect leg{ShackleCentre.x + side * ShackleRadius, Body.y + Body.height - 4, 0, 0};
                leg.height = ShackleCentre.y - leg.y;
                arc = std::min(arc, BoardArt::DistanceToRect(leg, p) - ShackleHalf);
            }
            float keyhole = std::min(Vector2::Distance(p, {64, 50}) - 8,
                                     BoardArt::DistanceToRect({61, 28, 6, 22}, p) - 1);
            float e = std::min(body, arc);
            float light = body < arc ? 0.86f + 0.14f * static_cast<float>(i) / Size : 0.76f;
            float fill = math::Clamp01(0.5f - e) * math::Clamp01(keyhole + 0.5f);
            Color c = Color::Lerp(outline, Color(light, light, light), fill);
            lock.At(j, i) = Color32::From(c.WithAlpha(math::Clamp01(3.5f - e)));
        }
    }
    return lock;
}

}  // namespace
}  // namespace wr

int main(int argc, char** argv) {
    std::filesystem::path content = argc > 1 ? argv[1] : "content";
    bool ok = wr::WritePng(content / "GameAssets" / "arrow_double.png", wr::PaintArrow()) &&
              wr::WritePng(content / "GameAssets" / "Sprites" / "lock.png", wr::PaintLock());
    if (ok)
        std::printf("Wrote the arrow and lock pictures under %s\n", content.string().c_str());
    return ok ? 0 : 1;
}
