#pragma once
// MainMenuScene: the scene the game opens with (build index 0): a camera, and a canvas with the title,
// the tagline, the play and settings buttons and the settings page, driven by a MainMenuUI.
namespace wr {

class MainMenuUI;

class MainMenuScene {
public:
    static constexpr int BuildIndex = 0;

    static MainMenuUI& Build();
};

}  // namespace wr
