/*
 * Runs the down and up callbacks. The flag set by the down alone decides whether the up is heard;
 * the groups are not asked again on release.
 */
#include "ui/PointerHandler.h"

#include "core/SceneObject.h"
#include "ui/AlphaGroup.h"

namespace wr {

void PointerHandler::OnPointerDown(const PointerEvent&) {
    down = AlphaGroup::StateOf(Object()).interactable;
    if (down && onPointerDown) {
        auto callback = onPointerDown;  // the callback may replace itself
        callback();
    }
}

void PointerHandler::OnPointerUp(const PointerEvent&) {
    if (!down)
        return;
    down = false;
    if (onPointerUp) {
        auto callback = onPointerUp;
        callback();
    }
}

}  // namespace wr
