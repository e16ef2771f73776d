/*
 * Keeps the stocks of the three boosters, arms and spends them, and holds the bar's buttons,
 * labels and hint line in step. A click on the hammer or remover sets the mode; the next fitting
 * tap on the board goes through HandleTap, which spends one use and disarms. The freeze is spent
 * in its own click handler. Stocks are read from the preferences at each query, so the static
 * calls also work without a bar, while the mode, the lesson and the uses of this attempt live in
 * the component.
 */
#include "Boosters.h"

#include <algorithm>
#include <string>
#include <utility>

#include "GameEvents.h"
#include "Haptics.h"
#include "IBreakable.h"
#include "IRemovable.h"
#include "LevelBoard.h"
#include "SoundManager.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "storage/Preferences.h"
#include "tween/Tweens.h"
#include "ui/Button.h"
#include "ui/PointerHandler.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {

namespace {

// The enum name is part of the saved key: the hammer's stock lies under "Booster_Hammer". Renaming
// an entry of EnumNames would therefore lose sight of the saved stock and start that booster again
// at StartingCount.
std::string CountKeyOf(BoosterMode booster) {
    return std::string(Boosters::CountKey) + std::string(ToName(booster));
}

// None is left out, as it has no button to wire, dim or kill tweens on, so the loops over this
// list need no check for it.
constexpr BoosterMode AllBoosters[] = {BoosterMode::Hammer, BoosterMode::RemoveArrow, BoosterMode::Freeze};

// The hint line's words when a lesson tops an empty stock up, in the names the bar's hints use.
std::string_view GiftText(BoosterMode booster) {
    switch (booster) {
        case BoosterMode::Hammer:
            return "Here's a free hammer!";
        case BoosterMode::RemoveArrow:
            return "Here's a free remover!";
        default:
            return "Here's a free freeze!";
    }
}

}  // namespace

int Boosters::Count(BoosterMode booster) {
    // A negative stored value reads as 0, so callers can compare the result with 0 directly.
    return std::max(Preferences::GetInt(CountKeyOf(booster), StartingCount), 0);
}

void Boosters::Add(BoosterMode booster, int amount) {
    // A negative amount takes uses away: a stock of 1 with an amount of -3 is stored as 0.
    Preferences::SetInt(CountKeyOf(booster), std::max(Count(booster) + amount, 0));
    Preferences::Save();
    // Without a bar the stock still changes; there is just nothing on screen to refresh.
    if (Boosters* bar = Instance()) {
        bar->RefreshCounts();
        bar->RefreshButtons();
    }
}

bool Boosters::IsUnlocked(int unlockLevel) {
    const LevelBoard* board = LevelBoard::Instance();
    // With an unlock level of 5, level 4 gives false and level 5 gives true. A missing board or
    // level counts as unlocked.
    return !board || !board->HasLevel() || board->LevelNumber() >= unlockLevel;
}

void Boosters::ShowLocked(Button* button, UiText* countText, int /*unlockLevel*/) {
    if (!button)
        return;
    if (SceneObject* icon = button->Object().Find("Icon"))
        if (auto* image = icon->GetComponent<UiImage>())
            image->color = Color::White().WithAlpha(0.35f);
    if (SceneObject* lock = button->Object().Find("Lock"))
        lock->SetActive(true);
    // RefreshCounts puts "LV" and a number here, which is longer than a plain count, so the label
    // may shrink from 30 down to 14 to fit its badge.
    if (countText) {
        countText->autoSize = true;
        countText->minFontSize = 14;
        countText->maxFontSize = 30;
    }
}

bool Boosters::CanFreeze() {
    // The second condition keeps a use from being spent while a freeze is still running.
    return GameEvents::HasTimeLimit() && !GameEvents::IsTimerFrozen();
}

Button* Boosters::ButtonFor(BoosterMode booster) const {
    switch (booster) {
        case BoosterMode::Hammer:
            return hammerButton.Get();
        case BoosterMode::RemoveArrow:
            return removeArrowButton.Get();
        case BoosterMode::Freeze:
            return freezeButton.Get();
        case BoosterMode::None:
            break;
    }
    return nullptr;
}

// Reads flags that OnFirstFrame sets once; until then each of them is true, so a refresh before
// the first frame treats the boosters as unlocked.
bool Boosters::IsUnlockedInLevel(BoosterMode booster) const {
    switch (booster) {
        case BoosterMode::Hammer:
            return hammerUnlocked;
        case BoosterMode::RemoveArrow:
            return removeArrowUnlocked;
        case BoosterMode::Freeze:
            return freezeUnlocked;
        case BoosterMode::None:
            break;
    }
    return false;
}

void Boosters::OnCreate() {
    InstanceSlot<Boosters>() = this;
}

void Boosters::OnActivate() {
    // The handlers hold a weak reference, so a call that comes after the component is gone does
    // nothing. The interceptor then returns false, which reports the tap as not taken.
    WeakRef<Boosters> self(this);
    tapInterceptorToken = GameEvents::SetTapInterceptor(
        [self](SceneObject& target) { return self && self->HandleTap(target); });
    levelOver = Subscription(GameEvents::LevelOver(), [self] {
        if (self)
            self->OnLevelOver();
    });
    levelFailed = Subscription(GameEvents::LevelFailed(), [self](FailReason) {
        if (self)
            self->OnLevelFailed();
    });
    boardCleared = Subscription(GameEvents::BoardCleared(), [self] {
        if (self)
            self->OnBoardCleared();
    });
    freezeChanged = Subscription(GameEvents::TimerFrozenChanged(), [self](bool frozen) {
        if (self)
            self->OnFreezeChanged(frozen);
    });
}

void Boosters::OnDeactivate() {
    GameEvents::ClearTapInterceptor(tapInterceptorToken);
    levelOver.Reset();
    levelFailed.Reset();
    boardCleared.Reset();
    freezeChanged.Reset();
}

void Boosters::OnDestroy() {
    // Another bar may have taken the slot in its own OnCreate by now; clearing it without this
    // check would unregister that one.
    if (InstanceSlot<Boosters>().Is(this))
        InstanceSlot<Boosters>().Reset();
    // The pulse of an armed button loops without end, and a rejection shake may still be under way
    // on the hint, so their tweens are ended before the bar goes.
    for (BoosterMode booster : AllBoosters)
        if (Button* button = ButtonFor(booster))
            Tweens::Kill(button->Object());
    if (auto* text = hintText.Get())
        Tweens::Kill(text->Object());
    if (auto* root = hintRoot.Get())
        Tweens::Kill(*root);
}

void Boosters::OnFirstFrame() {
    WeakRef<Boosters> self(this);
    auto wire = [&self](Button* button, auto onClick) {
        if (button)
            button->AddClickListener([self, onClick] {
                if (self)
                    onClick(*self.Get());
            });
    };
    wire(hammerButton.Get(), [](Boosters& bar) { bar.ToggleMode(BoosterMode::Hammer); });
    wire(removeArrowButton.Get(), [](Boosters& bar) { bar.ToggleMode(BoosterMode::RemoveArrow); });
    wire(freezeButton.Get(), [](Boosters& bar) { bar.OnFreezeClicked(); });

    // The flags must be set before the refreshes below, which choose between count and unlock
    // level, and between a live and a dead button, by them.
    hammerUnlocked = IsUnlocked(BoosterUnlocks::Hammer);
    removeArrowUnlocked = IsUnlocked(BoosterUnlocks::RemoveArrow);
    freezeUnlocked = IsUnlocked(BoosterUnlocks::Freeze);
    if (!hammerUnlocked)
        ShowLocked(hammerButton.Get(), hammerCountText.Get(), BoosterUnlocks::Hammer);
    if (!removeArrowUnlocked)
        ShowLocked(removeArrowButton.Get(), removeArrowCountText.Get(), BoosterUnlocks::RemoveArrow);
    if (!freezeUnlocked)
        ShowLocked(freezeButton.Get(), freezeCountText.Get(), BoosterUnlocks::Freeze);
    for (BoosterMode booster : AllBoosters)
        if (!IsUnlockedInLevel(booster))
            ExplainLockWhenTapped(booster);

    RefreshCounts();
    RefreshMode();
    // Runs last because RefreshMode hides the hint panel while nothing is armed, which would take
    // the gift message away at once.
    GiveLessonBooster();
}

void Boosters::GiveLessonBooster() {
    const LevelBoard* board = LevelBoard::Instance();
    if (!board || !board->HasLevel())
        return;
    // Remembered even when no top-up follows, since OnLevelFailed uses it to tell a lesson level
    // from an ordinary one.
    lesson = board->Level()->boosterTutorial;
    if (lesson == BoosterMode::None || !IsUnlockedInLevel(lesson) || Count(lesson) >= GameRules::LessonStock)
        return;
    // Adds just the difference: with a lesson stock of 3 and one use left, it adds 2. A stock
    // already at or above the lesson stock returned earlier.
    Add(lesson, GameRules::LessonStock - Count(lesson));
    // The top-up repeats whenever the stock is short, but the message comes once per booster.
    // Without a hint line the mark is not set, so the message is still due later.
    const std::string toldKey = std::string(GiftKey) + std::string(ToName(lesson));
    UiText* line = hintText.Get();
    if (!line || Preferences::GetInt(toldKey, 0) != 0)
        return;
    Preferences::SetInt(toldKey, 1);
    Preferences::Save();
    line->text = GiftText(lesson);
    if (SceneObject* hint = HintObject())
        hint->SetActive(true);
}

void Boosters::OnLevelFailed() {
    if (lesson == BoosterMode::None)
        return;
    // Gives back the uses of all three boosters, not just the taught one. The exchange sets the
    // counter to 0 as it reads it, so a second failure event cannot return the same uses twice.
    for (BoosterMode booster : AllBoosters)
        if (spent[static_cast<std::size_t>(booster)] > 0)
            Add(booster, std::exchange(spent[static_cast<std::size_t>(booster)], 0));
}

// Add saves the lower stock at once, while the counter lasts only as long as this component;
// together they let a failed lesson level restore the stock.
void Boosters::Spend(BoosterMode booster) {
    Add(booster, -1);
    ++spent[static_cast<std::size_t>(booster)];
}

void Boosters::RefreshCounts() {
    auto show = [this](UiText* label, BoosterMode booster) {
        if (!label)
            return;
        label->text = IsUnlockedInLevel(booster) ? std::to_string(Count(booster))
                                                 : "LV" + std::to_string(GameRules::UnlockLevel(booster));
    };
    show(hammerCountText.Get(), BoosterMode::Hammer);
    show(removeArrowCountText.Get(), BoosterMode::RemoveArrow);
    show(freezeCountText.Get(), BoosterMode::Freeze);
}

void Boosters::RefreshButtons() {
    // After the level is over or the board is cleared no button is live, whatever its stock. The
    // freeze also needs a running clock, hence its extra condition below.
    bool open = !GameEvents::IsLevelOver() && !cleared;
    auto ready = [&](BoosterMode booster) {
        return open && IsUnlockedInLevel(booster) && Count(booster) > 0;
    };
    if (Button* button = hammerButton.Get())
        button->interactable = ready(BoosterMode::Hammer);
    if (Button* button = removeArrowButton.Get())
        button->interactable = ready(BoosterMode::RemoveArrow);
    if (Button* button = freezeButton.Get())
        button->interactable = ready(BoosterMode::Freeze) && CanFreeze();
}

void Boosters::RefreshMode() {
    // A pulse stopped midway would leave its button enlarged, for example at 1.05, so both scales
    // go back to one before another pulse may start.
    pulse.Kill();
    pulse = Tween();
    for (Button* button : {hammerButton.Get(), removeArrowButton.Get()})
        if (button)
            button->Object().SetLocalScale(Vector3::One());
    if (mode == BoosterMode::Hammer || mode == BoosterMode::RemoveArrow)
        if (Button* button = ButtonFor(mode))
            pulse = Tweens::Scale(button->Object(), Vector3{1.1f, 1.1f, 1.1f}, 0.4f)
                        .SetEase(Ease::InOutSine)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetUnscaled();
    RefreshButtons();

    if (UiText* line = hintText.Get()) {
        // Disarming also hides a gift or unlock message that was showing. The old text stays in
        // the line, unseen until something shows the panel again.
        if (SceneObject* hint = HintObject())
            hint->SetActive(mode != BoosterMode::None);
        if (mode == BoosterMode::Hammer)
            line->text = "Tap a block to break it";
        else if (mode == BoosterMode::RemoveArrow)
            line->text = "Tap an arrow to remove it";
    }
}

SceneObject* Boosters::HintObject() const {
    if (SceneObject* root = hintRoot.Get())
        return root;
    UiText* line = hintText.Get();
    return line ? &line->Object() : nullptr;
}

void Boosters::ToggleMode(BoosterMode newMode) {
    Haptics::Play(HapticType::Light);
    SoundManager::PlayButtonClick();
    // With the hammer armed, a click on the hammer disarms it, while a click on the remover
    // switches straight over. Neither spends a use.
    SetMode(mode == newMode ? BoosterMode::None : newMode);
}

void Boosters::SetMode(BoosterMode newMode) {
    // Set before the refresh, since RefreshMode reads the field to pick the pulse and the hint
    // text.
    mode = newMode;
    GameEvents::SetActiveBooster(mode);
    RefreshMode();
}

void Boosters::OnFreezeClicked() {
    // The button's state is only as fresh as the last refresh, so stock and clock are checked
    // again before a use is paid.
    if (Count(BoosterMode::Freeze) == 0 || !CanFreeze())
        return;
    Spend(BoosterMode::Freeze);
    GameEvents::RequestFreeze(freezeDuration);
    Haptics::Play(HapticType::Medium);
    SoundManager::PlayFreeze();
    RefreshCounts();
    // A hammer or remover that was armed is put away here without being spent.
    SetMode(BoosterMode::None);
}

// True means the tap is used up, also when the target does not fit; false leaves it to the normal
// handling. A rejected target costs nothing and keeps the booster armed, so the player can tap
// another one.
bool Boosters::HandleTap(SceneObject& target) {
    if (mode == BoosterMode::None)
        return false;
    if (mode == BoosterMode::RemoveArrow) {
        auto* removable = target.GetComponent<IRemovable>();
        if (!removable || !removable->CanRemove()) {
            RejectTarget();
            return true;
        }
        // The use is paid before Remove runs, so handlers that the removal sets off already find
        // the lower stock. The hammer branch keeps the same order.
        Spend(BoosterMode::RemoveArrow);
        Haptics::Play(HapticType::Medium);
        SoundManager::PlayArrowRemove();
        removable->Remove();
    } else if (mode == BoosterMode::Hammer) {
        auto* breakable = target.GetComponent<IBreakable>();
        if (!breakable || !breakable->CanBreak()) {
            RejectTarget();
            return true;
        }
        Spend(BoosterMode::Hammer);
        Haptics::Play(HapticType::Heavy);
        SoundManager::PlayHammer();
        breakable->Break();
    }
    RefreshCounts();
    SetMode(BoosterMode::None);
    return true;
}

void Boosters::RejectTarget() {
    Haptics::Play(HapticType::Warning);
    SoundManager::PlayBlockedTap();
    if (!hintText)
        return;
    if (SceneObject* hint = HintObject()) {
        // Ends an earlier shake first, so that quick repeated taps do not run two shakes on the
        // same object.
        Tweens::Kill(*hint, true);
        Tweens::ShakePosition(*hint, {20, 0, 0}, 0.3f, 20, 90, false, true).SetUnscaled();
    }
}

// A locked button takes no clicks, but the press still reaches its object.
void Boosters::ExplainLockWhenTapped(BoosterMode booster) {
    Button* button = ButtonFor(booster);
    if (!button)
        return;
    WeakRef<Boosters> self(this);
    button->Object().AddComponent<PointerHandler>().onPointerUp = [self, booster] {
        if (self)
            self->ExplainLock(booster);
    };
}

void Boosters::ExplainLock(BoosterMode booster) {
    if (UiText* line = hintText.Get())
        line->text = "Unlocks at level " + std::to_string(GameRules::UnlockLevel(booster));
    if (SceneObject* hint = HintObject())
        hint->SetActive(true);
    // Reuses the warning buzz, sound and shake of a wrong target. The message stays up until the
    // next RefreshMode sets the panel by the mode again.
    RejectTarget();
}

void Boosters::OnLevelOver() {
    SetMode(BoosterMode::None);
    RefreshButtons();
}

void Boosters::OnBoardCleared() {
    // Set before OnLevelOver, whose button refresh reads it. Nothing in this class sets it back,
    // so the buttons stay dead for the rest of this bar's life.
    cleared = true;
    OnLevelOver();
}

void Boosters::OnFreezeChanged(bool) {
    RefreshButtons();
}

void Boosters::Inspect(InspectFields& components) const {
    InspectFields& fields = components.AddFields("Boosters").Add("mode", ToName(mode));
    InspectFields& stocks = fields.AddFields("stocks");
    for (BoosterMode booster : {BoosterMode::Hammer, BoosterMode::RemoveArrow, BoosterMode::Freeze})
        stocks.Add(ToName(booster), Count(booster));
}

}  // namespace wr
