#pragma once
// Button: a UI control that reports clicks. A click is a press and a release on the same button
// while it is interactable (itself and in its alpha groups); a cancelled press makes none. Its listeners run
// once every component of its object has heard the release (PointerRouter), so that what a click starts (a
// punch, a page) is not undone by another component's answer to the release. Its image shows the state by a
// tint.
#include <functional>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "ui/UiImage.h"

namespace wr {

class Button : public Component {
public:
    bool interactable = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    WeakRef<UiImage> targetImage;  // shows the state; the image on the button's object when left empty

    /// Returns an id for RemoveClickListener. Listeners run in the order they were added.
    int AddClickListener(std::function<void()> listener);
    void RemoveClickListener(int id);

    /// Interactable itself, active, and allowed by every alpha group above it.
    bool IsInteractable() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    /// Runs the click listeners when the last release made a click; nothing otherwise.
    void FinishClick();
    void Inspect(InspectFields& components) const override;

protected:
    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDeactivate() override;

private:
    void ShowState(Color tint) const;

    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextListenerId = 1;
    bool pressed = false;
    bool clickDue = false;  // the release just heard was a click
};

}  // namespace wr
