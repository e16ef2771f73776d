#pragma once
// SceneInspection: the scene as the trace's "Scene" event shows it. Every object of the loaded scenes,
// depth first in sibling order, as
//   {"path": "Canvas/BoosterBar/HammerButton", "active": true, "pos": [x, y], "scale": [x, y],
//    "rect": [x, y, w, h], "components": {"Image": {...}, "Button": {...}}}
// with the path of names from the root, activity in the hierarchy, world position, local scale, the screen
// rectangle of UI elements (pixels from the bottom-left) and what each component shows of itself.
#include <string>

namespace wr {

class SceneInspection {
public:
    /// Appends the objects of the running engine as a JSON array. Written directly, not through a JSON
    /// tree: a scene is the trace's largest line, and inspecting it must stay cheap.
    static void AppendObjectsJson(std::string& out);
};

}  // namespace wr
