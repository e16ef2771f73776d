#pragma once
// PointerRouter: hands the one pointer (mouse or touch) to what it presses, once per frame at the
// start of the frame.
//
// A press goes to the UI first: the topmost element under the pointer that catches input takes it
// (then nothing beneath it, in the UI or the world, hears of it). Otherwise the world targets, when
// installed (WorldPicker: the collider under the pointer), may take it; without a camera nothing does. Every
// active component of the object that took the press hears OnPointerDown, then OnPointerHeld each following
// frame while the pointer stays down, then OnPointerUp on release, wherever the pointer is by then; once
// all of them have heard the release, the object's Button finishes its click. Each moment carries the
// PointerEvent of that frame: the screen point and the world point through the routing camera (the main
// camera). A press inside a ScrollRect that moves DragThreshold becomes the scroll's: the object pressed
// hears OnPointerUp with the phase Cancel (no click), the scroll the press and what follows.
#include "core/Engine.h"

namespace wr {

class ScrollRect;

class PointerRouter : public IService {
public:
    PointerRouter();
    ~PointerRouter() override;
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    /// What a press at the screen point would reach in the UI: from the topmost element there that
    /// catches input, the nearest object upwards with a Button or PointerHandler, else that element.
    /// Null when no element catches the point.
    SceneObject* UiTargetAt(Vector2 screenPoint);
    /// What a press at a world point reaches when no UI element takes it; null means nothing.
    using WorldTargets = SceneObject* (*)(Vector3 worldPoint);
    void SetWorldTargets(WorldTargets targets) { worldTargets = targets; }
    /// The screen point in the world through the routing camera, z 0; the screen point without a camera.
    static Vector3 WorldPoint(Vector2 screenPoint);
    /// The object that took the press in progress, or null.
    SceneObject* PressedObject() const { return pressed.Get(); }

private:
    void Route();
    void HandOverToScroll(PointerEvent event);

    WorldTargets worldTargets = nullptr;
    WeakRef<SceneObject> pressed;
    WeakRef<ScrollRect> scroll;  // the one the press in progress may become a drag of
    Vector2 pressStart;
    int hook = 0;
};

}  // namespace wr
