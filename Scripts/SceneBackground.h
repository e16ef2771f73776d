#pragma once
// SceneBackground: the background picture on a child of the camera, scaled every time the screen or
// the camera's view changes so that it covers the whole view (never letterboxed), and placed just in
// front of the far plane, behind everything else.
#include "core/Component.h"
#include "core/Screen.h"
#include "core/WeakRef.h"

namespace wr {

class Camera;
class SpriteRenderer;
class UIBackgrounds;

class SceneBackground : public Component {
public:
    const UIBackgrounds* art = nullptr;  // the run's backgrounds; nothing is drawn without them

    /// Gives the camera the game's background, on a child object named "Background".
    static SceneBackground& AddTo(Camera& camera);
    void Inspect(InspectFields& components) const override;

protected:
    void OnCreate() override;
    /// After every update, so it follows a camera that was refitted in the same frame.
    void OnAfterFrame() override;

private:
    void Fit();

    WeakRef<SpriteRenderer> sr;
    WeakRef<Camera> cam;
    ScreenSnapshot lastScreen;
    float lastSize = 0;
};

}  // namespace wr
