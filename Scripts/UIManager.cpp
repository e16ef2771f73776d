/*
 * Runs the level's HUD and its two end panels from game events. Activation subscribes to the
 * events, and the first frame fills the level label, hides the panels, slides the HUD in and wires
 * the buttons. Timer events set two flags from which one method derives the text colour. The end
 * events open a page through UIJuice and then start extra motions on its contents, in that order,
 * because opening the page restarts the pops of its card's children. The buttons hand over to the
 * GameManager.
 */
#include "UIManager.h"

#include <cstdio>

#include "GameEvents.h"
#include "GameManager.h"
#include "JuicyButton.h"
#include "LevelBoard.h"
#include "UIJuice.h"
#include "UiBuilder.h"
#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "tween/Tweens.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {

// 75 gives "01:15". There is no hours field, so the minutes simply grow: 3725 gives "62:05".
std::string UIManager::FormatTime(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void UIManager::OnCreate() {
    // Picks up the text's own colour before ApplyTimerColor overwrites it; that is the colour the
    // timer returns to after a warning or a freeze.
    if (UiText* timer = timerText.Get())
        timerNormalColor = timer->color;
}

void UIManager::OnActivate() {
    // The callbacks capture this, so they must not outlive the active component. OnDeactivate
    // empties the list, and activating again fills it afresh without doubling the handlers.
    subscriptions.emplace_back(GameEvents::TimerChanged(),
                               [this](int s, bool warning) { UpdateTimer(s, warning); });
    subscriptions.emplace_back(GameEvents::TimerFrozenChanged(),
                               [this](bool frozen) { SetTimerFrozen(frozen); });
    subscriptions.emplace_back(GameEvents::LevelCompleted(), [this](int count) { ShowLevelComplete(count); });
    // Counts moves for the daily level's result line, which ShowLevelComplete writes.
    subscriptions.emplace_back(GameEvents::BlockMoved(), [this] { ++blockSteps; });
    subscriptions.emplace_back(GameEvents::LevelFailed(),
                               [this](FailReason reason) { ShowLevelFail(reason); });
}

void UIManager::OnDeactivate() {
    subscriptions.clear();
}

void UIManager::OnFirstFrame() {
    if (UiText* label = levelText.Get())
        if (GameManager* game = GameManager::Instance())
            label->text = LevelBoard::Instance() && LevelBoard::Instance()->daily
                              ? std::string("DAILY")
                              : "LEVEL " + std::to_string(game->LevelNumber());
    // The panels are switched off directly and not through HidePage, which would show them fading
    // out at the start of the level.
    if (SceneObject* panel = levelCompletePanel.Get())
        panel->SetActive(false);
    if (SceneObject* panel = levelFailPanel.Get())
        panel->SetActive(false);
    AnimateHudIn();
    UiBuilder::OnClick(nextLevelButton, [this] { OnNextLevelClicked(); });
    UiBuilder::OnClick(retryButton, [this] { OnRetryClicked(); });
    UiBuilder::OnClick(failRetryButton, [this] { OnRetryClicked(); });
    UiBuilder::OnClick(completeHomeButton, [this] { OnHomeClicked(); });
    UiBuilder::OnClick(failHomeButton, [this] { OnHomeClicked(); });
}

void UIManager::OnDestroy() {
    // Accepts null, since a panel may have no child of that name.
    auto stop = [](SceneObject* object) {
        if (object)
            Tweens::Kill(*object);
    };
    if (UiText* timer = timerText.Get())
        stop(&timer->Object());
    if (UiImage* icon = failIcon.Get())
        stop(&icon->Object());
    for (const auto& star : stars)
        if (UiImage* image = star.Get())
            stop(&image->Object());
    // ShowPage puts its slide and scale tweens on this child, not on the panel.
    for (const auto& panel : {levelCompletePanel, levelFailPanel})
        if (SceneObject* p = panel.Get())
            stop(p->Find("Window"));
}

void UIManager::AnimateHudIn() {
    SceneObject* hud = Engine::Current().FindObject("HudSafeArea");
    if (!hud)
        return;
    // Each edge counts its own items, so the two groups are staggered independently: the top
    // starts at 0.35, 0.42 and so on, the bottom at 0.45, 0.52.
    int top = 0, bottom = 0;
    for (SceneObject* child : hud->Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect || !child->ActiveSelf())
            continue;
        // Items anchored above the middle drop in from 320 above their home. One anchored exactly
        // at 0.5 counts as a bottom item and rises from 420 below.
        if (rect->AnchorMin().y > 0.5f)
            UIJuice::EnterFrom(*rect, {0, 320}, 0.35f + 0.07f * static_cast<float>(top++), 0.55f);
        else
            UIJuice::EnterFrom(*rect, {0, -420}, 0.45f + 0.07f * static_cast<float>(bottom++), 0.55f);
    }
}

void UIManager::UpdateTimer(int seconds, bool warning) {
    UiText* timer = timerText.Get();
    if (!timer)
        return;
    timer->text = FormatTime(seconds);
    // Stored and not just applied, so that the warning colour can come back when a freeze ends.
    timerWarning = warning;
    ApplyTimerColor();
    if (warning) {
        // A punch cut off midway would leave the text off its normal scale and the next would
        // start from there, so the old one is asked to finish first.
        Tweens::Kill(timer->Object(), true);
        Tweens::PunchScale(timer->Object(), {0.2f, 0.2f, 0.2f}, 0.25f, 10, 1);
    }
}

void UIManager::SetTimerFrozen(bool frozen) {
    // The flag is set even when there is no timer text. Freezing and thawing both pass through
    // here, so the text punches on either change.
    timerFrozen = frozen;
    ApplyTimerColor();
    if (SceneObject* frost = timerFrost.Get())
        frost->SetActive(frozen);
    if (UiText* timer = timerText.Get()) {
        Tweens::Kill(timer->Object(), true);
        Tweens::PunchScale(timer->Object(), {0.3f, 0.3f, 0.3f}, 0.35f, 10, 1);
    }
}

// Frozen outranks warning, and warning outranks normal. A freeze during a warning shows the frozen
// colour, and the thaw brings the warning colour back because its flag was kept.
void UIManager::ApplyTimerColor() {
    if (UiText* timer = timerText.Get())
        timer->color = timerFrozen ? timerFrozenColor : timerWarning ? timerWarningColor : timerNormalColor;
}

void UIManager::ShowPanel(SceneObject* panel) {
    UIJuice::ShowPage(panel);
}

namespace {

// The confetti's own layer: as large as the panel and first in its card, so that the pieces fly over the
// card but under its title, stars and buttons, which stay readable through the whole celebration.
RectTransform* ConfettiLayer(SceneObject& panel) {
    auto* area = panel.GetComponent<RectTransform>();
    SceneObject* card = panel.Find(UiBuilder::CardPath);
    // Without a card the confetti falls back to the panel itself. Without a rect on the panel this
    // returns null, which Celebrate ignores.
    if (!area || !card)
        return area;
    SceneObject* layer = card->Find("ConfettiLayer");
    if (!layer) {
        layer = &SceneObject::Create("ConfettiLayer", card);
        layer->SetAsFirstSibling();
    }
    // Placed on each call, also when the layer already exists, so its size follows the panel's
    // current one.
    return &UiBuilder::Place(*layer, {0.5f, 0.5f}, {0, 0}, area->Size());
}

}  // namespace

void UIManager::ShowLevelComplete(int starCount) {
    SceneObject* panel = levelCompletePanel.Get();
    ShowPanel(panel);
    if (!panel)
        return;
    GameEvents::PanelShown().Raise("complete");
    const LevelBoard* board = LevelBoard::Instance();
    // The result line appears only on a daily board; otherwise the text object is left as it is.
    if (UiText* par = parText.Get(); par && board && board->daily) {
        par->text = "Par " + std::to_string(board->daily->par) + " \u2014 you: " + std::to_string(blockSteps);
        par->Object().SetActive(true);
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        UiImage* star = stars[i].Get();
        if (!star)
            continue;
        // With a count of 2 the first two stars are filled and the third stays empty. They pop at
        // 0.35, 0.53 and 0.71 seconds, and a filled star's sparkles follow 0.15 after its pop
        // begins.
        bool filled = static_cast<int>(i) < starCount;
        float step = 0.18f * static_cast<float>(i);
        star->color = filled ? starFilledColor : starEmptyColor;
        UIJuice::PopIn(star->Object(), 0.35f + step, filled ? 0.45f : 0.25f);
        if (filled)
            UIJuice::SparkleBurst(star->GetComponent<RectTransform>(), 0.5f + step, 14);
    }
    UIJuice::Celebrate(ConfettiLayer(*panel), confettiSprite);
}

void UIManager::ShowLevelFail(FailReason /*reason*/) {
    SceneObject* panel = levelFailPanel.Get();
    // A null panel is ignored here; the event is then not raised, but the icon below still pops.
    ShowPanel(panel);
    if (panel)
        GameEvents::PanelShown().Raise("fail");
    // After the page's pop of its card's children, as the stars do, so that the icon's own pop plays.
    if (UiImage* icon = failIcon.Get())
        UIJuice::PopIn(icon->Object(), 0.3f, 0.4f);
}

namespace {
// Shared start of the three ways out: the click comes first, so the button responds even when
// there is no GameManager and the handler then does nothing more.
GameManager* Leave() {
    JuicyButton::Click();
    return GameManager::Instance();
}
}  // namespace

void UIManager::OnNextLevelClicked() {
    if (GameManager* game = Leave())
        game->LoadNextLevel();
}

void UIManager::OnRetryClicked() {
    if (GameManager* game = Leave())
        game->RetryLevel();
}

void UIManager::OnHomeClicked() {
    if (GameManager* game = Leave())
        game->LoadMainMenu();
}

void UIManager::Inspect(InspectFields& components) const {
    // Reports the overlay's real state beside the flag. The two can differ: with no overlay object
    // a frozen timer gives timerFrozen true and timerFrosted false.
    const SceneObject* frost = timerFrost.Get();
    components.AddFields("UIManager")
        .Add("timerWarning", timerWarning)
        .Add("timerFrozen", timerFrozen)
        .Add("timerFrosted", frost && frost->ActiveSelf());
}

}  // namespace wr
