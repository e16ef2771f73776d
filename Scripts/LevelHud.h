#pragma once
// LevelHud: the level scene's interface. One canvas holding "HudSafeArea" (the level label, the timer and
// the pause button along the top, the booster bar with its hint line along the bottom), the complete and
// fail panels and the pause page, with the UIManager and the PauseMenu that drive them.
namespace wr {

class SceneObject;

class LevelHud {
public:
    /// Builds the canvas and everything on it; returns the canvas object.
    static SceneObject& Build();
};

}  // namespace wr
