#pragma once
// A board with the tutorial's text label and world hand, recording every lesson step the hints show.
#include <string>
#include <string_view>
#include <vector>

#include "TutorialHint.h"
#include "render/SpriteRenderer.h"
#include "support/LevelBoardFixture.h"
#include "text/TextLabel.h"

namespace wr {

struct ShownStep {
    std::string text;
    std::string hand;
    bool operator==(const ShownStep&) const = default;
};

class TutorialFixture : public LevelBoardFixture {
protected:
    /// Builds the level on a board that has the tutorial's text label and hand, recording what it shows.
    LevelBoard& BuildTaught(const LevelData& data) {
        shown.clear();
        SceneObject& object = SceneObject::Create("Board");
        label = &SceneObject::Create("Tutorial Text", &object).AddComponent<TextLabel>();
        hand = &SceneObject::Create("Tutorial Hand", &object).AddComponent<SpriteRenderer>();
        board = &object.AddComponent<LevelBoard>([&](LevelBoard& b) {
            b.levelOverride = data;
            b.tutorialText = label;
            b.tutorialHand = hand;
        });
        TutorialHint::Start(*board);
        return *board;
    }
    void Rebuild(const LevelData& data) {
        board->Object().Destroy();
        engine.Step();
        BuildTaught(data);
    }

    std::vector<ShownStep> shown;
    Subscription watch{TutorialHint::Shown(), [this](std::string_view text, std::string_view h) {
                           shown.push_back({std::string(text), std::string(h)});
                       }};
    TextLabel* label = nullptr;
    SpriteRenderer* hand = nullptr;
};

}  // namespace wr
