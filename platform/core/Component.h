#pragma once
// Component: behaviour attached to a scene object, reacting at fixed moments of the object's life.
//
// The moments, in the order the engine guarantees:
//  - OnCreate: once, as soon as the component is on an object that is active in the hierarchy (at once
//    in AddComponent, or when the object is first activated). Runs even when the component is disabled.
//  - OnActivate / OnDeactivate: whenever the component becomes active-and-enabled or stops being so
//    (SetEnabled, SetActive on the object or an ancestor, and destruction, which deactivates first).
//    OnActivate always follows OnCreate.
//  - OnFirstFrame: once, at the start of the first frame in which the component is active-and-enabled,
//    before its first OnFrame. A component added during a frame starts with the next one.
//  - OnFrame: every frame, components in the order they were added.
//  - (routines resume here, then tweens advance)
//  - OnAfterFrame: every frame, after every OnFrame.
//    A component that does not override OnFrame or OnAfterFrame is no longer called for it after the
//    first time, so a board of thousands of sprites costs the frame loops nothing.
//  - OnDestroy: at the end of the frame in which Destroy was requested, after OnDeactivate.
// Pointer moments (a collider of the object, or the object's UI element, was pressed): OnPointerDown,
// OnPointerHeld every frame while that pointer stays down, OnPointerUp. Each hears the pointer as the
// router saw it that frame; components never look the pointer or a camera up for input.
#include <cstddef>

#include "core/PointerEvent.h"
#include "core/Routine.h"
#include "core/WeakRef.h"

namespace wr {

class SceneObject;
class Engine;
class InspectFields;
class IRenderer;  // render/DrawList.h

class Component : public EngineObject {
public:
    SceneObject& Object() const { return *owner; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    /// Requests destruction at the end of the frame; weak references read empty at once.
    void Destroy();

    /// Runs the routine up to its first wait; the engine resumes it from then on.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    /// Adds what a reviewer of the scene needs to see of the component, as fields nested under its type
    /// name: components.AddFields("Sprite").Add("order", sortingOrder). Nothing by default.
    virtual void Inspect(InspectFields& /*components*/) const {}
    /// The component's drawing side, which the render module collects each frame; none by default.
    /// A virtual call, as the frame's collection asks every component and a cross-cast costs far more.
    virtual const IRenderer* AsRenderer() const { return nullptr; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerHeld(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() { framesEmpty = true; }
    virtual void OnAfterFrame() { afterFramesEmpty = true; }
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool live = false;  // OnActivate ran and OnDeactivate has not yet
    bool started = false;
    bool destroyFinished = false;
    int routineCount = 0;      // its routines that the engine runs and has not yet retired
    bool framesEmpty = false;  // set by the moments of the base class: the engine stops calling them
    bool afterFramesEmpty = false;
    // Slots in the engine's lists of components awaiting their first frame, OnFrame and OnAfterFrame.
    std::size_t firstFrameSlot = 0, frameSlot = 0, afterFrameSlot = 0;
};

}  // namespace wr
