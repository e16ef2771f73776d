#pragma once
// GridBlock: one block on the board. It is built from its level record, follows the player's drag
// cell by cell along the axes its kind allows (carrying its linked partners), and changes state as
// snakes leave: ice thaws and counted chains open after a number of snakes, keyed chains when the snake
// that carries their key leaves. The hammer breaks it.
//
// A step moves the colliders at once and leaves the sprite behind, which then glides into the new cell.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "BlockDef.h"
#include "BlockKind.h"
#include "BoardArt.h"
#include "Cell.h"
#include "GameRules.h"
#include "IBreakable.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"
#include "core/WeakRef.h"
#include "render/Sprite.h"

namespace wr {

class KinematicBody;
class LevelBoard;
class LineRenderer;
class SceneObject;
class SpriteRenderer;
class TapToMoveManualLine;
class TextLabel;

class GridBlock : public Component, public IBreakable {
public:
    static constexpr std::array<Color, 4> KeyColors = {
        Color::FromBytes(255, 204, 0), Color::FromBytes(90, 220, 255), Color::FromBytes(255, 120, 200),
        Color::FromBytes(150, 240, 90)};
    /// Successful steps one pointer frame may take, however far the pointer went.
    static constexpr int MaxStepsPerFrame = 64;
    static constexpr Color ChainColor = Color::FromBytes(120, 128, 148);  // the fragments of an opened chain
    /// A held block (with its group) lifts: it grows by this share, about its centre, with the ease of
    /// the step's glide, and draws above its neighbours until it has settled again.
    static constexpr float LiftScale = 1.08f;

    int blockIndex = -1;  // index in the level record's block list; set by the board

    /// Builds the block from its record for the board: cells, colliders, sprite, lock and counter.
    void Init(LevelBoard& levelBoard, const BlockDef& def);
    /// The pictures Init asks for: the block's own and, for ice and chains, its open look.
    static std::vector<BoardArt::BlockLook> Looks(const BlockDef& def);
    /// Links the block with the other members of its group (the same list, in built order, for all).
    void LinkWith(const std::vector<WeakRef<GridBlock>>& group);
    /// Gives a keyed chain the snake that carries its key; lockIndex picks the key's colour.
    void SetKey(TapToMoveManualLine* snake, int lockIndex);

    /// Whether the block and its unbroken partners could all move by the unit step now.
    bool CanStep(Cell step) const;
    /// Moves the link line's points onto the members' sprites as they are drawn now.
    void UpdateLinkLine();

    bool CanBreak() const override { return !broken; }
    /// Frees the block's cells at once, takes it out of its group and removes it after a short burst.
    void Break() override;

    BlockKind Kind() const { return kind; }
    int IceCount() const { return iceCount; }
    int LinkGroup() const { return linkGroup; }
    Cell Origin() const { return origin; }
    std::span<const Cell> Shape() const { return shape; }
    bool IsBroken() const { return broken; }
    bool IsDragging() const { return dragging; }
    /// Lifted while its group is held.
    bool IsLifted() const { return lifted; }
    /// Whether the rim of an armed hammer is shown round the block.
    bool IsOutlined() const;
    bool IsKeyed() const { return keyed; }
    bool IsKeyFlying() const { return keyFlying; }
    Color BlockColor() const { return blockColor; }
    bool CanMoveX() const { return GameRules::MovesAlongX(kind); }
    bool CanMoveY() const { return GameRules::MovesAlongY(kind); }
    /// Its own kind slides and no partner is fixed, frozen or chained.
    bool CanMove() const;

    SceneObject* Visual() const;
    TextLabel* CounterText() const { return counterText.Get(); }
    SceneObject* LockIcon() const { return lockIcon.Get(); }
    SceneObject* KeyIcon() const { return keyIcon.Get(); }
    LineRenderer* LinkLine() const { return linkLine.Get(); }
    std::vector<GridBlock*> Partners() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerHeld(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Inspect(InspectFields& components) const override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

private:
    // Movement
    /// The cell under the pointer, while the block has a board.
    std::optional<Cell> PointerCell(const PointerEvent& event) const;
    void StepTowards(Cell target);
    bool TryStep(Cell step);
    bool CanStepAlone(Cell step, std::span<const KinematicBody* const> ignore) const;
    void MoveBy(Cell step);
    void Settle();
    void Wobble();
    /// Lifts the group on a grab and lets it settle when the drag ends, however it ends.
    void SetDragging(bool held);
    void Lift(bool up);
    /// Where the lift's scale-up puts the visual so that the block grows about its centre.
    Vector3 LiftShift() const;
    /// Shows or hides the rim of an armed hammer.
    void ShowOutline(bool shown);

    // States
    void CreateCounter(const SpriteRenderer& sr);
    void OnSnakeLeft(SceneObject& snake);
    void Thaw();
    void Unchain();
    void Repaint();
    void PunchOpen();
    void RemoveCounter();
    void FollowKeySnake();
    void FlyKeyToLock();
    float CellSize() const;
    /// The world centres of the block's cells.
    std::vector<Vector3> CellPositions() const;

    BlockKind kind = BlockKind::Free;
    int iceCount = 1;
    int linkGroup = 0;
    WeakRef<LevelBoard> board;
    Cell origin;
    std::vector<Cell> shape;  // relative to origin, in record order
    WeakRef<KinematicBody> body;
    WeakRef<SceneObject> visual;
    Color blockColor;
    Color thawedColor;
    std::shared_ptr<Sprite> openLook;  // painted with the block: opening mid-play then paints nothing
    WeakRef<TextLabel> counterText;
    WeakRef<SpriteRenderer> spriteRenderer;
    WeakRef<SceneObject> lockIcon;
    std::vector<WeakRef<GridBlock>> partners;
    WeakRef<LineRenderer> linkLine;
    std::vector<WeakRef<GridBlock>> linkedGroup;  // only on the group's first block
    bool keyed = false;
    WeakRef<TapToMoveManualLine> keySnake;
    WeakRef<SceneObject> keyIcon;
    bool keyFlying = false;
    bool dragging = false;
    bool lifted = false;
    float lift = 0;     // how far the lift has gone, 0 resting to 1 lifted
    Vector3 liftShift;  // the part of the visual's local position that LiftShift put there
    Cell grabOffset;
    std::vector<WeakRef<LineRenderer>> outline;  // made when first shown
    bool broken = false;
    Subscription snakeLeft;
    Subscription boosterChanged;
};

}  // namespace wr
