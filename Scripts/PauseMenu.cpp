#include "PauseMenu.h"

#include "GameEvents.h"
#include "GameManager.h"
#include "JuicyButton.h"
#include "SceneTransition.h"
#include "UIJuice.h"
#include "UiBuilder.h"
#include "core/AppSignals.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "ui/Button.h"

namespace wr {

void PauseMenu::SetPaused(bool paused) {
    Time::SetScale(paused ? 0.0f : 1.0f);
    GameEvents::SetPaused(paused);
}

void PauseMenu::OnCreate() {
    if (SceneObject* page = panel.Get())
        page->SetActive(false);
    UiBuilder::OnClick(pauseButton, [this] { Pause(); });
    UiBuilder::OnClick(resumeButton, [this] { Resume(); });
    UiBuilder::OnClick(retryButton, [this] { Retry(); });
    UiBuilder::OnClick(homeButton, [this] { Home(); });
}

void PauseMenu::OnActivate() {
    AppSignals& app = AppSignals::Current();
    subscriptions.emplace_back(GameEvents::LevelOver(), [this] { OnLevelOver(); });
    subscriptions.emplace_back(app.KeyPressed, [this](AppKey) { OnKey(); });
    subscriptions.emplace_back(app.WentToBackground, [this] { HoldWhileAway(); });
    // A level whose cover began before the trip away opens while nobody sees it.
    if (app.InBackground())
        HoldWhileAway();
}

void PauseMenu::OnDeactivate() {
    subscriptions.clear();
    // Retry and Home don't unpause, so this is where time starts again when the menu goes away;
    // otherwise the scale of 0 would carry over.
    if (GameEvents::IsPaused())
        SetPaused(false);
}

bool PauseMenu::CanPause() {
    return !GameEvents::InputBlocked() && !SceneTransition::Busy();
}

void PauseMenu::HoldWhileAway() {
    // A phone call or the home button must never cost the player time: not under a cover, not while the
    // page fades out on its way to resuming.
    if (!GameEvents::IsLevelOver() && !shown)
        Open();
}

void PauseMenu::Open() {
    SetPaused(true);
    shown = true;
    if (SceneObject* page = panel.Get()) {
        UIJuice::ShowPage(page, window.Get());
        GameEvents::PanelShown().Raise("pause");
    }
}

void PauseMenu::OnKey() {
    // Under a cover the page belongs to a level on its way out (or not yet shown): keys wait for the reveal.
    if (SceneTransition::Busy())
        return;
    if (shown)
        Resume();
    else
        Pause();
}

void PauseMenu::Pause() {
    if (!CanPause())
        return;
    JuicyButton::Click();
    Open();
}

void PauseMenu::Resume() {
    JuicyButton::Click();
    shown = false;
    UIJuice::HidePage(
        panel.Get(), [] { SetPaused(false); }, window.Get());
}

void PauseMenu::Retry() {
    JuicyButton::Click();
    if (GameManager* game = GameManager::Instance())
        game->RetryLevel();
}

void PauseMenu::Home() {
    JuicyButton::Click();
    if (GameManager* game = GameManager::Instance())
        game->LoadMainMenu();
}

// Greying out the button covers taps; keys and the background signal are held back by CanPause.
void PauseMenu::OnLevelOver() {
    if (Button* button = pauseButton.Get())
        button->interactable = false;
}

void PauseMenu::Inspect(InspectFields& components) const {
    components.AddFields("PauseMenu").Add("shown", shown).Add("paused", GameEvents::IsPaused());
}

}  // namespace wr
