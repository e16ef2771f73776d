#include "MenuSnake.h"

#include <cmath>

#include "GameLook.h"
#include "SnakeSkin.h"
#include "core/SceneObject.h"
#include "render/LineRenderer.h"

namespace wr {

MenuSnake& MenuSnake::Build() {
    // The menu camera shows 10 units from top to bottom; the buttons end above -2.4 on every screen.
    SceneObject& object = SceneObject::Create("MenuSnake");
    object.AddComponent<LineRenderer>([](LineRenderer& line) {
        line.useWorldSpace = true;
        line.sortingOrder = GameLook::SnakeOrder;
    });
    object.AddComponent<SnakeSkin>([](SnakeSkin& look) {
        look.bodyColor = SnakeSkin::PaletteColor(2);
        look.pattern = SnakePattern::Bands;
    });
    return object.AddComponent<MenuSnake>([](MenuSnake& snake) {
        // A gentle wave, in short steps so that its bends stay round.
        constexpr int Steps = 16;
        for (int i = 0; i <= Steps; ++i) {
            const float x = -1.5f + 2.6f * static_cast<float>(i) / Steps;
            snake.points.push_back({x, -3.75f + 0.15f * std::sin(x * 2.4f), 0});
        }
    });
}

void MenuSnake::OnFirstFrame() {
    auto* line = GetComponent<LineRenderer>();
    skin = GetComponent<SnakeSkin>();
    if (!line || !skin || points.size() < 2)
        return;
    line->points = points;
    skin->Setup(*line, thickness);
}

void MenuSnake::OnFrame() {
    if (SnakeSkin* look = skin.Get())
        look->Refresh(points, 0, (points.back() - points[points.size() - 2]).Normalized());
}

}  // namespace wr
