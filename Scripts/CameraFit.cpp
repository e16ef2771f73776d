/*
 * Finds the world rectangle of what the level draws, then sets the camera's size and position so
 * that it fits the free part of the screen. CaptureBounds collects renderers and joins their boxes
 * into levelBounds; Fit turns those bounds and the current screen into a zoom and an offset. As
 * the two are separate, a screen change refits from the stored bounds without walking the scene
 * again.
 */
#include "CameraFit.h"

#include <algorithm>
#include <cmath>

#include "GameLook.h"
#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "render/Camera.h"
#include "render/LineRenderer.h"
#include "render/SpriteRenderer.h"
#include "text/TextLabel.h"

namespace wr {

namespace {

Rect Union(const Rect& a, const Rect& b) {
    Vector2 min{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vector2 max{std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)};
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Text counts with its whole box at rest, so a label that pops in from nothing still gets its room.
std::optional<Rect> RestBox(const TextLabel& label) {
    const SceneObject& object = label.Object();
    // Takes the parent's scale and leaves out the label's own, which may be 0 during a pop-in. A
    // box of 2 by 1 under a parent scaled to 0.5 counts as 1 by 0.5; mirrored parents count by
    // absolute size.
    const Vector3 scale = object.Parent() ? object.Parent()->WorldScale() : Vector3::One();
    const Vector2 size{label.boxSize.x * std::abs(scale.x), label.boxSize.y * std::abs(scale.y)};
    if (size.x <= 0 || size.y <= 0)
        return std::nullopt;
    const Vector3 centre = object.Position();
    return Rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// The world box of what the renderer draws; nothing for effects (particles, trails), the UI and the
// background (the one sprite at the background's order), which never decide the view.
std::optional<Rect> WorldBox(const IRenderer& renderer) {
    const auto* component = dynamic_cast<const Component*>(&renderer);
    if (!component || !component->IsActiveAndEnabled())
        return std::nullopt;
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer))
        return sprite->sortingOrder == GameLook::BackgroundOrder ? std::nullopt : sprite->WorldBounds();
    if (const auto* line = dynamic_cast<const LineRenderer*>(&renderer))
        return line->WorldBounds();
    if (const auto* label = dynamic_cast<const TextLabel*>(&renderer))
        return RestBox(*label);
    return std::nullopt;
}

// An inactive object ends the walk for its whole subtree, so hidden children do not widen the
// view.
void CollectRenderers(const SceneObject& object, std::vector<const IRenderer*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& component : object.Components())
        if (const IRenderer* renderer = component->AsRenderer())
            out.push_back(renderer);
    for (const SceneObject* child : object.Children())
        CollectRenderers(*child, out);
}

}  // namespace

void CameraFit::OnCreate() {
    cam = GetComponent<Camera>();
}

void CameraFit::OnFirstFrame() {
    CaptureBounds();
    Fit();
    StartRoutine(RefitNextFrame());
}

void CameraFit::OnFrame() {
    if (Screen::Snapshot() != lastScreen)
        Fit();
}

void CameraFit::FitNow() {
    if (!cam)
        cam = GetComponent<Camera>();
    CaptureBounds();
    Fit();
}

Routine CameraFit::RefitNextFrame() {
    co_await NextFrame{};
    // Objects that appear during the first frame are missing from the first capture. The old
    // bounds are kept for comparison, so the camera is only set again when the new ones differ.
    const std::optional<Rect> before = levelBounds;
    CaptureBounds();
    auto same = [](const std::optional<Rect>& a, const std::optional<Rect>& b) {
        if (!a || !b)
            return a.has_value() == b.has_value();
        // The squared distance is compared, so 1e-10 allows a difference of about 0.00001 world
        // units.
        auto close = [](Vector2 p, Vector2 q) { return (p - q).LengthSquared() < 1e-10f; };
        return close(a->Center(), b->Center()) &&
               close(Vector2(a->width, a->height), Vector2(b->width, b->height));
    };
    if (!same(before, levelBounds))
        Fit();
}

void CameraFit::Inspect(InspectFields& components) const {
    const Rect* box = levelBounds ? &*levelBounds : nullptr;
    components.AddFields("CameraFit")
        .Add("bounds",
             box ? InspectFields::Value(InspectFields::Floats{box->x, box->y, box->width, box->height})
                 : nullptr)
        .Add("padding", padding)
        .Add("topReserved", topReserved)
        .Add("bottomReserved", bottomReserved);
}

void CameraFit::CaptureBounds() {
    std::vector<const IRenderer*> candidates;
    if (fitTargets.empty()) {
        for (const SceneObject* root : Engine::Current().Roots())
            CollectRenderers(*root, candidates);
    } else {
        for (const WeakRef<IRenderer>& target : fitTargets)
            if (const IRenderer* renderer = target.Get())
                candidates.push_back(renderer);
    }
    // Starts from nothing, so a scene without any box leaves the bounds empty, and Fit then leaves
    // the camera as it is.
    levelBounds.reset();
    for (const IRenderer* renderer : candidates)
        if (std::optional<Rect> box = WorldBox(*renderer))
            levelBounds = levelBounds ? Union(*levelBounds, *box) : *box;
}

void CameraFit::Fit() {
    // Stored before the early return, so OnFrame does not call Fit again every frame while the
    // camera, the bounds or the screen size is missing.
    lastScreen = Screen::Snapshot();
    Camera* camera = cam.Get();
    if (!camera || !levelBounds || !lastScreen.HasSize())
        return;
    const auto width = static_cast<float>(lastScreen.width);
    const auto height = static_cast<float>(lastScreen.height);
    // Pixels per canvas unit, by the tighter direction: a 540 by 960 screen gives 0.5, so a band
    // of 100 canvas units takes 50 pixels.
    const float s = std::min(width / CanvasReference.x, height / CanvasReference.y);

    // The free pixel rectangle: the safe area less the HUD bands.
    const Rect& safe = lastScreen.safeArea;
    const float left = safe.x;
    const float right = safe.x + safe.width;
    const float top = safe.y + safe.height - s * topReserved;
    const float bottom = safe.y + s * bottomReserved;
    const float freeWidth = std::max(right - left, 1.0f);
    const float freeHeight = std::max(top - bottom, 1.0f);  // no room left zooms far out instead of failing

    const Rect& box = *levelBounds;
    // The larger ratio wins, so both directions fit. A 10 by 10 box with padding 0.4 in 1080 by
    // 1440 free pixels gives 10.8 / 1080 = 0.01 against 0.0075, so 0.01.
    float unitsPerPixel =
        std::max((box.width + 2 * padding) / freeWidth, (box.height + 2 * padding) / freeHeight);
    // The orthographic size is half the view's height: 0.01 units per pixel on 1920 pixels gives
    // 9.6.
    camera->orthographicSize = unitsPerPixel * height / 2;
    if (camera->orthographicSize < minOrthographicSize) {
        camera->orthographicSize = minOrthographicSize;
        // The offset below needs the scale really in use, so it is worked out again from the
        // raised size.
        unitsPerPixel = 2 * minOrthographicSize / height;
    }
    // The centre of the bounds shows at the centre of the free rectangle.
    const Vector2 centre = box.Center();
    // The camera moves against the offset of the free rectangle: if its centre lies 60 pixels
    // above the screen's, at 0.01 units per pixel the camera goes 0.6 down and the board shows
    // higher. The depth is kept.
    const float z = camera->Object().Position().z;
    camera->Object().SetPosition({centre.x - unitsPerPixel * ((left + right) / 2 - width / 2),
                                  centre.y - unitsPerPixel * ((bottom + top) / 2 - height / 2), z});
}

}  // namespace wr
