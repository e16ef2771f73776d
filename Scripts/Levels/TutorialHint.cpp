/*
 * Shows the player what to do on a level: a text above the board and a hand that taps or drags on
 * it, or presses a booster's button. Start picks the kind of lesson. Plain lessons go through Show
 * and react to events: a block move stops the hand, and a snake leaving ends the lesson or brings
 * on its second step. Booster lessons are followed in OnFrame, which works out the present step
 * from the game's state. The label and both hands belong to the board and are borrowed through
 * weak references, so each use checks that they still exist.
 */
#include "TutorialHint.h"

#include <algorithm>
#include <array>

#include "Boosters.h"
#include "GameEvents.h"
#include "GridBlock.h"
#include "LevelBoard.h"
#include "TapToMoveManualLine.h"
#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "render/SpriteRenderer.h"
#include "text/TextLabel.h"
#include "tween/Tweens.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"

namespace wr {

namespace {

constexpr float HandUp = 1.15f;    // hand scale at rest, in cells
constexpr float HandDown = 0.95f;  // pressed
constexpr float UiHandDown = 0.85f;
// How long a booster lesson looks for its target before giving up.
constexpr float TargetSearchSeconds = 1;

// Changes the alpha alone and leaves the colour as it is. The caller either appends the tween to a
// loop or gives it a target.
Tween FadeHand(SpriteRenderer& hand, float alpha, float seconds) {
    return Tweens::To<float>(
        hand, [](SpriteRenderer& sr) { return sr.color.a; },
        [](SpriteRenderer& sr, float a) { sr.color.a = a; }, alpha, seconds);
}

Tween ScaleTo(SceneObject& object, float scale, float seconds) {
    return Tweens::Scale(object, {scale, scale, scale}, seconds);
}

}  // namespace

// The event sits in a service of the running engine, so its listeners go when that engine goes.
Event<std::string_view, std::string_view>& TutorialHint::Shown() {
    struct Listeners : IService {
        Event<std::string_view, std::string_view> shown;
    };
    return Engine::Current().Service<Listeners>().shown;
}

// --- Lessons -------------------------------------------------------------------------------------------

void TutorialHint::Show(LevelBoard& levelBoard, std::string_view text, bool showHand, Vector3 from,
                        Vector3 to, bool tap) {
    // Set before anything else because CreateWorldHand finds the hand through it. The text is also
    // made before Announce, which reports whatever the label then holds.
    board = &levelBoard;
    const float cell = levelBoard.cellSize;
    CreateText(levelBoard, text);
    std::string_view shownHand = "none";
    // The hand is fetched only when one is asked for; when the board has none, "none" is announced
    // and the text stands alone.
    if (showHand && CreateWorldHand()) {
        tap ? PlayTap(from, cell) : PlayHand(from, to, cell);
        shownHand = tap ? "tap" : "drag";
    }
    Announce(shownHand);
    blockMoved = Subscription(GameEvents::BlockMoved(), [this] { OnBlockMoved(); });
    snakeLeft = Subscription(GameEvents::SnakeLeft(), [this](SceneObject&) { OnSnakeLeft(); });
}

// At most one lesson starts, and the order decides which: a booster lesson comes before an
// authored text or hand, and both come before the introduction of a new block kind. The
// introduction is asked for only when the board allows it, and it may return nothing.
void TutorialHint::Start(LevelBoard& board) {
    if (!board.HasLevel())
        return;
    const LevelData& data = *board.Level();
    SceneObject& object = board.Object();
    if (data.boosterTutorial != BoosterMode::None)
        object.AddComponent<TutorialHint>().ShowBooster(board, data, data.boosterTutorial);
    else if (LevelBoard::HasAuthoredTutorial(data))
        object.AddComponent<TutorialHint>().Init(board, data);
    else if (auto introduction = board.introduceNewBlocks ? board.IntroduceNewBlock(data) : std::nullopt)
        object.AddComponent<TutorialHint>().Show(board, introduction->text, true, introduction->from,
                                                 introduction->to, introduction->tap);
}

void TutorialHint::Init(LevelBoard& levelBoard, const LevelData& data) {
    Show(levelBoard, data.tutorialText, data.showTutorialHand, levelBoard.CellToWorld(data.handFrom),
         levelBoard.CellToWorld(data.handTo), false);
    if (data.showSecondHand || !data.tutorialText2.empty()) {
        // The whole record is copied, since the second step is shown long after this call. The
        // count is raised to at least 1, so a stored 0 waits for one snake like a 1.
        secondStep = data;
        snakesUntilSecondStep = std::max(1, data.secondStepAfterSnakes);
    }
}

// Sets up the lesson without announcing it; the announcements come from the step updates in
// OnFrame. Block moves are not listened to, so moving a block does not end a booster lesson. The
// hand's starting cell doubles as the place where the target is looked for.
void TutorialHint::ShowBooster(LevelBoard& levelBoard, const LevelData& data, BoosterMode booster) {
    board = &levelBoard;
    cellSize = levelBoard.cellSize;
    targetPos = levelBoard.CellToWorld(data.handFrom);
    lessonBooster = booster;
    lessonStart = Time::Seconds();
    CreateText(levelBoard, ButtonText());
    CreateWorldHand();  // stays invisible until the booster is armed
    snakeLeft = Subscription(GameEvents::SnakeLeft(), [this](SceneObject&) { OnSnakeLeft(); });
}

void TutorialHint::ShowSecondStep() {
    LevelData data = std::move(*secondStep);
    // With secondStep empty, the next snake to leave ends the lesson instead of counting down
    // again.
    secondStep.reset();  // the second step happens once
    // The delay gives the first text time to shrink away. The closure holds its own copy of the
    // data, because the member is already cleared. Unscaled time keeps the delay from depending on
    // the game's time scale.
    Tweens::DelayedCall(*this, 0.7f, [this, data] {
        LevelBoard* levelBoard = board.Get();
        // The board may have gone or the level ended during the delay.
        if (!levelBoard || GameEvents::IsLevelOver())
            return;
        CreateText(*levelBoard, data.tutorialText2);
        std::string_view shownHand = "none";
        if (data.showSecondHand && hand) {
            // The first loop has to stop first, or two sequences would move the same sprite.
            handLoop.Kill();
            PlayHand(levelBoard->CellToWorld(data.handFrom2), levelBoard->CellToWorld(data.handTo2),
                     levelBoard->cellSize);
            shownHand = "drag";
        }
        Announce(shownHand);
    }).SetUnscaled();
}

std::string_view TutorialHint::ButtonText() const {
    switch (lessonBooster) {
        case BoosterMode::Hammer:
            return HammerButtonText;
        case BoosterMode::RemoveArrow:
            return RemoveButtonText;
        default:
            return FreezeButtonText;
    }
}

// Asked for only in the hammer and remove lessons; a freeze has no target on the board.
std::string_view TutorialHint::TargetText() const {
    return lessonBooster == BoosterMode::Hammer ? HammerTargetText : RemoveTargetText;
}

// --- Booster lessons -------------------------------------------------------------------------------------

void TutorialHint::OnFrame() {
    // A card (the pause page, a result panel) is drawn over the board: the text, which stands above the
    // board's top row, would peek out cut by the card's edge, so it steps aside while one is up.
    if (TextLabel* label = hint.Get())
        label->SetEnabled(!GameEvents::InputBlocked());
    if (lessonBooster == BoosterMode::None || lessonStep == Step::Finished)
        return;
    // A freeze acts on the timer, so its lesson needs no target and skips the search.
    if (lessonBooster == BoosterMode::Freeze)
        UpdateFreezeLesson();
    else if (FindTarget())
        UpdateLesson();
}

// Returns whether the step check may run, not whether a target was found. A target is kept once
// found. Until then the point is searched again each frame; for a lesson started at second 10 the
// answer becomes true from second 11 even with nothing there, and UpdateLesson then finds no
// target and finishes.
bool TutorialHint::FindTarget() {
    if (targetBlock || targetSnake)
        return true;
    std::array<Collider*, 16> found{};
    int count = Engine::Current().Service<PhysicsWorld>().OverlapPoint(targetPos.XY(), {}, found);
    for (int i = 0; i < count && !targetBlock && !targetSnake; ++i) {
        SceneObject& object = found[static_cast<std::size_t>(i)]->Object();
        // A block's collider may sit on a child object, so its parents are searched too; a snake
        // is looked for on the collider's own object.
        if (lessonBooster == BoosterMode::Hammer)
            targetBlock = object.GetComponentInParent<GridBlock>();
        else
            targetSnake = object.GetComponent<TapToMoveManualLine>();
    }
    // Without a target the lesson ends once the search time is over (the step check finishes it).
    return targetBlock || targetSnake || Time::Seconds() - lessonStart >= TargetSearchSeconds;
}

// The step is worked out afresh each frame instead of being advanced. If the player puts the
// booster away unused, the lesson therefore returns to PressButton by itself. Finished is final,
// because OnFrame no longer calls this once it is reached.
void TutorialHint::UpdateLesson() {
    Step step = Step::PressButton;
    if (GameEvents::IsLevelOver()) {
        step = Step::Finished;
    } else if (lessonBooster == BoosterMode::Hammer) {
        const GridBlock* block = targetBlock.Get();
        if (!block || block->IsBroken())
            step = Step::Finished;
        else if (GameEvents::ActiveBooster() == BoosterMode::Hammer)
            step = Step::UseBooster;
    } else {
        const TapToMoveManualLine* snake = targetSnake.Get();
        // A snake already on its way has left the spot the hand would point at, so the lesson ends
        // there too.
        if (!snake || snake->IsRemoved() || snake->IsMoving())
            step = Step::Finished;
        else if (GameEvents::ActiveBooster() == BoosterMode::RemoveArrow)
            step = Step::UseBooster;
    }
    // The hands and the text are touched only when the step changes; otherwise the loops would
    // restart each frame.
    if (step == lessonStep)
        return;
    lessonStep = step;
    // Both hands go before either is shown, so the board and the button are not pointed at
    // together.
    HideHand();
    HideUiHand();
    if (step == Step::PressButton) {
        SetText(ButtonText());
        ShowUiHand();
        // ShowUiHand gives up silently without a button or a hand. The old loop was killed just
        // above, so an active loop means the hand did appear.
        Announce(uiHandLoop.IsActive() ? "ui" : "none");
    } else if (step == Step::UseBooster) {
        SetText(TargetText());
        if (hand)
            PlayTap(targetPos, cellSize);
        Announce(hand ? "tap" : "none");
    }
}

void TutorialHint::UpdateFreezeLesson() {
    const bool done = GameEvents::IsLevelOver() || GameEvents::IsTimerFrozen();
    // Once Finished is stored, OnFrame stops calling this, so the timer running again does not
    // bring the button prompt back.
    if (lessonStep == (done ? Step::Finished : Step::PressButton))
        return;
    lessonStep = done ? Step::Finished : Step::PressButton;
    HideUiHand();
    if (!done) {
        SetText(ButtonText());
        ShowUiHand();
        Announce(uiHandLoop.IsActive() ? "ui" : "none");
    } else if (GameEvents::IsTimerFrozen()) {
        SetText(FrozenText);
        Announce("none");
    }
}

// --- Text ----------------------------------------------------------------------------------------------

std::string_view TutorialHint::Text() const {
    const TextLabel* label = hint.Get();
    return label ? std::string_view(label->text) : std::string_view();
}

void TutorialHint::CreateText(const LevelBoard& levelBoard, std::string_view text) {
    // Cleared first, so that an empty text or a missing label leaves no hint behind and Text and
    // Announce see none.
    hint.Reset();
    TextLabel* label = levelBoard.tutorialText.Get();
    if (text.empty() || !label || !levelBoard.HasLevel())
        return;
    hint = label;
    SceneObject& object = label->Object();
    object.SetActive(true);
    const float cell = levelBoard.cellSize;
    // Half of width - 1 cells leads from the first column to the middle: with 6 columns and a cell
    // of 1 the shift is 2.5, midway between columns 0 and 5.
    const auto width = static_cast<float>(levelBoard.Level()->width);
    // Centred over the columns, a little above the middle of the row above the top row.
    object.SetPosition(levelBoard.CellToWorld({0, levelBoard.Level()->height}) +
                       Vector3(cell * (width - 1) * 0.5f, cell * 0.35f, 0));
    label->text = std::string(text);
    // Long lines shrink to stay inside the box rather than spill over the board.
    label->autoSize = true;
    label->maxFontSize = label->fontSize = 5 * cell;
    label->minFontSize = 2.5f * cell;
    // Narrow boards still get a box 6 cells wide: with 4 columns the box is 6 cells, with 8
    // columns it is 8.
    label->boxSize = {cell * std::max(width, 6.0f), 2 * cell};
    // A shrink may still be running on this label and would work against the growth that starts
    // from zero here. The new tween has this component as its target, so OnDestroy ends it as
    // well.
    textTween.Kill();
    object.SetLocalScale(Vector3());
    textTween =
        Tweens::Scale(object, Vector3::One(), 0.4f).SetEase(Ease::OutBack).SetDelay(0.3f).SetTarget(*this);
}

void TutorialHint::SetText(std::string_view text) {
    // Once a snake has left, the label has been given up and this does nothing.
    if (TextLabel* label = hint.Get())
        label->text = std::string(text);
}

// The label is scaled to nothing but keeps its text and stays active. The caller decides whether
// to let go of hint, and must do so after this call, which still needs it.
void TutorialHint::ShrinkText(float seconds) {
    TextLabel* label = hint.Get();
    if (!label)
        return;
    textTween.Kill();
    textTween = Tweens::Scale(label->Object(), Vector3(), seconds).SetEase(Ease::InBack).SetTarget(*this);
}

// --- Hands ---------------------------------------------------------------------------------------------

bool TutorialHint::CreateWorldHand() {
    // Also says whether there is a hand to animate. It starts transparent, so a booster lesson can
    // fetch it early and leave it unseen until PlayTap.
    LevelBoard* levelBoard = board.Get();
    hand = levelBoard ? levelBoard->tutorialHand.Get() : nullptr;
    SpriteRenderer* sr = hand.Get();
    if (!sr)
        return false;
    sr->Object().SetActive(true);
    sr->color = Color::White().WithAlpha(0);  // a loop fades it in
    return true;
}

// Puts the hand in place at its resting size, unseen, and opens an endless sequence in handLoop.
// The caller appends the actual motion; null means the hand is gone and there is nothing to append
// to.
SpriteRenderer* TutorialHint::PlaceHand(Vector3 at, float cell) {
    SpriteRenderer* sr = hand.Get();
    if (!sr)
        return nullptr;
    sr->Object().SetPosition(at);
    sr->Object().SetLocalScale(Vector3::One() * (HandUp * cell));
    sr->color.a = 0;
    handLoop = Tweens::NewSequence(*this);
    handLoop.SetLoops(-1, LoopType::Restart);
    return sr;
}

void TutorialHint::PlayTap(Vector3 at, float cell) {
    SpriteRenderer* sr = PlaceHand(at, cell);
    if (!sr)
        return;
    SceneObject& object = sr->Object();
    // One round lasts 0.6 + 0.2 + 4 * 0.12 + 0.5 + 0.25 + 0.4 = 2.43 seconds.
    handLoop.AppendInterval(0.6f)
        .Append(FadeHand(*sr, 1, 0.2f))
        .Append(ScaleTo(object, HandDown * cell, 0.12f))  // a double tap
        .Append(ScaleTo(object, HandUp * cell, 0.12f))
        .Append(ScaleTo(object, HandDown * cell, 0.12f))
        .Append(ScaleTo(object, HandUp * cell, 0.12f))
        .AppendInterval(0.5f)
        .Append(FadeHand(*sr, 0, 0.25f))
        .AppendInterval(0.4f);
}

void TutorialHint::PlayHand(Vector3 from, Vector3 to, float cell) {
    SpriteRenderer* sr = PlaceHand(from, cell);
    if (!sr)
        return;
    SceneObject& object = sr->Object();
    // One round lasts 2.6 seconds. The hand has faded out before the loop restarts, so its jump
    // back to the start is not seen.
    handLoop.AppendInterval(0.6f)
        .Append(FadeHand(*sr, 1, 0.2f))
        .Append(ScaleTo(object, HandDown * cell, 0.15f))  // press, drag, release
        .Append(Tweens::Move(object, to, 0.8f).SetEase(Ease::InOutSine))
        .AppendInterval(0.15f)
        .Append(ScaleTo(object, HandUp * cell, 0.15f))
        .Append(FadeHand(*sr, 0, 0.25f))
        .AppendInterval(0.3f);
}

void TutorialHint::HideHand() {
    SpriteRenderer* sr = hand.Get();
    if (!sr || !handLoop.IsActive())
        return;
    // The loop must stop before the alpha is changed, or it would keep writing its own value.
    handLoop.Kill();
    // In a booster lesson the next step may start PlayTap at once on the same sprite, and a fade
    // still running would compete with it. Plain lessons can afford the soft fade.
    if (lessonBooster != BoosterMode::None)
        sr->color.a = 0;
    else
        FadeHand(*sr, 0, 0.2f).SetTarget(*this);
}

void TutorialHint::ShowUiHand() {
    const Boosters* bar = Boosters::Instance();
    const Button* button = bar ? bar->ButtonFor(lessonBooster) : nullptr;
    const LevelBoard* levelBoard = board.Get();
    RectTransform* rect = levelBoard ? levelBoard->tutorialHandUI.Get() : nullptr;
    if (!button || !rect)
        return;
    uiHand = rect;
    SceneObject& object = rect->Object();
    object.SetActive(true);
    // As the last sibling the hand is drawn over the others under its parent, so they do not cover
    // it.
    object.SetAsLastSibling();
    object.SetPosition(button->Object().Position());
    object.SetLocalScale(Vector3::One());
    // The loop's callback holds weak references, because the button or the hand may be destroyed
    // while the loop still runs.
    WeakRef<const Button> target = button;
    WeakRef<SceneObject> handObject = &object;
    uiHandLoop = Tweens::NewSequence(*this);
    uiHandLoop.AppendInterval(0.3f)
        .Append(ScaleTo(object, UiHandDown, 0.12f))
        .Append(ScaleTo(object, 1, 0.12f))
        .Append(ScaleTo(object, UiHandDown, 0.12f))
        .Append(ScaleTo(object, 1, 0.12f))
        .AppendInterval(0.6f);
    // The hand follows the button wherever it moves (the bar slides in, buttons punch).
    uiHandLoop.SetLoops(-1, LoopType::Restart).OnUpdate([target, handObject] {
        const Button* b = target.Get();
        SceneObject* h = handObject.Get();
        if (b && h)
            h->SetPosition(b->Object().Position());
    });
}

void TutorialHint::HideUiHand() {
    // May be called when no hand was shown. The object is switched off as well, since stopping the
    // loop alone would leave the hand standing on the button.
    uiHandLoop.Kill();
    if (RectTransform* rect = uiHand.Get())
        rect->Object().SetActive(false);
}

// --- Events --------------------------------------------------------------------------------------------

void TutorialHint::OnBlockMoved() {
    HideHand();  // the drag demonstration stops as soon as the player moves a block
}

void TutorialHint::OnSnakeLeft() {
    if (secondStep) {
        HideHand();
        // With a count of 2, the first snake brings it to 1 and returns; the second brings it to 0
        // and starts the second step. The hand stops at the first snake already.
        if (--snakesUntilSecondStep > 0)
            return;
        ShrinkText(0.2f);
        ShowSecondStep();
        return;
    }
    // In a booster lesson the step updates own the hand, so it is left to them.
    if (lessonBooster == BoosterMode::None)
        HideHand();
    if (hint) {
        // ShrinkText reaches the label through hint, so hint is let go afterwards.
        ShrinkText(0.25f);
        hint.Reset();
    }
}

void TutorialHint::Announce(std::string_view shownHand) {
    // Nothing is raised when there is neither a text nor a hand. A hand alone is announced with an
    // empty text.
    if (hint || shownHand != "none")
        Shown().Raise(Text(), shownHand);
}

void TutorialHint::Inspect(InspectFields& components) const {
    // A missing or inactive hand reports null for its alpha, which tells it apart from an active
    // hand faded to 0.
    const SpriteRenderer* sr = hand.Get();
    components.AddFields("TutorialHint")
        .Add("text", Text())
        .Add("lesson", ToName(lessonBooster))
        .Add("step", static_cast<int>(lessonStep))
        .Add("handAlpha",
             sr && sr->Object().ActiveInHierarchy() ? InspectFields::Value(sr->color.a) : nullptr)
        .Add("uiHand", uiHandLoop.IsActive())
        .Add("snakesUntilSecondStep", secondStep ? InspectFields::Value(snakesUntilSecondStep) : nullptr);
}

void TutorialHint::OnDestroy() {
    // Subscriptions and tweens call back into this component, so they end with it; killing by
    // target also stops a second step still waiting. The button hand belongs to the board and
    // would stay visible, so it is hidden here.
    blockMoved.Reset();
    snakeLeft.Reset();
    Tweens::Kill(*this);
    HideUiHand();
}

}  // namespace wr
