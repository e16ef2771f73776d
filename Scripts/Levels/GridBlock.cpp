/*
 * Runs one block of the board, from its colliders and picture to dragging, opening and breaking.
 * Its cell changes in whole steps: pointer events give a target cell, StepTowards takes unit steps
 * towards it, and a step is tested in the physics world for the whole linked group before any
 * member moves. The picture lags behind and is eased into place by frame. Ice and chains wait for
 * the event of a leaving snake. Init must come before SetKey, which needs the keyed flag and the
 * lock made there. A broken block refuses drags, steps and openings while its last tween plays.
 */
#include "GridBlock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "BlockOutline.h"
#include "BoardArt.h"
#include "BoosterMode.h"
#include "FX.h"
#include "GameEvents.h"
#include "GameLook.h"
#include "Haptics.h"
#include "LevelBoard.h"
#include "SoundManager.h"
#include "TapToMoveManualLine.h"
#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "physics/BoxCollider.h"
#include "physics/KinematicBody.h"
#include "physics/PhysicsWorld.h"
#include "render/Gradient.h"
#include "render/LineRenderer.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "storage/Resources.h"
#include "text/TextLabel.h"
#include "tween/Tweens.h"

namespace wr {

namespace {

constexpr std::string_view LockPath = "GameAssets/Sprites/lock";
// The share of its cell a block's box collider covers, leaving a gap between the cells of one block.
constexpr float ColliderShare = 0.9f;

// Each comparison counts as 0 or 1, so -4 gives 0 - 1 = -1 and 0 gives 0.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

void SyncPhysics() {
    Engine::Current().Service<PhysicsWorld>().SyncTransforms();
}

// The tween holds only a weak reference, because the object may be destroyed by other means before
// the tween completes.
void DestroyWhenDone(Tween& tween, SceneObject& object) {
    tween.OnComplete([ref = WeakRef<SceneObject>(&object)] {
        if (SceneObject* o = ref.Get())
            o->Destroy();
    });
}

// The lock picture is optional art: without it a chained block simply shows no lock. It joins the
// atlas so that locks draw with the blocks under them.
struct LockArt : IService {
    // Kept apart from the sprite, so that a missing picture is remembered as well and not looked
    // for again.
    bool looked = false;
    std::shared_ptr<Sprite> sprite;
};

std::shared_ptr<Sprite> LockSprite() {
    auto& art = Engine::Current().Service<LockArt>();
    // The exchange sets the flag before the lookup, so a failed lookup also counts as done.
    if (!std::exchange(art.looked, true) && Resources::ResolvePath(LockPath, {".png", ".jpg", ".jpeg"}))
        if (std::optional<Image> picture = Resources::LoadImage(LockPath))
            art.sprite = SpriteAtlas::Current().Add(*picture, {0.5f, 0.5f},
                                                    static_cast<float>(picture->width), {}, "Lock");
    return art.sprite;
}

// Where a counter sits: the mean of the cells, or for a bent shape the cell nearest to it.
Vector2 AnchorPoint(std::span<const Cell> shape) {
    // The shape must have at least one cell, as the sum is divided by its size.
    Vector2 mean;
    for (Cell cell : shape)
        mean += Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
    mean = mean / static_cast<float>(shape.size());
    bool column = std::all_of(shape.begin(), shape.end(), [&](Cell c) { return c.x == shape[0].x; });
    bool row = std::all_of(shape.begin(), shape.end(), [&](Cell c) { return c.y == shape[0].y; });
    if (column || row)
        return mean;
    // For cells (0, 0), (0, 1) and (1, 0) the mean is (1/3, 1/3), and (0, 0) wins with a squared
    // distance of 2/9 against 5/9. On a tie the earlier cell stays, so a 2 x 2 square uses its
    // first cell.
    Vector2 nearest;
    float best = INFINITY;
    for (Cell cell : shape) {
        Vector2 p(static_cast<float>(cell.x), static_cast<float>(cell.y));
        if (float d = (p - mean).LengthSquared(); d < best) {
            best = d;
            nearest = p;
        }
    }
    return nearest;
}

// The lowest column and row of the record's cells, which becomes the block's cell (0, 0).
Cell LowerLeft(const BlockDef& def) {
    // Column and row are minimised separately, so the result need not be a cell of the block: (2,
    // 5) and (3, 4) give (2, 4).
    Cell origin{INT_MAX, INT_MAX};
    for (Cell cell : def.cells)
        origin = {std::min(origin.x, cell.x), std::min(origin.y, cell.y)};
    return origin;
}

}  // namespace

// --- Construction ------------------------------------------------------------------------------------

std::vector<BoardArt::BlockLook> GridBlock::Looks(const BlockDef& def) {
    // Relative cells are never negative, as BlockSprite requires, because the lowest column and
    // row are taken off.
    std::vector<Cell> cells;
    for (Cell cell : def.cells)
        cells.push_back(cell - LowerLeft(def));
    const bool linked = def.linkGroup != 0;
    std::vector<BoardArt::BlockLook> looks{{cells, def.kind, BoardArt::BlockColor(def), linked}};
    // The second look is the block once opened. Ice then shows its palette colour, while a chained
    // block keeps the colour it had. Init relies on this order, and on a second look existing for
    // these two kinds only.
    if (def.kind == BlockKind::Ice || def.kind == BlockKind::Chained)
        looks.push_back({cells, BlockKind::Free,
                         def.kind == BlockKind::Ice ? GameLook::PaletteColor(def.colorIndex) : looks[0].color,
                         linked});
    return looks;
}

void GridBlock::Init(LevelBoard& levelBoard, const BlockDef& def) {
    board = &levelBoard;
    kind = def.kind;
    iceCount = GameRules::SnakesToOpen(def.iceCount);
    linkGroup = def.linkGroup;
    keyed = GameRules::Keyed(kind, def.keySnake);

    // From here on the record's cells are split into the origin, which moves, and the shape, which
    // stays fixed.
    origin = LowerLeft(def);
    std::vector<BoardArt::BlockLook> looks = Looks(def);
    shape = looks[0].shape;

    const float c = levelBoard.cellSize;
    Object().SetPosition(levelBoard.CellToWorld(origin));
    // All the boxes share this one body, which is what CanStep puts on the ignore list for the
    // block.
    body = &Object().AddComponent<KinematicBody>();
    // With a cell size of 1 a box reaches 0.45 from its centre, while the 0.8 wide square that
    // IsFree tests on the next cell begins at 0.6, so neighbours do not touch it.
    for (Cell cell : shape) {
        auto& box = Object().AddComponent<BoxCollider>();
        box.SetOffset({c * static_cast<float>(cell.x), c * static_cast<float>(cell.y)});
        box.SetSize({ColliderShare * c, ColliderShare * c});
    }

    SceneObject& v = SceneObject::Create("Visual", &Object());
    v.SetLocalScale({c, c, c});  // one local unit of the visual is one cell
    visual = &v;
    auto& sr = v.AddComponent<SpriteRenderer>();
    spriteRenderer = &sr;
    blockColor = looks[0].color;
    thawedColor = GameLook::PaletteColor(def.colorIndex);
    sr.sortingOrder = GameLook::BlockOrder;
    // Needs the shape, kind, colour and renderer set above.
    Repaint();
    // Two looks mean ice or a chain, the kinds that carry a lock or a count.
    if (looks.size() > 1) {
        CreateCounter(sr);
        const BoardArt::BlockLook& open = looks[1];
        // Holding this sprite keeps TrimCache from dropping it, so that the block need not be
        // painted at the moment it opens.
        openLook = BoardArt::BlockSprite(open.shape, open.kind, open.color, open.linked);
    }
}

// Tells whether a drag may begin, not whether there is room: a movable block that is hemmed in can
// still be picked up. One iced or chained partner holds the whole group.
bool GridBlock::CanMove() const {
    if (!CanMoveX() && !CanMoveY())
        return false;
    const std::vector<GridBlock*> group = Partners();
    return std::all_of(group.begin(), group.end(),
                       [](const GridBlock* p) { return GameRules::Movable(p->kind); });
}

SceneObject* GridBlock::Visual() const {
    return visual.Get();
}

// Partners that no longer exist are skipped. The block itself is not in the list, as LinkWith
// leaves it out.
std::vector<GridBlock*> GridBlock::Partners() const {
    std::vector<GridBlock*> result;
    for (const WeakRef<GridBlock>& partner : partners)
        if (GridBlock* p = partner.Get())
            result.push_back(p);
    return result;
}

float GridBlock::CellSize() const {
    const LevelBoard* b = board.Get();
    return b ? b->cellSize : 1;
}

// --- Drag --------------------------------------------------------------------------------------------

std::optional<Cell> GridBlock::PointerCell(const PointerEvent& event) const {
    const LevelBoard* b = board.Get();
    if (!b)
        return std::nullopt;
    return b->WorldToCell(event.world);
}

void GridBlock::OnPointerDown(const PointerEvent& event) {
    // The tap is offered to InterceptTap last, so a broken block or blocked input never gets that
    // far.
    if (broken || !board || GameEvents::InputBlocked() || GameEvents::InterceptTap(Object()))
        return;
    if (!CanMove()) {
        Wobble();
        Haptics::Play(HapticType::Light);
        return;
    }
    std::optional<Cell> cell = PointerCell(event);
    if (!cell)
        return;
    SetDragging(true);
    // Remembers which cell was grabbed, so that the block does not jump under the pointer. Grabbed
    // at (3, 3) with its origin at (2, 3), the offset is (1, 0), and a pointer at (5, 3) asks for
    // the origin (4, 3).
    grabOffset = *cell - origin;
    Haptics::Play(HapticType::Selection);
}

void GridBlock::OnPointerHeld(const PointerEvent& event) {
    if (!dragging || broken)
        return;
    // Blocked input ends the drag for good; held events then do nothing until the block is pressed
    // again.
    if (GameEvents::InputBlocked()) {
        SetDragging(false);
        return;
    }
    if (std::optional<Cell> cell = PointerCell(event))
        StepTowards(*cell - grabOffset);
}

void GridBlock::OnPointerUp(const PointerEvent&) {
    if (!dragging)
        return;
    SetDragging(false);
    Haptics::Play(HapticType::Light);
}

// Only the pressed block counts as dragged; its partners are merely lifted, and follow through
// TryStep.
void GridBlock::SetDragging(bool held) {
    dragging = held;
    Lift(held);
    for (GridBlock* partner : Partners())
        partner->Lift(held);
}

// Sets the goal of the lift; Settle eases the size towards it over the next frames.
void GridBlock::Lift(bool up) {
    SpriteRenderer* sr = spriteRenderer.Get();
    if (!sr || broken)
        return;
    lifted = up;
    // Back in its order only once it has settled (Settle), so that it never dips under a neighbour.
    if (up)
        sr->sortingOrder = GameLook::HeldBlockOrder;
}

void GridBlock::StepTowards(Cell target) {
    // Greedy: the longer axis first (a tie goes horizontal); a refused or finished axis falls through.
    for (int steps = 0; steps < MaxStepsPerFrame && origin != target; ++steps) {
        // A free block at (0, 0) sent to (3, 1) with nothing in the way goes right three times,
        // the third on a tie of 1 and 1, then up once. The distances are taken anew for each step,
        // so the leading axis can change on the way.
        const int dx = target.x - origin.x;
        const int dy = target.y - origin.y;
        // A barred or finished axis gives the zero step, which CanStepAlone refuses, so the other
        // axis gets its turn.
        const Cell horizontal = CanMoveX() && dx != 0 ? Cell{Sign(dx), 0} : Cell{};
        const Cell vertical = CanMoveY() && dy != 0 ? Cell{0, Sign(dy)} : Cell{};
        const bool verticalFirst = std::abs(dx) < std::abs(dy);
        if (!TryStep(verticalFirst ? vertical : horizontal) &&
            !TryStep(verticalFirst ? horizontal : vertical))
            return;
    }
}

// A step is taken by the whole group or not at all, since all members are tested before the first
// one moves.
bool GridBlock::TryStep(Cell step) {
    if (!CanStep(step))
        return false;
    MoveBy(step);
    for (GridBlock* partner : Partners())
        if (!partner->broken)
            partner->MoveBy(step);
    // The next step of this drag and the snakes' path tests must see the colliders where they are now.
    SyncPhysics();
    Haptics::Play(HapticType::Selection);
    SoundManager::PlayBlockMove();
    GameEvents::RaiseBlockMoved();
    return true;
}

bool GridBlock::CanStep(Cell step) const {
    // The group ignores its own bodies, so members may step into cells that other members leave.
    std::vector<GridBlock*> members = Partners();
    // Broken partners have no say in the step.
    std::erase_if(members, [](const GridBlock* p) { return p->broken; });
    std::vector<const KinematicBody*> ignore{body.Get()};
    for (const GridBlock* member : members)
        ignore.push_back(member->body.Get());
    // Each member is tested with its own kind, so a horizontal partner keeps the whole group from
    // moving up or down.
    return CanStepAlone(step, ignore) && std::all_of(members.begin(), members.end(), [&](const GridBlock* p) {
               return p->CanStepAlone(step, ignore);
           });
}

bool GridBlock::CanStepAlone(Cell step, std::span<const KinematicBody* const> ignore) const {
    const LevelBoard* b = board.Get();
    if (!b || step == Cell{} || broken || (step.x != 0 && !CanMoveX()) || (step.y != 0 && !CanMoveY()))
        return false;
    // A block on (0, 0) and (1, 0) stepping right tests (1, 0) and (2, 0). The first is still
    // covered by its own collider, so the ignore list must contain its own body.
    return std::all_of(shape.begin(), shape.end(),
                       [&](Cell cell) { return b->IsFree(origin + cell + step, ignore); });
}

// Does not test anything: the caller must have passed CanStep, and must sync the physics world
// afterwards.
void GridBlock::MoveBy(Cell step) {
    const LevelBoard* b = board.Get();
    if (!b)
        return;
    // The logical cell jumps at once, so the next step of the same frame starts from the new
    // origin.
    origin += step;
    Object().SetPosition(b->CellToWorld(origin));
    // The sprite stays where it was on screen and glides after (Settle).
    if (SceneObject* v = visual.Get())
        v->SetLocalPosition(v->LocalPosition() - Vector3(b->cellSize * static_cast<float>(step.x),
                                                         b->cellSize * static_cast<float>(step.y), 0));
}

void GridBlock::OnFrame() {
    Settle();
}

// Eases two things together: the glide back to the block's true place and the growth of a held
// block.
void GridBlock::Settle() {
    SceneObject* v = visual.Get();
    if (!v || broken)
        return;
    // The glide is what lies beyond the lift's shift.
    Vector3 offset = v->LocalPosition() - liftShift;
    const float lengthSquared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    const float liftTarget = lifted ? 1.0f : 0.0f;
    // The comparison is with a squared length, about 0.00001 units. A block at rest leaves here,
    // without touching its transform or the link line.
    if (lengthSquared < 9.99999944e-11f && lift == liftTarget)
        return;
    // An exponential ease of rate 25 per second, the same at any frame rate, for the glide and the lift.
    const float t = math::Clamp01(1 - std::exp(-25 * Time::DeltaSeconds()));
    // At 60 frames a second t is about 0.34, and two such frames cover the same 0.57 of the way as
    // one frame at 30. Below 0.001 units the rest is dropped, since easing alone only creeps
    // closer.
    offset = lengthSquared < 1e-6f ? Vector3{} : Vector3::Lerp(offset, {}, t);
    if (lift != liftTarget) {
        // Snapping to the exact goal lets the equality tests here succeed, and with them the
        // return to the normal drawing order.
        lift = std::abs(lift - liftTarget) < 0.001f ? liftTarget : std::lerp(lift, liftTarget, t);
        // A lift of 0 gives the plain cell size and 1 gives LiftScale times that.
        v->SetLocalScale(Vector3::One() * (CellSize() * (1 + (LiftScale - 1) * lift)));
        if (lift == 0)
            if (SpriteRenderer* sr = spriteRenderer.Get())
                sr->sortingOrder = GameLook::BlockOrder;
    }
    // Must follow the scaling, because LiftShift reads the current scale of the visual. The value
    // is kept so that the next frame can take it off again.
    liftShift = LiftShift();
    v->SetLocalPosition(offset + liftShift);
    UpdateLinkLine();
}

Vector3 GridBlock::LiftShift() const {
    const SceneObject* v = visual.Get();
    if (!v || shape.empty())
        return {};
    // The visual grows about its pivot, the middle of the first cell: shifting it back by the growth of
    // the way to the block's centre keeps that centre in place.
    Vector2 centre;
    for (Cell cell : shape)
        centre += Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
    centre = centre / static_cast<float>(shape.size());
    // For three cells in a row the centre is (1, 0). At cell size 1 and scale 1.1 the growth is
    // 0.1, so the shift is -0.1 and the centre stays at 1.1 - 0.1 = 1.
    const float grown = v->LocalScale().x - CellSize();
    return {-centre.x * grown, -centre.y * grown, 0};
}

void GridBlock::Wobble() {
    SceneObject* v = visual.Get();
    if (!v)
        return;
    // Ends the tween still running on the visual first, so that quick taps do not pile up shakes.
    Tweens::Kill(*v, true);
    const float strength = 0.08f * CellSize();
    Tweens::ShakePosition(*v, {strength, strength, 0}, 0.25f, 25, 90, false, true);
}

// --- Lock and counter --------------------------------------------------------------------------------

void GridBlock::CreateCounter(const SpriteRenderer& sr) {
    SceneObject* v = visual.Get();
    LevelBoard* b = board.Get();
    if (!v || !b)
        return;
    const Vector2 m = AnchorPoint(shape);
    // The lock is drawn just above the block and the count above the lock; without a lock picture
    // the count takes the lower place.
    int nextOrder = sr.sortingOrder + 1;
    if (kind == BlockKind::Chained)
        if (std::shared_ptr<Sprite> lockSprite = LockSprite()) {
            // A child of the visual, so its position and size are in cells and it glides and lifts
            // with the block.
            SceneObject& lock = SceneObject::Create("Lock", v);
            lock.SetLocalPosition({m.x, m.y + 0.05f, 0});
            lock.SetLocalScale({0.62f, 0.62f, 0.62f});
            auto& picture = lock.AddComponent<SpriteRenderer>();
            picture.sprite = lockSprite;
            picture.sortingLayer = sr.sortingLayer;
            picture.sortingOrder = nextOrder++;
            lockIcon = &lock;
        }
    if (keyed)
        return;  // a keyed chain opens with its key, not by count

    const bool ice = kind == BlockKind::Ice;
    SceneObject& counter = SceneObject::Create("Counter", v);
    counter.SetLocalPosition({m.x, m.y + (ice ? 0.05f : -0.06f), 0});
    auto& label = counter.AddComponent<TextLabel>();
    // Shows the number of snakes still awaited, which OnSnakeLeft keeps up to date.
    label.text = std::to_string(iceCount);
    label.font = &b->Font();
    label.fontSize = ice ? 6 : 4;
    label.horizontalAlignment = HorizontalAlignment::Center;
    label.verticalAlignment = VerticalAlignment::Middle;
    label.color = ice ? Color(0.25f, 0.45f, 0.6f, 0.9f) : Color::FromBytes(40, 30, 50);
    if (!ice)
        label.outline = {0.15f, Color::FromBytes(255, 240, 190)};
    label.boxSize = {1, 1};
    label.sortingLayer = sr.sortingLayer;
    label.sortingOrder = nextOrder;
    counterText = &label;
}

void GridBlock::RemoveCounter() {
    std::vector<SceneObject*> pieces;
    if (TextLabel* counter = counterText.Get())
        pieces.push_back(&counter->Object());
    if (SceneObject* lock = lockIcon.Get())
        pieces.push_back(lock);
    // The references are cleared before the pieces have shrunk away, so nothing writes to the old
    // count or flies to the old lock.
    counterText.Reset();
    lockIcon.Reset();
    for (SceneObject* piece : pieces) {
        Tween shrink = Tweens::Scale(*piece, {}, 0.2f);
        // With the block as its target the shrinking ends with the block and is not stopped by
        // PunchOpen, which kills the tweens of the visual.
        shrink.SetEase(Ease::InBack).SetTarget(Object());
        DestroyWhenDone(shrink, *piece);
    }
}

// --- States ------------------------------------------------------------------------------------------

void GridBlock::OnActivate() {
    // The handlers hold weak references, so an event that outlives the block finds nothing to
    // call.
    snakeLeft = Subscription(GameEvents::SnakeLeft(), [self = WeakRef<GridBlock>(this)](SceneObject& snake) {
        if (GridBlock* block = self.Get())
            block->OnSnakeLeft(snake);
    });
    boosterChanged =
        Subscription(GameEvents::BoosterChanged(), [self = WeakRef<GridBlock>(this)](BoosterMode mode) {
            if (GridBlock* block = self.Get())
                block->ShowOutline(mode == BoosterMode::Hammer);
        });
    // The hammer may have been armed before this block became active, in which case the event has
    // already passed.
    ShowOutline(GameEvents::ActiveBooster() == BoosterMode::Hammer);
}

// An inactive block does not hear of leaving snakes, so its count stands still.
void GridBlock::OnDeactivate() {
    snakeLeft.Reset();
    boosterChanged.Reset();
}

// --- The armed hammer's rim --------------------------------------------------------------------------

void GridBlock::ShowOutline(bool shown) {
    shown = shown && !broken;
    SceneObject* v = visual.Get();
    // The lines are made at the first showing and only switched on and off after that. Without a
    // visual the list stays empty, and a later call tries again.
    if (shown && outline.empty() && v) {
        // In the visual's units (one cell, pivot at the centre of cell (0, 0)), so the rim glides, lifts
        // and breaks with the picture.
        for (const std::vector<Vector2>& path : BlockOutline::Paths(shape)) {
            auto& line = SceneObject::Create("Outline", v).AddComponent<LineRenderer>();
            line.useWorldSpace = false;
            // Half a cell is taken off because the pivot is a cell's centre: the corner (0, 0)
            // becomes (-0.5, -0.5).
            for (Vector2 p : path)
                line.points.emplace_back(p.x - 0.5f, p.y - 0.5f, 0);
            line.picture = SpriteAtlas::Current().Plain();  // draws with the blocks
            line.style.widthMultiplier = BlockOutline::Width * CellSize();
            line.style.colorGradient = Gradient::Solid(GameLook::TargetRimColor);
            line.sortingOrder = GameLook::BlockOrder + 1;  // over the slab's edge, with its marks
            outline.emplace_back(&line);
        }
    }
    for (const WeakRef<LineRenderer>& line : outline)
        if (LineRenderer* l = line.Get())
            l->Object().SetActive(shown);
}

bool GridBlock::IsOutlined() const {
    return std::any_of(outline.begin(), outline.end(), [](const WeakRef<LineRenderer>& line) {
        const LineRenderer* l = line.Get();
        return l && l->Object().ActiveSelf();
    });
}

// Opened blocks are of kind Free and leave at the first test, so they take no notice of later
// snakes.
void GridBlock::OnSnakeLeft(SceneObject& snake) {
    if ((kind != BlockKind::Ice && kind != BlockKind::Chained) || broken)
        return;
    if (keyed) {
        // Only the snake that carries this block's key opens it.
        TapToMoveManualLine* carrier = keySnake.Get();
        // The flag keeps a second event for the same snake from starting another flight.
        if (!keyFlying && carrier && &carrier->Object() == &snake)
            FlyKeyToLock();
        return;
    }
    // A count of 2 drops to 1 with the first snake, which only cracks and punches, and to 0 with
    // the second, which opens the block.
    --iceCount;
    if (TextLabel* counter = counterText.Get())
        counter->text = std::to_string(std::max(iceCount, 0));
    if (iceCount <= 0) {
        if (kind == BlockKind::Chained)
            Unchain();
        else
            Thaw();
        return;
    }
    SoundManager::PlayIceCrack();
    if (SceneObject* v = visual.Get()) {
        Tweens::Kill(*v, true);
        const float punch = 0.12f * CellSize();
        Tweens::PunchScale(*v, {punch, punch, punch}, 0.25f, 6, 1);
    }
}

void GridBlock::Thaw() {
    // The kind and the colour must both change before Repaint, which picks the sprite by them. The
    // new kind also lets the block be dragged from now on.
    kind = BlockKind::Free;
    SoundManager::PlayIceMelt();
    Haptics::Play(HapticType::Medium);
    for (Vector3 cell : CellPositions())
        FX::IceShatter(cell, CellSize());
    blockColor = thawedColor;
    Repaint();
    RemoveCounter();
    PunchOpen();
}

void GridBlock::Unchain() {
    // Reached by the count running out or by the key's arrival; the kind changes first, so that
    // Repaint leaves out the chains.
    kind = BlockKind::Free;
    SoundManager::PlayChainUnlock();
    Haptics::Play(HapticType::Medium);
    for (Vector3 cell : CellPositions())
        FX::BlockBreak(cell, ChainColor, 0.6f * CellSize());  // grey chain fragments
    Repaint();                                                // same colour, without the chains
    RemoveCounter();
    PunchOpen();
}

std::vector<Vector3> GridBlock::CellPositions() const {
    std::vector<Vector3> positions;
    if (const LevelBoard* b = board.Get())
        for (Cell cell : shape)
            positions.push_back(b->CellToWorld(origin + cell));
    return positions;
}

// A sprite in the cache is reused; otherwise BlockSprite paints it now.
void GridBlock::Repaint() {
    if (SpriteRenderer* sr = spriteRenderer.Get())
        sr->sprite = BoardArt::BlockSprite(shape, kind, blockColor, linkGroup != 0);
}

void GridBlock::PunchOpen() {
    if (SceneObject* v = visual.Get()) {
        // A wobble or crack punch may still be running on the same visual and would mix with this
        // one.
        Tweens::Kill(*v, true);
        const float punch = 0.18f * CellSize();
        Tweens::PunchScale(*v, {punch, punch, punch}, 0.3f, 7, 1);
    }
}

// --- Keys --------------------------------------------------------------------------------------------

void GridBlock::SetKey(TapToMoveManualLine* snake, int lockIndex) {
    LevelBoard* b = board.Get();
    // Does nothing for blocks that open by count, nor before Init has set the board and the keyed
    // flag.
    if (!keyed || !snake || !b)
        return;
    keySnake = snake;
    // Lock numbers beyond the last colour start again from the first.
    const Color keyColor = KeyColors[static_cast<std::size_t>(lockIndex) % KeyColors.size()];

    // Lives under the board, because it travels with the snake and not with the block.
    SceneObject& key = SceneObject::Create("Key", &b->Object());
    const float scale = 0.62f * b->cellSize;
    key.SetLocalScale({scale, scale, scale});
    auto& picture = key.AddComponent<SpriteRenderer>();
    picture.sprite = BoardArt::KeySprite();
    picture.color = keyColor;
    picture.sortingOrder = GameLook::KeyOrder;
    keyIcon = &key;
    // Puts the key in place at once, so that it does not wait at its starting point for the next
    // frame.
    FollowKeySnake();

    if (SceneObject* lock = lockIcon.Get())
        if (auto* lockPicture = lock->GetComponent<SpriteRenderer>())
            lockPicture->color = Color::Lerp(Color::White(), keyColor, 0.55f);
}

void GridBlock::OnAfterFrame() {
    FollowKeySnake();
}

void GridBlock::FollowKeySnake() {
    SceneObject* key = keyIcon.Get();
    const TapToMoveManualLine* snake = keySnake.Get();
    // Once the key flies, the tweens own its position and rotation.
    if (!key || keyFlying || !snake)
        return;
    // The block's origin shifts the phase, so that keys of different blocks do not bob in step.
    const float t = Time::Seconds();
    const float c = CellSize();
    // The key floats between 0.12 and 0.24 of a cell above the snake's key position.
    const float bob = c * 0.18f + c * 0.06f * std::sin(3 * t + static_cast<float>(origin.x));
    key->SetPosition(snake->KeyPosition() + Vector3(0, bob, 0));
    key->SetRotation(20 + 8 * std::sin(2 * t + static_cast<float>(origin.y)));
}

void GridBlock::FlyKeyToLock() {
    SceneObject* key = keyIcon.Get();
    // Without a key to show, the chain opens straight away, so the block cannot stay locked.
    if (!key) {
        Unchain();
        return;
    }
    // Set before the flight starts, since FollowKeySnake would otherwise pull the key back to the
    // snake.
    keyFlying = true;
    const SceneObject* lock = lockIcon.Get();
    // Read once, which is enough because a chained block cannot be moved. Without a lock picture
    // the key goes to the middle of cell (0, 0).
    const Vector3 destination = lock ? lock->Position() : Object().Position();
    // The key swells for 0.15 s, jumps and turns for 0.5 s and shrinks for 0.15 s, so the chain
    // opens about 0.8 s after the snake has left.
    Sequence flight = Tweens::NewSequence(Object());
    flight.Append(Tweens::Scale(*key, key->LocalScale() * 1.35f, 0.15f).SetEase(Ease::OutBack))
        .Append(Tweens::Jump(*key, destination, 1.2f * CellSize(), 1, 0.5f).SetEase(Ease::InOutQuad))
        .Join(Tweens::Rotate(*key, -90, 0.5f))
        .Append(Tweens::Scale(*key, {}, 0.15f).SetEase(Ease::InBack));
    // Killed with the block, so a broken block's key never opens anything.
    flight.OnComplete([self = WeakRef<GridBlock>(this), keyRef = WeakRef<SceneObject>(key)] {
        if (SceneObject* k = keyRef.Get())
            k->Destroy();
        // The block is looked up again here, as it may have gone while the key was on its way.
        GridBlock* block = self.Get();
        if (!block)
            return;
        block->keyIcon.Reset();
        if (!block->broken)
            block->Unchain();
    });
}

// --- Links -------------------------------------------------------------------------------------------

void GridBlock::LinkWith(const std::vector<WeakRef<GridBlock>>& group) {
    // Replaces earlier partners. Each member is given the same group, and leaves itself out.
    partners.clear();
    for (const WeakRef<GridBlock>& member : group)
        if (!member.Is(this))
            partners.push_back(member);
    // Only the first member draws the line, so a group has one line and not one per block.
    if (group.empty() || !group.front().Is(this))
        return;

    // Keeps the block itself too, because point i of the line belongs to member i.
    linkedGroup = group;
    auto& line = Object().AddComponent<LineRenderer>();
    line.useWorldSpace = true;
    line.points.assign(group.size(), Vector3{});
    line.style.widthMultiplier = 0.09f * CellSize();
    line.style.capVertices = 4;
    line.style.colorGradient = Gradient::Solid(Color::White().WithAlpha(0.6f));
    line.picture = SpriteAtlas::Current().Plain();  // draws with the blocks
    line.sortingOrder = GameLook::LinkLineOrder;
    linkLine = &line;
    UpdateLinkLine();
}

void GridBlock::UpdateLinkLine() {
    LineRenderer* line = linkLine.Get();
    // Harmless on members without a line, so Settle and Break can call it on any block.
    if (!line)
        return;
    const float c = CellSize();
    for (std::size_t i = 0; i < linkedGroup.size() && i < line->points.size(); ++i) {
        const GridBlock* member = linkedGroup[i].Get();
        const SceneObject* memberVisual = member ? member->visual.Get() : nullptr;
        // With the middle one of three gone, the points are first, first, third, and the line runs
        // straight between the two that remain.
        if (!memberVisual || member->broken) {
            // A gone member folds onto the point before it.
            line->points[i] = line->points[i == 0 ? 0 : i - 1];
            continue;
        }
        // Cell (0, 0) may lie outside a bent shape, so the line ends on a cell the block really
        // has.
        const Cell first = member->shape.front();
        line->points[i] = memberVisual->Position() +
                          Vector3(c * static_cast<float>(first.x), c * static_cast<float>(first.y), 0);
    }
}

// --- Breaking ----------------------------------------------------------------------------------------

void GridBlock::Break() {
    if (broken)
        return;
    // Must come before the broken flag and before the partners are cleared: Lift ignores broken
    // blocks, and the partners have to be set down too.
    SetDragging(false);
    ShowOutline(false);
    broken = true;
    // Copied first, because the list is cleared below but still needed to redraw the line. The
    // others drop this block, and from then on move without it.
    std::vector<GridBlock*> formerPartners = Partners();
    for (GridBlock* partner : formerPartners)
        std::erase_if(partner->partners, [this](const WeakRef<GridBlock>& p) { return p.Is(this); });
    partners.clear();
    // Only the first member has a line, so when that block breaks the rest of the group shows
    // none.
    if (LineRenderer* line = linkLine.Get())
        line->SetEnabled(false);
    // The first block of the group redraws its line at once, folding this block's point away.
    for (GridBlock* partner : formerPartners)
        partner->UpdateLinkLine();

    // The object stays until its tween ends, but must not hold its cells for that long.
    for (BoxCollider* box : Object().GetComponents<BoxCollider>())
        box->SetEnabled(false);
    SyncPhysics();  // the cells are free from now on

    // A key still riding on its snake shrinks away on its own. A key in flight stays in keyIcon,
    // where OnDestroy finds it.
    if (SceneObject* key = keyIcon.Get(); key && !keyFlying) {
        keyIcon.Reset();
        Tween shrink = Tweens::Scale(*key, {}, 0.25f);
        shrink.SetEase(Ease::InBack);
        DestroyWhenDone(shrink, *key);
    }

    for (Vector3 cell : CellPositions()) {
        // The kind is still the one at the moment of the blow, so an unopened ice block breaks as
        // ice.
        if (kind == BlockKind::Ice)
            FX::IceShatter(cell, CellSize());
        else
            FX::BlockBreak(cell, blockColor, CellSize());
    }

    Sequence vanish = Tweens::NewSequence(Object());
    if (SceneObject* v = visual.Get()) {
        // Stops a running shake or punch, which would work against the vanishing.
        Tweens::Kill(*v);
        const float punch = 0.3f * CellSize();
        vanish.Append(Tweens::PunchScale(*v, {punch, punch, punch}, 0.15f, 8, 1))
            .Append(Tweens::Scale(*v, {}, 0.2f).SetEase(Ease::InBack));
    }
    // The block goes after 0.15 + 0.2 = 0.35 s; until then the broken flag keeps its methods from
    // acting.
    DestroyWhenDone(vanish, Object());
}

void GridBlock::OnDestroy() {
    // Tweens die with their targets; the key lives under the board and must go explicitly.
    if (SceneObject* key = keyIcon.Get())
        key->Destroy();
}

void GridBlock::Inspect(InspectFields& components) const {
    // Cells are reported in board coordinates: the shape cell (1, 0) with the origin (2, 3)
    // appears as 3, 3.
    InspectFields::List cells;
    for (Cell cell : shape)
        cells.emplace_back(InspectFields::List{origin.x + cell.x, origin.y + cell.y});
    // The count appears for ice only; for a chained block just the fact is given.
    components.AddFields("GridBlock")
        .Add("index", blockIndex)
        .Add("kind", ToName(kind))
        .Add("cells", std::move(cells))
        .Add("ice", kind == BlockKind::Ice ? InspectFields::Value(iceCount) : nullptr)
        .Add("chained", kind == BlockKind::Chained)
        .Add("linkGroup", linkGroup)
        .Add("lifted", lifted)
        .Add("outlined", IsOutlined());
}

}  // namespace wr
