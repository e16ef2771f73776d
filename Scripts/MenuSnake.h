#pragma once
// MenuSnake: a snake of the game's own skin idling on the main menu, below its buttons. It lies still
// along a gentle curve while its skin blinks, glances about and flicks its tongue.
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/WeakRef.h"

namespace wr {

class SnakeSkin;

class MenuSnake : public Component {
public:
    std::vector<Vector3> points;  // world points, tail first
    float thickness = 0.5f;       // world units

    /// The menu's snake under the settings button, head to the right.
    static MenuSnake& Build();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    WeakRef<SnakeSkin> skin;
};

}  // namespace wr
