#include "UiBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "LevelHud.h"
#include "MainMenuScene.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "render/Texture.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {
namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
float Luminance(Color c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// The colour a picture is drawn in at its middle: its tint times the texture there.
Color Drawn(const UiImage& image) {
    if (!image.sprite)
        return image.color;
    Rect r = image.sprite->TextureRect();
    Color texel = image.sprite->GetTexture()
                      ->GetPixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2))
                      .ToColor();
    return texel * image.color;
}

const UiImage* Behind(const SceneObject& object) {
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        if (const auto* image = o->GetComponent<UiImage>())
            return image;
    return nullptr;
}

// Every label on a light card (the pages of the level and of the menu) reads against it at 4.5:1 or
// better: by its own colour, or by an outline heavy enough to carry it.
TEST(UiBuilderCards, LabelsOnLightCardsReadAgainstThem) {
    Engine engine;
    LevelHud::Build();
    MainMenuScene::Build();
    engine.Step();
    int onCards = 0;
    std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
        const auto* text = object.GetComponent<UiText>();
        const UiImage* card = text ? Behind(object) : nullptr;
        if (card && Luminance(Drawn(*card)) > 0.5f) {
            ++onCards;
            const Color edge = text->outline.width >= 0.3f ? text->outline.color : text->color;
            EXPECT_GE(Contrast(edge, Drawn(*card)), 4.5f) << object.Name() << " \"" << text->text << "\"";
        }
        for (SceneObject* child : object.Children())
            visit(*child);
    };
    for (SceneObject* root : engine.Roots())
        visit(*root);
    // Four titles, the three settings captions, the daily par line and the DAILY button's two lines.
    EXPECT_EQ(onCards, 10);
}

}  // namespace
}  // namespace wr
