/*
 * Keeps a picture fitted to its camera by polling: after each frame's updates the present screen
 * and view size are compared with those of the last fit, and the picture is chosen, scaled and
 * centred again only when one differs. The camera is looked up among the parents, so the object
 * must hang below one.
 */
#include "SceneBackground.h"

#include <algorithm>
#include <cmath>

#include "GameLook.h"
#include "UIBackgrounds.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"

namespace wr {

SceneBackground& SceneBackground::AddTo(Camera& camera) {
    SceneObject& background = SceneObject::Create("Background", &camera.Object());
    background.AddComponent<SpriteRenderer>().sortingOrder = GameLook::BackgroundOrder;
    return background.AddComponent<SceneBackground>(
        [](SceneBackground& b) { b.art = &UIBackgrounds::Load(); });
}

void SceneBackground::Inspect(InspectFields& components) const {
    const SpriteRenderer* renderer = sr.Get();
    InspectFields::Value picture;
    if (renderer && art && renderer->sprite)
        picture = renderer->sprite == art->landscape ? "landscape" : "portrait";
    components.AddFields("SceneBackground").Add("picture", std::move(picture));
}

void SceneBackground::OnCreate() {
    sr = GetComponent<SpriteRenderer>();
    cam = Object().GetComponentInParent<Camera>();
}

void SceneBackground::OnAfterFrame() {
    const Camera* camera = cam.Get();
    if (!camera || !art)
        return;
    // The tolerance is relative: at size 5 a change of up to 0.000005 counts as none. The starting
    // lastSize of 0 differs from any real size, so the first check fits.
    const bool sameSize = std::abs(camera->orthographicSize - lastSize) <=
                          1e-6f * std::max(std::abs(camera->orthographicSize), std::abs(lastSize));
    if (Screen::Snapshot() != lastScreen || !sameSize)
        Fit();
}

void SceneBackground::Fit() {
    // The caller has already checked cam and art, which are used here without a test.
    const Camera& camera = *cam.Get();
    lastScreen = Screen::Snapshot();
    lastSize = camera.orthographicSize;
    SpriteRenderer* renderer = sr.Get();
    if (!renderer)
        return;
    const float aspect = camera.Aspect();
    renderer->sprite = art->For(aspect);
    const Sprite* sprite = renderer->sprite.get();
    if (!sprite)
        return;
    SceneObject& object = Object();
    object.SetLocalRotation(0);
    const float viewHeight = 2 * camera.orthographicSize;
    const float viewWidth = viewHeight * aspect;
    const Vector2 spriteSize = sprite->Size();
    // The larger ratio covers both sides. A view of 5 by 10 and a picture of 6 by 8 give 0.83 and
    // 1.25; at 1.25 the picture is 7.5 by 10.
    const float g = std::max(viewWidth / spriteSize.x, viewHeight / spriteSize.y);
    // An off-centre pivot still centres the picture.
    const Vector2 centre = sprite->Bounds().Center();
    object.SetLocalPosition({-g * centre.x, -g * centre.y, 0.9f * camera.farClip});
    object.SetLocalScale({g, g, 1});
}

}  // namespace wr
