#pragma once
// CameraFit: sizes and places the orthographic camera on its object so that everything drawn for the
// level fits inside the device's safe area with a margin, while a band at the top and one at the bottom
// of the screen stay free for the HUD. It fits on its first frame, once more a frame later (to catch
// what appeared meanwhile), and again whenever the screen size or the safe area changes.
#include <optional>
#include <vector>

#include "GameLook.h"
#include "core/Component.h"
#include "core/Math.h"
#include "core/Screen.h"
#include "core/WeakRef.h"
#include "render/DrawList.h"

namespace wr {

class Camera;

class CameraFit : public Component {
public:
    static constexpr Vector2 CanvasReference{1080, 1920};

    /// What must fit; empty: every sprite, line and world text of the scene.
    std::vector<WeakRef<IRenderer>> fitTargets;
    float padding = 0.4f;                         // world units kept around the bounds on every side
    float topReserved = GameLook::TopBand;        // canvas units kept free at the top
    float bottomReserved = GameLook::BottomBand;  // canvas units kept free at the bottom
    float minOrthographicSize = 3;                // small boards are not blown up

    /// Captures the bounds again and fits at once.
    void FitNow();
    /// The fitted bounds, when anything was found.
    std::optional<Rect> Bounds() const { return levelBounds; }
    void Inspect(InspectFields& components) const override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void CaptureBounds();
    void Fit();
    Routine RefitNextFrame();

    WeakRef<Camera> cam;
    std::optional<Rect> levelBounds;
    ScreenSnapshot lastScreen;  // starts empty, so the first check always fits
};

}  // namespace wr
