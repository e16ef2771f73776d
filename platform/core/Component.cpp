/*
 * Turns changes of the enabled flag into lifecycle callbacks, and forwards destruction and
 * routines to the current engine.
 */
#include "core/Component.h"

#include "core/Engine.h"
#include "core/SceneObject.h"

namespace wr {

void Component::SetEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    if (!owner || IsDestroyed() || owner->IsDestroyed())
        return;  // not attached yet: AddComponent decides
    if (value) {
        if (!owner->ActiveInHierarchy() || live)
            return;
        if (!created) {
            created = true;
            OnCreate();
        }
        // Everything is tested again because OnCreate may have disabled the component, deactivated
        // its object or already made it live.
        if (enabled && owner->ActiveInHierarchy() && !live) {
            live = true;
            OnActivate();
        }
    } else if (live) {
        // Cleared before the callback, so a nested SetEnabled(false) cannot deactivate twice.
        live = false;
        OnDeactivate();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && !IsDestroyed() && !owner->IsDestroyed() && owner->ActiveInHierarchy();
}

void Component::Destroy() {
    Engine::Current().RequestDestroy(*this);
}

void Component::StartRoutine(Routine routine) {
    Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    Engine::Current().StopRoutines(*this);
}

}  // namespace wr
