// Draws the game's two picture assets: the double arrow of sliding blocks and the lock of chained blocks;
// with --icon, the app's icon at a size (the browser build's home-screen icons).
// Usage: GenerateArt [content folder]   (default: content)
//        GenerateArt --icon SIZE FILE
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "BlockDecorations.h"
#include "BoardArt.h"
#include "GameLook.h"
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

// Colour over what is there, by coverage.
void Over(Color32& pixel, Color color, float coverage) {
    pixel = Color32::From(Color::Lerp(pixel.ToColor(), color.WithAlpha(1), math::Clamp01(coverage)));
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float t = math::Clamp01(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab));
    return Vector2::Distance(p, a + ab * t);
}

// The game on a square: a green snake curling up to a looking head beside an orange block, on the board's
// dark blue. Full bleed, the picture inside the middle 80 %, so a maskable icon loses nothing to a mask.
Image PaintIcon(int size) {
    const float s = static_cast<float>(size);
    const Color snake = GameLook::SnakeColors[0], block = GameLook::BlockColors[1];
    const Color top = Color::FromBytes(48, 60, 88), bottom = GameLook::BoardColor;
    const Vector2 path[] = {{0.26f * s, 0.24f * s}, {0.26f * s, 0.62f * s}, {0.56f * s, 0.62f * s}};
    const Vector2 head{0.62f * s, 0.62f * s};
    const float body = 0.075f * s, headRadius = 0.11f * s;
    const int cell = static_cast<int>(std::lround(0.34f * s));
    const Cell blockShape[] = {{0, 0}};
    Image blockArt = BoardArt::PaintBlock(blockShape, BlockKind::Free, block, false, nullptr, cell);
    const int blockX = static_cast<int>(0.45f * s), blockY = static_cast<int>(0.13f * s);
    Image icon(size, size);
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            Vector2 p = Image::PixelCentre(j, i);
            Color32& pixel = icon.At(j, i);
            pixel = Color32::From(Color::Lerp(bottom, top, static_cast<float>(i) / s));
            int bx = j - blockX, by = i - blockY;
            if (bx >= 0 && by >= 0 && bx < blockArt.width && by < blockArt.height) {
                Color art = blockArt.At(bx, by).ToColor();
                Over(pixel, art, art.a);
            }
            float d =
                std::min(DistanceToSegment(p, path[0], path[1]), DistanceToSegment(p, path[1], path[2]));
            Over(pixel, snake, body - d + 0.5f);
            Over(pixel, snake, headRadius - Vector2::Distance(p, head) + 0.5f);
            for (float side : {-1.0f, 1.0f}) {
                Vector2 eye = head + Vector2(0.045f * s, side * 0.05f * s);
                float fromEye = Vector2::Distance(p, eye);
                Over(pixel, Color::White(), 0.038f * s - fromEye + 0.5f);
                Over(pixel, Color::FromBytes(20, 24, 36),
                     0.018f * s - Vector2::Distance(p, eye + Vector2(0.012f * s, 0)) + 0.5f);
            }
        }
    return icon;
}

}  // namespace
}  // namespace wr

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--icon") {
        std::string_view text = argv[2];
        int size = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 4096) {
            std::fprintf(stderr, "generateart: --icon wants a size from 16 to 4096, not '%s'\n", argv[2]);
            return 2;
        }
        return wr::WritePng(argv[3], wr::PaintIcon(size)) ? 0 : 1;
    }
    std::filesystem::path content = argc > 1 ? argv[1] : "content";
    bool ok = wr::WritePng(content / "GameAssets" / "arrow_double.png", wr::PaintArrow()) &&
              wr::WritePng(content / "GameAssets" / "Sprites" / "lock.png", wr::PaintLock());
    if (ok)
        std::printf("Wrote the arrow and lock pictures under %s\n", content.string().c_str());
    return ok ? 0 : 1;
}
