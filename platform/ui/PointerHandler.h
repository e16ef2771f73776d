#pragma once
// PointerHandler: callbacks for the pointer going down and up on a UI element. The down is heard only
// while the element's alpha groups are interactable; an up always follows a down that was heard.
// Callbacks that outlive a frame must hold WeakRefs, not raw pointers, to what they touch.
#include <functional>

#include "core/Component.h"

namespace wr {

class PointerHandler : public Component {
public:
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    bool down = false;
};

}  // namespace wr
