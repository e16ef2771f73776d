/*
 * Finds the main camera and converts between screen pixels and world units. Both conversions go
 * through WorldView, which is worked out afresh from the object's position, orthographicSize and
 * the screen's aspect, so a change to one of these shows in the next call.
 */
#include "render/Camera.h"

#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/Screen.h"

namespace wr {

namespace {
// Tries the object's own cameras before its children's; an inactive object rules out its whole
// subtree.
Camera* FirstActiveCamera(const SceneObject& object) {
    if (!object.ActiveInHierarchy())
        return nullptr;
    for (Camera* camera : object.GetComponents<Camera>())
        if (camera->IsActiveAndEnabled())
            return camera;
    for (const SceneObject* child : object.Children())
        if (Camera* camera = FirstActiveCamera(*child))
            return camera;
    return nullptr;
}
}  // namespace

Camera* Camera::Main() {
    if (!Engine::Exists())
        return nullptr;
    for (const SceneObject* root : Engine::Current().Roots())
        if (Camera* camera = FirstActiveCamera(*root))
            return camera;
    return nullptr;
}

float Camera::Aspect() const {
    int width = Screen::Width(), height = Screen::Height();
    return width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

Rect Camera::WorldView() const {
    Vector2 center = Object().Position().XY();
    float halfWidth = orthographicSize * Aspect();
    return {center.x - halfWidth, center.y - orthographicSize, 2 * halfWidth, 2 * orthographicSize};
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const {
    Rect view = WorldView();
    // At least 1, so that a screen without a size does not cause a division by zero.
    float width = static_cast<float>(std::max(Screen::Width(), 1));
    float height = static_cast<float>(std::max(Screen::Height(), 1));
    // With size 5 at the origin and an 800 by 400 screen, the view starts at x -10 and is 20 wide,
    // so pixel 600 maps to -10 + 0.75 * 20 = 5.
    return {view.x + screen.x / width * view.width, view.y + screen.y / height * view.height,
            Object().Position().z + screen.z};
}

Vector3 Camera::WorldToScreen(Vector3 world) const {
    Rect view = WorldView();
    float width = static_cast<float>(std::max(Screen::Width(), 1));
    float height = static_cast<float>(std::max(Screen::Height(), 1));
    return {(world.x - view.x) / view.width * width, (world.y - view.y) / view.height * height,
            world.z - Object().Position().z};
}

void Camera::Inspect(InspectFields& components) const {
    components.AddFields("Camera").Add("size", orthographicSize).Add("pos", Object().Position().XY());
}

}  // namespace wr
