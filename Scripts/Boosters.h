#pragma once
// Boosters: the booster bar of the level HUD. The hammer breaks a block, the remover takes a waiting
// snake off the board and the freeze stops the level clock. Hammer and remover are armed by their
// button and spent on the next fitting tap on the board, which the bar takes over through the hub's
// tap interceptor; the freeze acts at once. Stocks persist in the preferences; each booster unlocks
// at a fixed level, and until then its button shows that level and a tap on it says so on the hint line.
//
// Each button is expected to have a child "Icon" with a UI image and a child "Lock", hidden by default.
#include <array>
#include <string_view>

#include "BoosterMode.h"
#include "GameRules.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/InstanceSlot.h"
#include "core/WeakRef.h"
#include "tween/Tween.h"

namespace wr {

class Button;
class SceneObject;
class UiText;

class Boosters : public Component {
public:
    static constexpr int StartingCount = GameRules::StartingStock;
    static constexpr std::string_view CountKey = "Booster_";
    /// Marks a booster whose lesson has once topped up an empty stock (the hint line said so then).
    static constexpr std::string_view GiftKey = "BoosterGift_";
    /// The level numbers at which the boosters unlock.
    struct BoosterUnlocks {
        static constexpr int Hammer = GameRules::UnlockLevel(BoosterMode::Hammer);
        static constexpr int RemoveArrow = GameRules::UnlockLevel(BoosterMode::RemoveArrow);
        static constexpr int Freeze = GameRules::UnlockLevel(BoosterMode::Freeze);
    };

    float freezeDuration = GameRules::FreezeSeconds;
    WeakRef<Button> hammerButton;
    WeakRef<UiText> hammerCountText;
    WeakRef<Button> removeArrowButton;
    WeakRef<UiText> removeArrowCountText;
    WeakRef<Button> freezeButton;
    WeakRef<UiText> freezeCountText;
    WeakRef<UiText> hintText;       // optional: the line shown while a booster is armed
    WeakRef<SceneObject> hintRoot;  // optional: the panel holding the hint line

    /// The bar of the open level scene, or null.
    static Boosters* Instance() { return InstanceSlot<Boosters>().Get(); }
    BoosterMode Mode() const { return mode; }
    static int HammerUses() { return Count(BoosterMode::Hammer); }
    static int RemoveArrowUses() { return Count(BoosterMode::RemoveArrow); }
    static int FreezeUses() { return Count(BoosterMode::Freeze); }

    /// The stock of the booster, StartingCount when never stored.
    static int Count(BoosterMode booster);
    /// Changes the stock (never below 0), saves it at once and refreshes the bar.
    static void Add(BoosterMode booster, int amount);
    /// True without a board level, or from the given level number on.
    static bool IsUnlocked(int unlockLevel);
    /// Dims the button's icon, shows its lock and lets the label size itself; the label's text ("LV" and
    /// the unlock level) comes with the next count refresh.
    static void ShowLocked(Button* button, UiText* countText, int unlockLevel);
    /// The level runs against a clock that is not frozen.
    static bool CanFreeze();

    /// The button of the booster; null for None or a missing button.
    Button* ButtonFor(BoosterMode booster) const;
    /// Arms the booster, or disarms it when it is the one already armed (with click feedback).
    void ToggleMode(BoosterMode newMode);
    /// Arms the booster without feedback (None disarms).
    void SetMode(BoosterMode newMode);
    void OnFreezeClicked();
    /// The tap interceptor: whether the armed booster took the tap on this snake or block.
    bool HandleTap(SceneObject& target);

    void Inspect(InspectFields& components) const override;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void RefreshCounts();
    void RefreshMode();
    void RefreshButtons();
    void OnLevelOver();
    /// Tops the lesson's booster up to the lesson stock; says so on the hint line the first time.
    void GiveLessonBooster();
    /// A lesson level gives back what a failed attempt spent.
    void OnLevelFailed();
    void Spend(BoosterMode booster);
    /// The level is won from here on: a booster used in the completion delay would be wasted.
    void OnBoardCleared();
    void OnFreezeChanged(bool frozen);
    void RejectTarget();
    /// Has a tap on the locked booster's button say on the hint line when it unlocks.
    void ExplainLockWhenTapped(BoosterMode booster);
    void ExplainLock(BoosterMode booster);
    /// The hint panel when there is one, else the hint line's own object.
    SceneObject* HintObject() const;
    bool IsUnlockedInLevel(BoosterMode booster) const;

    BoosterMode mode = BoosterMode::None;
    Tween pulse;
    bool hammerUnlocked = true;
    bool removeArrowUnlocked = true;
    bool freezeUnlocked = true;
    int tapInterceptorToken = 0;
    bool cleared = false;
    BoosterMode lesson = BoosterMode::None;  // the booster this level teaches
    std::array<int, 4> spent{};              // uses in this attempt, by BoosterMode
    Subscription levelOver;
    Subscription levelFailed;
    Subscription boardCleared;
    Subscription freezeChanged;
};

}  // namespace wr
