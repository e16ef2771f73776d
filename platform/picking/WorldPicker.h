#pragma once
// WorldPicker: joins the UI's pointer routing to the physics world. A press that no UI element takes
// goes to the collider under the pointer; of several, the one whose object is nearest the camera.
#include "core/Math.h"

namespace wr {

class SceneObject;

class WorldPicker {
public:
    /// Makes the running engine's pointer router hand the presses the UI leaves to the world.
    static void Install();
    /// The object of the collider at the world point nearest the camera (lowest z), or null.
    static SceneObject* TargetAt(Vector3 worldPoint);
};

}  // namespace wr
