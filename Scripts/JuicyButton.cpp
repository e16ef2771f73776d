/*
 * One tag marks the scale tweens of a button, and each new phase kills that tag before it starts
 * its own tween. The cycle runs from idle pulse to squeeze on press, to spring-back on release,
 * and back to the pulse. Between squeeze and release, a flag makes OnAfterFrame reassert the
 * pressed scale.
 */
#include "JuicyButton.h"

#include <string>

#include "Haptics.h"
#include "SoundManager.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "tween/Tweens.h"
#include "ui/Button.h"

namespace wr {

void JuicyButton::Click(HapticType haptic) {
    Haptics::Play(haptic);
    SoundManager::PlayButtonClick();
}

void JuicyButton::OnCreate() {
    selectable = Object().GetComponent<Button>();
    Handle self = GetHandle();
    scaleId = "JuicyButton " + std::to_string(self.index) + "." + std::to_string(self.generation);
}

Tween& JuicyButton::Own(Tween& tween) const {
    return tween.SetUnscaled().SetId(scaleId);
}

void JuicyButton::OnActivate() {
    Object().SetLocalScale(Vector3::One());
    StartPulse();
}

void JuicyButton::OnDeactivate() {
    squeezed = false;
    Tweens::KillId(scaleId);
    Object().SetLocalScale(Vector3::One());
}

void JuicyButton::StartPulse() {
    if (!idlePulse || !IsActiveAndEnabled())
        return;
    Tween pulse = Tweens::Scale(Object(), Vector3::One() * pulseScale, 0.55f);
    Own(pulse).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

bool JuicyButton::Refuses() const {
    // Without a Button on the object nothing is refused, and the squeeze still plays.
    const Button* button = selectable.Get();
    return button && !button->IsInteractable();
}

void JuicyButton::OnPointerDown(const PointerEvent& /*event*/) {
    if (Refuses())
        return;
    Tweens::KillId(scaleId);
    Tween squeeze = Tweens::Scale(Object(), Vector3::One() * pressedScale, 0.08f);
    // The flag is set only once the squeeze has finished; set earlier, OnAfterFrame would jump
    // straight to the pressed scale.
    Own(squeeze).SetEase(Ease::OutQuad).OnComplete([this] { squeezed = true; });
}

void JuicyButton::OnAfterFrame() {
    // Other motion of the button's scale (a menu's breathing loop) runs on, but not under the finger.
    if (squeezed)
        Object().SetLocalScale(Vector3::One() * pressedScale);
}

void JuicyButton::OnPointerUp(const PointerEvent& /*event*/) {
    // Cleared before the check, so a button disabled while held is no longer pinned.
    squeezed = false;
    if (Refuses())
        return;
    Tweens::KillId(scaleId);
    Tween release = Tweens::Scale(Object(), Vector3::One(), 0.25f);
    // The pulse waits for the spring-back to end, as both drive the same scale.
    Own(release).SetEase(Ease::OutBack).OnComplete([this] { StartPulse(); });
}

void JuicyButton::Inspect(InspectFields& components) const {
    components.AddFields("JuicyButton").Add("idlePulse", idlePulse).Add("pressedScale", pressedScale);
}

}  // namespace wr
