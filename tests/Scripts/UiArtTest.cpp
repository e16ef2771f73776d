#include "UiArt.h"

#include <gtest/gtest.h>

#include "core/Engine.h"
#include "render/Texture.h"

#include <string>
#include <vector>

namespace wr {
namespace {

constexpr UiIcon AllIcons[] = {UiIcon::Hammer,  UiIcon::Remove,   UiIcon::Freeze,      UiIcon::Pause,
                               UiIcon::Home,    UiIcon::Retry,    UiIcon::Next,        UiIcon::Settings,
                               UiIcon::SoundOn, UiIcon::SoundOff, UiIcon::VibrationOn, UiIcon::VibrationOff,
                               UiIcon::Clock,   UiIcon::Lock,     UiIcon::Levels,      UiIcon::Close};

/// The icon's shape alone, without shadow or colour: which pixels it covers.
std::vector<bool> Mask(UiIcon icon) {
    std::vector<bool> mask;
    constexpr int N = UiArt::IconPixels;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            Vector2 p{(static_cast<float>(c) + 0.5f) / N * 2 - 1, (static_cast<float>(r) + 0.5f) / N * 2 - 1};
            mask.push_back(UiArt::IconDistance(icon, p) < 0);
        }
    return mask;
}

TEST(UiArtIcons, EachReadsByItsShapeAlone) {
    std::vector<std::vector<bool>> masks;
    for (UiIcon icon : AllIcons) {
        masks.push_back(Mask(icon));
        double covered = 0;
        for (bool in : masks.back())
            covered += in;
        covered /= static_cast<double>(masks.back().size());
        EXPECT_GT(covered, 0.08) << static_cast<int>(icon);  // big enough to see on a phone
        EXPECT_LT(covered, 0.6) << static_cast<int>(icon);   // a shape, not a filled square
    }
    // No two icons share most of their shape, so none needs its colour to be told apart.
    for (std::size_t a = 0; a < masks.size(); ++a)
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            double both = 0, either = 0;
            for (std::size_t i = 0; i < masks[a].size(); ++i) {
                both += masks[a][i] && masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            EXPECT_LT(both / either, 0.75) << a << " and " << b;
        }
}

TEST(UiArtIcons, StayInsideTheirSquareWithTheShadow) {
    for (UiIcon icon : AllIcons) {
        Image pixels = UiArt::PaintIcon(icon);
        for (int i = 0; i < pixels.width; ++i)
            for (int edge : {0, pixels.width - 1}) {
                EXPECT_EQ(pixels.At(i, edge).a, 0) << static_cast<int>(icon);
                EXPECT_EQ(pixels.At(edge, i).a, 0) << static_cast<int>(icon);
            }
    }
}

TEST(UiArtPictures, PaintedAheadOnTheWorkersMatchPaintedInPlace) {
    Engine engine;
    UiArt::PaintAhead();
    for (UiIcon icon : AllIcons) {
        auto sprite = UiArt::Icon(icon);
        Rect r = sprite->TextureRect();
        Image expected = UiArt::PaintIcon(icon);
        ASSERT_EQ(static_cast<int>(r.width), expected.width);
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                ASSERT_EQ(
                    sprite->GetTexture()->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y),
                    expected.At(x, y))
                    << static_cast<int>(icon) << " at " << x << ", " << y;
    }
    EXPECT_NE(UiArt::Badge(), nullptr);
}

}  // namespace
}  // namespace wr
