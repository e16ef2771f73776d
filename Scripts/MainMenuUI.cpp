/*
 * Runs the main menu once its widgets are wired: clicks, the key that steps back, the switches,
 * the progress labels and the entrance. The first frame hides the settings page, connects every
 * button and the level map to handlers here, then fills in the labels and starts the tweens. PLAY,
 * the map and the daily button meet in PlayLevel, which leaves through SceneTransition. Sound,
 * vibration and hint settings live in their own classes, and ShowSwitch only mirrors them on the
 * buttons. The endless tweens must be stopped when the menu is destroyed.
 */
#include "MainMenuUI.h"

#include <string>

#include "DailyPuzzle.h"
#include "GameEvents.h"
#include "Haptics.h"
#include "JuicyButton.h"
#include "LevelMapPanel.h"
#include "Progress.h"
#include "SceneTransition.h"
#include "SolverHint.h"
#include "SoundManager.h"
#include "UIJuice.h"
#include "UiBuilder.h"
#include "core/AppSignals.h"
#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "tween/Tweens.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {

namespace {

// Endless scaling from the object's current size to peak and back: with a peak of 1.03 and a
// duration of 1.4, each direction takes 1.4 seconds. The tween never ends by itself, so it is
// targeted at the owner, whose OnDestroy kills it by that target.
void Breathe(SceneObject& object, float peak, float duration, float delay, EngineObject& owner) {
    Tweens::Scale(object, Vector3::One() * peak, duration)
        .SetDelay(delay)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUnscaled()
        .SetTarget(owner);
}

}  // namespace

void MainMenuUI::OnActivate() {
    // The handler captures this, so the subscription is held only while the menu is active and
    // OnDeactivate drops it.
    keys = Subscription(AppSignals::Current().KeyPressed, [this](AppKey) { OnKey(); });
}

void MainMenuUI::OnKey() {
    // Under a cover the menu is on its way out, or not yet shown: keys wait for the reveal.
    if (SceneTransition::Busy())
        return;
    // One press undoes one layer: settings first, then the map, and only with both closed does it
    // ask to quit.
    if (settingsShown)
        CloseSettings();
    else if (levelMap && levelMap->IsOpen())
        CloseLevelMap();
    else
        AppSignals::Current().RequestQuit();
}

void MainMenuUI::OnDeactivate() {
    keys.Reset();
}

void MainMenuUI::OnFirstFrame() {
    // The page is built active, so it is switched off here to match a menu that starts with
    // settings closed.
    if (SceneObject* page = settingsPanel.Get())
        page->SetActive(false);
    UiBuilder::OnClick(playButton, [this] { OnPlayClicked(); });
    UiBuilder::OnClick(levelsButton, [this] { OpenLevelMap(); });
    UiBuilder::OnClick(dailyButton, [this] { OnDailyClicked(); });
    UiBuilder::OnClick(settingsButton, [this] { OpenSettings(); });
    if (LevelMapPanel* map = levelMap.Get()) {
        // The map only reports what was chosen. Starting the level and closing the map both come
        // back through the menu, so a key press and the map's own close request take the same
        // path.
        map->onPlay = [this](int level) { PlayLevel(level); };
        map->onClose = [this] { CloseLevelMap(); };
    }
    UiBuilder::OnClick(soundButton, [this] { ToggleSound(); });
    UiBuilder::OnClick(vibrationButton, [this] { ToggleVibration(); });
    UiBuilder::OnClick(hintsButton, [this] { ToggleHints(); });
    UiBuilder::OnClick(closeSettingsButton, [this] { CloseSettings(); });
    ShowSwitch(soundButton.Get(), SoundManager::Enabled(), soundOnSprite, soundOffSprite);
    ShowSwitch(vibrationButton.Get(), Haptics::Enabled(), vibrationOnSprite, vibrationOffSprite);
    // The hints button has one icon for both states, so it passes no sprites and only its face
    // colour changes.
    ShowSwitch(hintsButton.Get(), SolverHint::Enabled(), {}, {});
    ShowProgress();
    AnimateIn();
}

void MainMenuUI::ShowProgress() {
    if (UiText* level = playLevelText.Get())
        level->text = "LEVEL " + std::to_string(Progress::SavedLevel());
    if (UiText* stars = starsText.Get())
        stars->text = std::to_string(Progress::TotalStars());
    if (UiText* streak = dailyStreakText.Get())
        streak->text = "STREAK " + std::to_string(DailyPuzzle::Streak(DailyPuzzle::Today()));
}

void MainMenuUI::AnimateIn() {
    Button* play = playButton.Get();
    // The column is reached as the parent of the play button, so without that button the whole
    // entrance is skipped.
    SceneObject* column = play ? play->Object().Parent() : nullptr;
    if (!column)
        return;
    if (SceneObject* title = column->Find("Title"))
        if (auto* rect = title->GetComponent<RectTransform>()) {
            UIJuice::EnterFrom(*rect, {0, 600}, 0.3f, 0.7f);
            Breathe(*title, 1.03f, 1.4f, 1.1f, *this);
        }
    // The first number grows along the column: 0.65 for the tagline, 0.72 stars, 0.8 PLAY, 0.9
    // daily, 0.95 levels and 1.0 settings.
    if (SceneObject* tagline = column->Find("Tagline"))
        UIJuice::PopIn(*tagline, 0.65f, 0.4f);
    if (SceneObject* stars = column->Find("StarsTotal"))
        UIJuice::PopIn(*stars, 0.72f, 0.4f);
    UIJuice::PopIn(play->Object(), 0.8f, 0.5f);
    // Unlike the title's, this loop carries an id instead of the menu as its target, so OnDestroy
    // has to kill it by PlayBreatheId.
    Tweens::Scale(play->Object(), Vector3::One() * 1.05f, 0.8f)
        .SetDelay(1.5f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUnscaled()
        .SetId(PlayBreatheId);
    if (Button* levels = levelsButton.Get())
        UIJuice::PopIn(levels->Object(), 0.95f, 0.4f);
    if (Button* daily = dailyButton.Get())
        UIJuice::PopIn(daily->Object(), 0.9f, 0.4f);
    if (Button* settings = settingsButton.Get())
        UIJuice::PopIn(settings->Object(), 1.0f, 0.4f);
}

void MainMenuUI::ShowSwitch(Button* button, bool on, const std::shared_ptr<Sprite>& onSprite,
                            const std::shared_ptr<Sprite>& offSprite) const {
    if (auto* face = button ? button->GetComponent<UiImage>() : nullptr)
        face->color = on ? switchOnColor : switchOffColor;
    const std::shared_ptr<Sprite>& sprite = on ? onSprite : offSprite;
    SceneObject* iconObject = button ? button->Object().Find("Icon") : nullptr;
    auto* icon = iconObject ? iconObject->GetComponent<UiImage>() : nullptr;
    // An empty sprite, or one already on the icon, ends here, so the punch plays only when the
    // picture really changes.
    if (!icon || !sprite || icon->sprite == sprite)
        return;
    icon->sprite = sprite;
    // The running tween goes first, so that quick toggling never leaves two punches driving the
    // same scale.
    Tweens::Kill(button->Object(), true);
    Tweens::PunchScale(button->Object(), {0.12f, 0.12f, 0.12f}, 0.25f, 6, 1).SetUnscaled();
}

void MainMenuUI::OnPlayClicked() {
    PlayLevel(std::nullopt);
}

// Without a level nothing is chosen here, and whatever choice was made before stands. A given
// level is stored before the load begins, so the next scene can find it. A build index equal to
// the scene count is already out of range and only logs a warning.
void MainMenuUI::PlayLevel(std::optional<int> level) {
    JuicyButton::Click(HapticType::Medium);
    if (firstLevelBuildIndex < Engine::Current().SceneCount()) {
        if (level)
            Progress::ChooseNextScene(*level);
        SceneTransition::Load(firstLevelBuildIndex);
    } else
        Log::Warning("No level scene at build index " + std::to_string(firstLevelBuildIndex) +
                     ". Add your level scenes to Build Settings after MainMenu.");
}

void MainMenuUI::OpenLevelMap() {
    JuicyButton::Click(HapticType::Light);
    if (LevelMapPanel* map = levelMap.Get())
        map->Open();
}

void MainMenuUI::CloseLevelMap() {
    JuicyButton::Click(HapticType::Light);
    if (LevelMapPanel* map = levelMap.Get())
        map->Close();
}

void MainMenuUI::OnDailyClicked() {
    // Chosen before the shared play path, which passes no level and so does not replace the puzzle
    // with one.
    DailyPuzzle::ChooseNextScene(DailyPuzzle::Today());
    OnPlayClicked();
}

void MainMenuUI::OpenSettings() {
    JuicyButton::Click(HapticType::Light);
    // OnKey reads this flag, not the page's own state, to decide what a press closes.
    settingsShown = true;
    UIJuice::ShowPage(settingsPanel.Get(), settingsWindow.Get());
    if (settingsPanel)
        GameEvents::PanelShown().Raise("settings");
}

void MainMenuUI::CloseSettings() {
    JuicyButton::Click(HapticType::Light);
    settingsShown = false;
    UIJuice::HidePage(settingsPanel.Get(), {}, settingsWindow.Get());
}

void MainMenuUI::ToggleSound() {
    // Flipped before the click feedback, so that the click already runs under the new setting; the
    // switch is then drawn from the stored value.
    SoundManager::SetEnabled(!SoundManager::Enabled());
    JuicyButton::Click(HapticType::Selection);
    ShowSwitch(soundButton.Get(), SoundManager::Enabled(), soundOnSprite, soundOffSprite);
}

void MainMenuUI::ToggleVibration() {
    Haptics::SetEnabled(!Haptics::Enabled());
    JuicyButton::Click(HapticType::Selection);
    ShowSwitch(vibrationButton.Get(), Haptics::Enabled(), vibrationOnSprite, vibrationOffSprite);
}

void MainMenuUI::ToggleHints() {
    SolverHint::SetEnabled(!SolverHint::Enabled());
    JuicyButton::Click(HapticType::Selection);
    ShowSwitch(hintsButton.Get(), SolverHint::Enabled(), {}, {});
}

void MainMenuUI::OnDestroy() {
    if (RectTransform* window = settingsWindow.Get())
        Tweens::Kill(window->Object());
    if (Button* play = playButton.Get())
        Tweens::Kill(play->Object());
    Tweens::KillId(PlayBreatheId);
    Tweens::Kill(*this);
}

void MainMenuUI::Inspect(InspectFields& components) const {
    components.AddFields("MainMenuUI").Add("settingsShown", settingsShown);
}

}  // namespace wr
