#pragma once
// MainMenuUI: the main menu. A title and tagline, the stars earned, a play button that opens the level
// scene and names the level it continues, the level map (any level reached, played again), and a
// settings page with the sound and vibration switches, stored at once. Escape and Back close the page or
// the map, or quit the program when neither is open.
#include <memory>
#include <optional>
#include <vector>

#include "core/Component.h"
#include "core/Event.h"
#include "core/WeakRef.h"
#include "render/Sprite.h"

namespace wr {

class Button;
class LevelMapPanel;
class RectTransform;
class SceneObject;
class UiText;

class MainMenuUI : public Component {
public:
    static constexpr const char* PlayBreatheId = "PlayBreathe";

    WeakRef<Button> playButton;     // its parent also holds "Title" and "Tagline"
    WeakRef<UiText> playLevelText;  // "LEVEL 12" under PLAY
    WeakRef<UiText> starsText;      // the best stars of all levels, summed
    WeakRef<Button> levelsButton;
    WeakRef<LevelMapPanel> levelMap;
    WeakRef<Button> dailyButton;
    WeakRef<UiText> dailyStreakText;  // "STREAK 3": days of the daily puzzle completed in a row
    WeakRef<Button> settingsButton;
    WeakRef<SceneObject> settingsPanel;
    WeakRef<RectTransform> settingsWindow;
    WeakRef<Button> soundButton;
    WeakRef<Button> vibrationButton;
    WeakRef<Button> hintsButton;  // its icon, the tutorial hand, stays: the face colour says on or off
    WeakRef<Button> closeSettingsButton;
    // The switch faces; each switch has its own pair, since sound and vibration show different icons.
    std::shared_ptr<Sprite> soundOnSprite, soundOffSprite;
    std::shared_ptr<Sprite> vibrationOnSprite, vibrationOffSprite;
    Color switchOnColor = Color::FromBytes(80, 200, 110);
    Color switchOffColor = Color::FromBytes(150, 150, 170);
    int firstLevelBuildIndex = 1;

    void OnPlayClicked();
    /// Opens the level scene through the transition, on that level or else on the saved one.
    void PlayLevel(std::optional<int> level);
    void OpenLevelMap();
    void CloseLevelMap();
    void OnDailyClicked();
    void OpenSettings();
    void CloseSettings();
    void ToggleSound();
    void ToggleVibration();
    void ToggleHints();

    void Inspect(InspectFields& components) const override;

protected:
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void OnKey();
    void ShowProgress();
    void AnimateIn();
    /// Puts the on or off icon and face colour on the switch, and punches it when the icon changed.
    void ShowSwitch(Button* button, bool on, const std::shared_ptr<Sprite>& onSprite,
                    const std::shared_ptr<Sprite>& offSprite) const;

    bool settingsShown = false;
    Subscription keys;
};

}  // namespace wr
