#pragma once
// JuicyButton: squeezes its button while pressed, springs it back on release, and can let it breathe
// while idle. Motion runs on unscaled time, so buttons stay lively on the pause page. It stops only its
// own motion, so a press never strands a button that is still sliding or popping in; a squeezed button
// stays squeezed until released, whatever else moves its scale.
#include <string>

#include "HapticType.h"
#include "core/Component.h"
#include "core/WeakRef.h"
#include "tween/Tween.h"

namespace wr {

class Button;

class JuicyButton : public Component {
public:
    bool idlePulse = false;
    float pulseScale = 1.06f;
    float pressedScale = 0.9f;

    /// What every button press of the menus gives the player: the haptic and the click sound.
    static void Click(HapticType haptic = HapticType::Light);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void Inspect(InspectFields& components) const override;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnAfterFrame() override;

private:
    void StartPulse();
    bool Refuses() const;
    Tween& Own(Tween& tween) const;

    WeakRef<Button> selectable;
    std::string scaleId;    // tags this button's own scale tweens
    bool squeezed = false;  // fully squeezed and still held
};

}  // namespace wr
