#pragma once
// MainMenuScene: the scene the game opens with (build index 0): a camera, and a canvas with the title,
// the tagline, the play, levels and settings buttons, the settings page and the level map, driven by a
// MainMenuUI.
namespace wr {

class MainMenuUI;

class MainMenuScene {
public:
    static constexpr int BuildIndex = 0;

    static MainMenuUI& Build();
};

}  // namespace wr
