#pragma once
// LevelScene: the scene every level is played in. It makes the camera and the board with the scene
// objects the board uses, and the board builds its level at once; the scene's other parts (the level
// controller first of all) are made afterwards by the builders handed in, so they find the board built.
#include <functional>
#include <optional>
#include <vector>

#include "LevelData.h"

namespace wr {

class SceneObject;

class LevelScene {
public:
    static constexpr int BuildIndex = 1;
    using Builder = std::function<void()>;

    /// Builds the scene: camera, board (with its level, or levelOverride when given), then every extra
    /// builder in order.
    static void Build(const std::vector<Builder>& extras = {},
                      const std::optional<LevelData>& levelOverride = {});
    /// The tutorial's hand on the HUD, for the board: under the canvas's "HudSafeArea" when it has one.
    static void AddTutorialHandUI(SceneObject& canvas);
};

}  // namespace wr
