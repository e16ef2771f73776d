#include "UiArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "LevelHud.h"
#include "MainMenuScene.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Screen.h"
#include "render/Texture.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"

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
            // Maps the centre of a pixel to the square from -1 to 1. Column 0 lands on 1/N - 1 and
            // the last one on 1 - 1/N, so the samples lie evenly around the middle.
            Vector2 p{(static_cast<float>(c) + 0.5f) / N * 2 - 1, (static_cast<float>(r) + 0.5f) / N * 2 - 1};
            // The distance is negative inside the shape.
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
            // Shared area over joint area: two equal shapes give 1, two that never meet give 0.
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
        // Walks all four borders at once: first and last row through At(i, edge), first and last
        // column through At(edge, i). The width serves for both directions, which requires a
        // square picture.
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
        // Stops here on a wrong width, before the loops read pixels beyond the sprite.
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

TEST(UiArtPictures, StarsAndIconsArePaintedAtTheSizeTheyAreShown) {
    Engine engine;
    for (float side : {96.0f, 210.0f, 250.0f}) {
        Rect painted = UiArt::Star(side)->TextureRect();
        EXPECT_GE(painted.width, side);
        EXPECT_LT(painted.width, side + 32);
        EXPECT_EQ(UiArt::Icon(UiIcon::Clock, side)->TextureRect().width, painted.width);
    }
    EXPECT_EQ(UiArt::Star(250), UiArt::Star(256));  // one picture for every size it serves
    // The same shape at every size: the large star is the small one, finer.
    Image small = UiArt::PaintStar(64), large = UiArt::PaintStar(256);
    double difference = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            int sum = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    sum += large.At(4 * x + i, 4 * y + j).a;
            difference += std::abs(sum / 16 - small.At(x, y).a);
        }
    EXPECT_LT(difference / (64 * 64), 2.0);  // of 255: only the edges' pixels differ, and little
}

// Every picture of the HUD, its panels, the menu and its settings page, as a notched phone (1170 x 2532, the
// canvas 1.083 pixels a unit) shows it: none is drawn more than 1.1 times its painted size.
TEST(UiArtPictures, NoneIsEnlargedOnANotchedPhone) {
    Engine engine;
    Screen::SetSize(1170, 2532);
    LevelHud::Build();
    MainMenuScene::Build();
    engine.RunSeconds(2);  // every item has slid or popped in
    float largest = 0;
    std::string worst;
    std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        auto* image = object.GetComponent<UiImage>();
        auto* rect = object.GetComponent<RectTransform>();
        if (image && rect && image->sprite) {
            Rect painted = image->sprite->TextureRect();
            auto corners = rect->WorldCorners();
            float enlarged = image->type == UiImageType::Sliced
                                 ? Canvas::ScaleFactor()  // the borders are painted a pixel a unit
                                 : std::max((corners[2].x - corners[0].x) / painted.width,
                                            (corners[2].y - corners[0].y) / painted.height);
            if (enlarged > largest) {
                largest = enlarged;
                worst = object.Name();
            }
        }
        for (SceneObject* child : object.Children())
            visit(*child);
    };
    for (SceneObject* root : engine.Roots())
        visit(*root);
    EXPECT_LE(largest, 1.1f) << worst;
}

}  // namespace
}  // namespace wr
