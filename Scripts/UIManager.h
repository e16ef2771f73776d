#pragma once
// UIManager: the level's heads-up display. It shows the level label and the timer (tinted for the last
// seconds and for a frozen clock, the frozen tint winning), slides the HUD items in when the level
// opens, and shows the complete panel (stars, sparkles, confetti) or the fail panel when the level
// ends. Their buttons leave the level through the level controller. It learns everything from the hub.
#include <memory>
#include <string>
#include <vector>

#include "FailReason.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/WeakRef.h"
#include "render/Sprite.h"

namespace wr {

class Button;
class RectTransform;
class SceneObject;
class UiImage;
class UiText;

class UIManager : public Component {
public:
    WeakRef<SceneObject> levelCompletePanel;  // a page with a "Window" child
    WeakRef<Button> nextLevelButton;
    WeakRef<Button> retryButton;
    WeakRef<Button> completeHomeButton;
    std::vector<WeakRef<UiImage>> stars;  // left to right; entries may be empty
    Color starFilledColor = Color::FromBytes(255, 204, 0);
    Color starEmptyColor = Color::FromBytes(0, 0, 0, 60);
    std::shared_ptr<Sprite> confettiSprite;
    WeakRef<SceneObject> levelFailPanel;
    WeakRef<Button> failRetryButton;
    WeakRef<Button> failHomeButton;
    WeakRef<UiImage> failIcon;
    WeakRef<UiText> parText;  // the daily puzzle's "Par 7 — you: 9" on the complete panel
    WeakRef<UiText> levelText;
    WeakRef<UiText> timerText;
    WeakRef<SceneObject> timerFrost;  // optional: shown over the timer's pill while the clock is frozen
    Color timerWarningColor = Color::FromBytes(255, 94, 94);
    Color timerFrozenColor = Color::FromBytes(90, 200, 250);

    void UpdateTimer(int seconds, bool warning);
    void SetTimerFrozen(bool frozen);
    void ShowLevelComplete(int starCount);
    void ShowLevelFail(FailReason reason);

    /// Minutes and seconds, each at least two digits: 75 is "01:15", 6000 is "100:00".
    static std::string FormatTime(int seconds);

    void Inspect(InspectFields& components) const override;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void ApplyTimerColor();
    void ShowPanel(SceneObject* panel);
    void AnimateHudIn();
    void OnNextLevelClicked();
    void OnRetryClicked();
    void OnHomeClicked();

    Color timerNormalColor = Color::White();
    bool timerWarning = false;
    bool timerFrozen = false;
    int blockSteps = 0;  // the player's, for the daily puzzle's par
    std::vector<Subscription> subscriptions;
};

}  // namespace wr
