#pragma once
// TutorialHint: teaches inside a level. It shows a line of text over the board and animates a pointing
// hand: in the world, tapping a cell or dragging from one cell to another; on the HUD, pressing a
// booster button. Three kinds of lesson run on it: an authored tutorial from the level record (a first
// step, and a second one after some snakes have left), a new-block introduction (Show), and a booster
// lesson that walks the player through pressing the booster and using it, watching the game every frame.
//
// The text label and the two hands are scene objects the board holds; this component only shows, moves
// and hides them. Every tween it starts is its own, so they all stop with it.
#include <string>
#include <string_view>

#include "BoosterMode.h"
#include "LevelData.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"
#include "core/WeakRef.h"
#include "tween/Sequence.h"

namespace wr {

class GridBlock;
class LevelBoard;
class RectTransform;
class SpriteRenderer;
class TapToMoveManualLine;
class TextLabel;

class TutorialHint : public Component {
public:
    static constexpr std::string_view HammerButtonText = "Stuck? Tap the HAMMER!";
    static constexpr std::string_view RemoveButtonText = "Snakes stuck face to face? Tap REMOVE!";
    static constexpr std::string_view FreezeButtonText = "Tap FREEZE to stop the clock!";
    static constexpr std::string_view HammerTargetText = "Now tap the grey block to smash it!";
    static constexpr std::string_view RemoveTargetText = "Now tap a snake to remove it!";
    static constexpr std::string_view FrozenText = "Clock frozen! Now clear the board!";

    /// Booster-lesson steps.
    enum class Step { NotStarted, PressButton, UseBooster, Finished };

    /// Raised whenever a lesson shows something new: the text on show and the hand that plays
    /// ("drag", "tap", "ui" or "none"). The event lives with the running engine.
    static Event<std::string_view, std::string_view>& Shown();

    /// Starts the lesson of the board's level, if it has one: a booster lesson first, then an authored
    /// tutorial, then the introduction of a block kind the player has not met (when the board asks for it).
    static void Start(LevelBoard& board);

    /// Authored tutorial: the first step now, the second armed for after the record's snake count.
    void Init(LevelBoard& board, const LevelData& data);
    /// Shows the text and, when asked, a hand tapping at from (tap) or dragging from from to to.
    void Show(LevelBoard& board, std::string_view text, bool showHand, Vector3 from, Vector3 to, bool tap);
    /// Starts a booster lesson whose target is the record's handFrom cell.
    void ShowBooster(LevelBoard& board, const LevelData& data, BoosterMode booster);

    /// Whether a booster lesson is still walking the player through its steps.
    bool Teaching() const { return lessonBooster != BoosterMode::None && lessonStep != Step::Finished; }
    /// The text on show, empty when none is.
    std::string_view Text() const;
    void Inspect(InspectFields& components) const override;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ShowSecondStep();
    std::string_view ButtonText() const;
    std::string_view TargetText() const;
    /// Finds the lesson's target; false while it is still being looked for.
    bool FindTarget();
    void UpdateLesson();
    void UpdateFreezeLesson();
    void CreateText(const LevelBoard& board, std::string_view text);
    void SetText(std::string_view text);
    void ShrinkText(float seconds);
    bool CreateWorldHand();
    void ShowUiHand();
    void HideUiHand();
    /// Puts the world hand at rest at the point, invisible, with a fresh endless loop to fill.
    SpriteRenderer* PlaceHand(Vector3 at, float cell);
    void PlayTap(Vector3 at, float cell);
    void PlayHand(Vector3 from, Vector3 to, float cell);
    void HideHand();
    void OnBlockMoved();
    void OnSnakeLeft();
    void Announce(std::string_view hand);

    WeakRef<LevelBoard> board;
    WeakRef<SpriteRenderer> hand;
    WeakRef<TextLabel> hint;
    Sequence handLoop;
    Tween textTween;
    BoosterMode lessonBooster = BoosterMode::None;
    Step lessonStep = Step::NotStarted;
    WeakRef<GridBlock> targetBlock;
    WeakRef<TapToMoveManualLine> targetSnake;
    Vector3 targetPos;
    float lessonStart = 0;
    float cellSize = 1;
    WeakRef<RectTransform> uiHand;
    Sequence uiHandLoop;
    std::optional<LevelData> secondStep;
    int snakesUntilSecondStep = 0;
    Subscription blockMoved;
    Subscription snakeLeft;
};

}  // namespace wr
