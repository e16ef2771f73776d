/*
 * Turns the pointer's state into down, held, up and cancel events for one object at a time. Route
 * picks that object on the press and keeps a weak reference to it, so later frames reach it
 * wherever the pointer goes. HandOverToScroll may swap it for a scroll in mid-press, and Button
 * asks UiTargetAt again on release.
 */
#include "ui/PointerRouter.h"

#include <algorithm>
#include <vector>

#include "render/Camera.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/PointerHandler.h"
#include "ui/ScrollRect.h"
#include "ui/UiGraphic.h"

namespace wr {
namespace {

/// Active canvases, the one drawn on top first.
std::vector<Canvas*> CanvasesTopFirst() {
    std::vector<Canvas*> canvases = Canvas::InTreeOrder();
    std::reverse(canvases.begin(), canvases.end());  // later in the tree draws over earlier
    // The sort must be stable to keep the reversed order among equals: tree order A(0), B(1), C(0)
    // becomes C, B, A and then B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return canvases;
}

bool HandlesPresses(const SceneObject& object) {
    return object.GetComponent<Button>() || object.GetComponent<PointerHandler>() ||
           object.GetComponent<ScrollRect>();
}

/// The scroll a press on the object can turn into a drag of: the nearest one above it.
ScrollRect* ScrollAbove(SceneObject* object) {
    // The search starts at the parent, so a press on the scroll's own object needs no hand-over.
    for (SceneObject* at = object ? object->Parent() : nullptr; at; at = at->Parent())
        if (auto* scroll = at->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
            return scroll;
    return nullptr;
}

void Send(SceneObject* object, void (Component::*moment)(const PointerEvent&), const PointerEvent& event) {
    if (!object)
        return;
    // Handlers may add or destroy components: walk a snapshot that notices destruction.
    std::vector<WeakRef<Component>> listeners;
    // Components added by a handler miss this event, and one disabled by an earlier handler is
    // skipped.
    for (const auto& component : object->Components())
        listeners.emplace_back(component.get());
    for (const WeakRef<Component>& listener : listeners)
        if (Component* component = listener.Get(); component && component->IsActiveAndEnabled())
            (component->*moment)(event);
}

}  // namespace

PointerRouter::PointerRouter() {
    hook = Engine::Current().AddFrameHook(FramePhase::Input, [this] { Route(); });
}

PointerRouter::~PointerRouter() {
    if (Engine::Exists())
        Engine::Current().RemoveFrameHook(hook);
}

SceneObject* PointerRouter::UiTargetAt(Vector2 screenPoint) {
    for (Canvas* canvas : CanvasesTopFirst()) {
        // Lays the canvas out for the present screen size before its rectangles are tested.
        canvas->Refresh();
        UiGraphic* graphic = canvas->GraphicAt(screenPoint);
        if (!graphic)
            continue;
        for (SceneObject* object = &graphic->Object(); object; object = object->Parent()) {
            if (HandlesPresses(*object))
                return object;
            if (object == &canvas->Object())
                break;
        }
        // A graphic with no handler above it still takes the press, which keeps it from lower
        // canvases and the world.
        return &graphic->Object();
    }
    return nullptr;
}

Vector3 PointerRouter::WorldPoint(Vector2 screenPoint) {
    const Camera* camera = Camera::Main();
    Vector3 world = camera ? camera->ScreenToWorld({screenPoint, 0}) : Vector3(screenPoint);
    world.z = 0;
    return world;
}

void PointerRouter::Route() {
    const PointerState& pointer = Engine::Current().Pointer();
    PointerEvent event{pointer.position, WorldPoint(pointer.position)};
    if (pointer.pressedThisFrame) {
        SceneObject* target = UiTargetAt(pointer.position);
        if (!target && worldTargets && Camera::Main())
            target = worldTargets(event.world);
        pressed = target;
        pressStart = pointer.position;
        scroll = ScrollAbove(target);
        event.phase = PointerPhase::Down;
        Send(target, &Component::OnPointerDown, event);
    } else if (pointer.isDown) {
        // Runs before the held event, so the scroll gets that one in the same frame. The event
        // goes by value, which keeps the cancel phase and the old press point out of it.
        HandOverToScroll(event);
        event.phase = PointerPhase::Held;
        Send(pressed.Get(), &Component::OnPointerHeld, event);
    } else if (pointer.releasedThisFrame) {
        WeakRef<SceneObject> released = pressed;
        // Cleared before sending, so PressedObject is already null for the release handlers. The
        // weak copy shows afterwards whether one of them destroyed the object.
        pressed.Reset();
        event.phase = PointerPhase::Up;
        Send(released.Get(), &Component::OnPointerUp, event);
        if (SceneObject* object = released.Get())
            if (Button* button = object->GetComponent<Button>())
                button->FinishClick();
    }
}

// Once the pointer has moved far enough, a press inside a scroll is the scroll's drag: what was pressed
// hears its press cancelled, and the scroll hears a press from where the finger went down.
void PointerRouter::HandOverToScroll(PointerEvent event) {
    ScrollRect* target = scroll.Get();
    // The threshold is in canvas units: at a scale of 0.5 half as many screen pixels are enough.
    // Once the scroll itself is the pressed object, this test stops a second hand-over.
    if (!target || pressed.Get() == &target->Object() ||
        Vector2::Distance(event.screen, pressStart) < ScrollRect::DragThreshold * Canvas::ScaleFactor())
        return;
    event.phase = PointerPhase::Cancel;
    Send(pressed.Get(), &Component::OnPointerUp, event);
    pressed = &target->Object();
    event.phase = PointerPhase::Down;
    event.screen = pressStart;
    event.world = WorldPoint(pressStart);
    Send(pressed.Get(), &Component::OnPointerDown, event);
}

}  // namespace wr
