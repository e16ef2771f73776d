/*
 * Turns a press and a release on the same object into one run of the click listeners. The press
 * records whether the button could be used, the release decides whether a click is due, and
 * FinishClick spends that decision once.
 */
#include "ui/Button.h"

#include <utility>

#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "ui/AlphaGroup.h"
#include "ui/PointerRouter.h"

namespace wr {

int Button::AddClickListener(std::function<void()> listener) {
    if (!listener)
        return 0;
    listeners.emplace_back(nextListenerId, std::move(listener));
    return nextListenerId++;
}

void Button::RemoveClickListener(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && AlphaGroup::StateOf(Object()).interactable;
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed = IsInteractable();
}

void Button::OnPointerUp(const PointerEvent& event) {
    // A release over a child still counts, because UiTargetAt climbs to the nearest object that
    // handles presses.
    clickDue = pressed && event.phase == PointerPhase::Up && IsInteractable() &&
               Engine::Current().Service<PointerRouter>().UiTargetAt(event.screen) == &Object();
    pressed = false;
}

void Button::FinishClick() {
    // The flag is cleared before the listeners run, so one that calls back in here starts no
    // second click.
    if (!std::exchange(clickDue, false))
        return;
    auto clicked = listeners;  // a listener may add or remove listeners
    for (const auto& [id, listener] : clicked)
        listener();
}

void Button::OnCreate() {
    if (!targetImage)
        targetImage = GetComponent<UiImage>();
}

void Button::OnAfterFrame() {
    ShowState(!IsInteractable() ? disabledTint : pressed ? pressedTint : Color::White());
}

void Button::OnDeactivate() {
    // A button switched off between press and release forgets the press, so the release makes no
    // click.
    pressed = false;
    clickDue = false;
    ShowState(Color::White());
}

void Button::ShowState(Color tint) const {
    if (UiImage* image = targetImage.Get())
        image->stateTint = tint;
}

void Button::Inspect(InspectFields& components) const {
    components.AddFields("Button").Add("interactable", interactable);
}

}  // namespace wr
