/*
 * Picks a level, builds it in the scene and records its completion. OnCreate chooses between a
 * daily puzzle, an override and the saved number, sets levelNumber and hands the record to Build.
 * Build stores the record and lays the grid, then makes the board, the blocks with their links,
 * the snakes and at last the keys that join the two. builtBlocks ties each block object to its
 * record and is shared by LinkBlocks, GiveKeys and ChooseNewBlock. IntroduceNewBlock notes what it
 * introduced, and CompleteLevel marks that as seen.
 */
#include "LevelBoard.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "BoardArt.h"
#include "DailyPuzzle.h"
#include "GameLook.h"
#include "GridBlock.h"
#include "LevelLoader.h"
#include "Plural.h"
#include "SnakeSkin.h"
#include "TapToMoveManualLine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "physics/EdgeCollider.h"
#include "render/LineRenderer.h"
#include "render/SpriteRenderer.h"
#include "text/Font.h"

namespace wr {

namespace {

// "1 snake leaves", "3 snakes leave".
std::string SnakesLeave(int count) {
    return Plural::Count(count, "snake leaves", "snakes leave");
}

// A body point wherever the path starts, ends or turns: a straight snake of any length has two.
std::vector<Vector3> BodyPoints(const SnakeDef& def, const LevelBoard& board) {
    std::vector<Vector3> points;
    const std::vector<Cell>& cells = def.cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The ends are tested first because they lack a neighbour on one side. For (0,0), (1,0),
        // (2,0), (2,1) the step changes only at (2,0), so the points are the first, third and
        // fourth cells.
        bool end = i == 0 || i + 1 == cells.size();
        if (end || cells[i] - cells[i - 1] != cells[i + 1] - cells[i])
            points.push_back(board.CellToWorld(cells[i]));
    }
    return points;
}

struct Playable {
    int number;
    std::size_t slot;
};

// The saved level, wrapping round the list; when its record did not load, the next one that did. The
// number moves on with it, so that completing the level saves the one after the record played.
std::optional<Playable> PlayableLevel(const std::vector<std::optional<LevelData>>& levels, int saved) {
    // saved counts from 1: with 10 levels, 12 gives slot 1, the second record, and the number
    // played stays 12. An empty list divides by 1 here and then skips the loop.
    const std::size_t first = static_cast<std::size_t>(saved - 1) % std::max<std::size_t>(levels.size(), 1);
    for (std::size_t skipped = 0; skipped < levels.size(); ++skipped) {
        const std::size_t slot = (first + skipped) % levels.size();
        if (!levels[slot])
            continue;
        // A number at the very top of the range stays there rather than wrapping to a negative one.
        const int number = static_cast<int>(
            std::min<long long>(saved + static_cast<long long>(skipped), std::numeric_limits<int>::max()));
        if (skipped > 0)
            Log::Warning("Level " + std::to_string(saved) + " does not load; level " +
                         std::to_string(number) + " is played in its place");
        return Playable{number, slot};
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::optional<LevelData>> LevelBoard::LoadAllLevels(std::string_view folder) {
    return LevelLoader::LoadFolder(folder);
}

// Loaded at the first call and kept. The type is written wr::Font because plain Font means this
// method inside the class.
wr::Font& LevelBoard::Font() {
    if (!counterFont)
        counterFont = &wr::Font::Load(GameLook::DisplayFontPath);
    return *counterFont;
}

void LevelBoard::OnCreate() {
    InstanceSlot<LevelBoard>() = this;
    grid = BoardGrid(cellSize);
    const int toPlay = Progress::TakeLevelToPlay();
    if (auto day = DailyPuzzle::TakeChosen()) {
        if (auto made = DailyPuzzle::ForDay(*day)) {
            // daily is set only once a puzzle was made; otherwise it is not touched, and
            // CompleteLevel can treat the level played instead as an ordinary one.
            daily = Daily{*day, made->result.par};
            levelNumber = toPlay;  // the player's boosters as unlocked
            Build(made->level);
            return;
        }
        Log::Warning("the daily puzzle of day " + std::to_string(*day) + " did not generate; playing level " +
                     std::to_string(toPlay));
    }
    if (levelOverride) {
        levelNumber = LevelLoader::NumberOf(*levelOverride, levelsFolder).value_or(toPlay);
        Build(*levelOverride);
        return;
    }
    std::vector<std::optional<LevelData>> levels = LoadAllLevels(levelsFolder);
    if (auto chosen = PlayableLevel(levels, toPlay)) {
        // The number must be in place before Build, which picks the snakes' colour and pattern
        // from it. When no record loads, nothing is built.
        levelNumber = chosen->number;
        Build(*levels[chosen->slot]);
    }
}

void LevelBoard::OnDestroy() {
    // Another board may have taken the slot since, and its entry must survive this one's end.
    if (InstanceSlot<LevelBoard>().Is(this))
        InstanceSlot<LevelBoard>().Reset();
}

void LevelBoard::Build(const LevelData& data) {
    // BuildSnake reads level, so it must be set before any snake is made.
    level = data;
    grid = BoardGrid(cellSize);
    grid.Lay(data, Object().Position());
    BuildBoard(data);

    // Every block picture of the level at once, side by side; the blocks below find them painted.
    BoardArt::SetBoardSize(data.width, data.height);
    std::vector<BoardArt::BlockLook> looks;
    for (const BlockDef& def : data.blocks)
        if (!def.cells.empty()) {
            auto blockLooks = GridBlock::Looks(def);
            std::move(blockLooks.begin(), blockLooks.end(), std::back_inserter(looks));
        }
    BoardArt::PaintAhead(looks);

    builtBlocks.clear();
    for (std::size_t i = 0; i < data.blocks.size(); ++i) {
        const BlockDef& def = data.blocks[i];
        // A record without cells gets no object, so builtBlocks can be shorter than data.blocks;
        // the index kept with each block leads back to its record. With record 1 empty, entry 1 of
        // builtBlocks belongs to record 2.
        if (def.cells.empty())
            continue;
        SceneObject& object = SceneObject::Create("Block " + std::string(ToName(def.kind)), blocksRoot.Get());
        GridBlock& block = object.AddComponent<GridBlock>();
        block.blockIndex = static_cast<int>(i);
        block.Init(*this, def);
        builtBlocks.push_back({&block, i});
    }
    LinkBlocks();

    // One slot for each record, also for snakes left out, as keySnake in the block records is an
    // index into this list.
    std::vector<WeakRef<TapToMoveManualLine>> snakes(data.snakes.size());
    for (std::size_t i = 0; i < data.snakes.size(); ++i) {
        const SnakeDef& def = data.snakes[i];
        if (!GameRules::SnakeBuilt(def.cells)) {
            // Without a heading its ray would test nothing and its way out would cover the whole board.
            if (def.cells.size() >= 2)
                Log::Warning("Level '" + data.name + "': snake " + std::to_string(i) +
                             " has no direction (its last two cells are the same); it is left out");
            continue;
        }
        snakes[i] = &BuildSnake(def, static_cast<int>(i), snakesRoot.Get());
    }
    builtSnakes = static_cast<std::size_t>(std::count_if(
        snakes.begin(), snakes.end(), [](const auto& snake) { return static_cast<bool>(snake); }));
    GiveKeys(data, snakes);

    // Occupancy queries before the next physics step must already see the new colliders.
    Engine::Current().Service<PhysicsWorld>().SyncTransforms();
}

void LevelBoard::BuildBoard(const LevelData& data) {
    const Vector3 p = Object().Position();
    const float c = cellSize;
    const auto w = static_cast<float>(data.width);
    const auto h = static_cast<float>(data.height);
    if (SpriteRenderer* frame = boardFrame.Get())
        Shape(*frame, GameLook::FrameColor, 0.3f * c, p, {(w + 0.36f) * c, (h + 0.36f) * c});
    if (SpriteRenderer* inner = boardInner.Get())
        Shape(*inner, GameLook::BoardColor, 0.2f * c, p, {(w + 0.12f) * c, (h + 0.12f) * c});

    // Tile i covers cell (i mod w, i div w), row by row from the bottom.
    const auto width = static_cast<std::size_t>(data.width);
    const auto shown = width * static_cast<std::size_t>(data.height);
    // The loop also runs over tiles left from a larger board: after 48 tiles, a 5 x 5 board reuses
    // 25 and switches off the rest. With a width of 6, tile 8 is cell (2, 1). With a width of 0
    // nothing is shown, so the modulo is never reached.
    for (std::size_t i = 0; i < std::max(shown, boardTiles.size()); ++i) {
        if (i < shown) {
            SpriteRenderer& tile = Tile(i);
            tile.Object().SetActive(true);
            Cell cell{static_cast<int>(i % width), static_cast<int>(i / width)};
            Shape(tile, GameLook::TileColor, 0.1f * c, CellToWorld(cell), {0.9f * c, 0.9f * c});
        } else if (SpriteRenderer* tile = boardTiles[i].Get()) {
            tile->Object().SetActive(false);
        }
    }
}

SpriteRenderer& LevelBoard::Tile(std::size_t index) {
    if (index >= boardTiles.size())
        boardTiles.resize(index + 1);
    // Growing the list leaves its new slots empty; a tile is made only for a slot that holds none,
    // so later builds reuse the objects.
    if (!boardTiles[index]) {
        auto& tile = SceneObject::Create("Tile", &Object()).AddComponent<SpriteRenderer>();
        tile.sortingOrder = GameLook::TileOrder;
        boardTiles[index] = &tile;
    }
    return *boardTiles[index].Get();
}

void LevelBoard::Shape(SpriteRenderer& sr, Color color, float corner, Vector3 position, Vector2 size) {
    sr.sprite = BoardArt::RoundedRect(corner);
    sr.drawMode = SpriteDrawMode::Sliced;
    sr.size = size;
    sr.color = color;
    sr.Object().SetPosition(position);
}

TapToMoveManualLine& LevelBoard::BuildSnake(const SnakeDef& def, int index, SceneObject* parent) {
    SceneObject& object = SceneObject::Create("Snake " + std::to_string(index + 1), parent);
    auto& line = object.AddComponent<LineRenderer>();
    // BodyPoints gives world positions, so the object's own position must not be added to them.
    line.useWorldSpace = true;
    line.points = BodyPoints(def, *this);
    line.sortingOrder = GameLook::SnakeOrder;
    object.AddComponent<EdgeCollider>();
    // All snakes of a level share one colour and one pattern; both change from level to level.
    object.AddComponent<SnakeSkin>([&](SnakeSkin& skin) {
        // The turn wraps round each list by itself: turn 7 with 5 colours and 3 patterns gives
        // colour 2 and pattern 1. Without colours the palette serves, and without patterns the
        // skin keeps the one it has.
        const std::size_t k = GameLook::LevelTurn(levelNumber);
        skin.autoColor = false;
        skin.bodyColor = snakeColors.empty() ? SnakeSkin::PaletteColor(static_cast<int>(k))
                                             : snakeColors[k % snakeColors.size()];
        if (!snakePatterns.empty())
            skin.pattern = snakePatterns[k % snakePatterns.size()];
    });

    // A straight way off the board is never longer than width plus height, and the body's length
    // lets the tail follow. On a 6 x 8 board a snake of 5 cells gets 19, and with the 4 added
    // below destroyDistance is 23 cells.
    const float cells =
        static_cast<float>(level->width + level->height) + static_cast<float>(def.cells.size());
    return object.AddComponent<TapToMoveManualLine>([&](TapToMoveManualLine& snake) {
        snake.lineThickness = cellSize * snakeThickness;
        snake.moveSpeed = cellSize * snakeSpeed;
        snake.destroyDistance = cellSize * (cells + 4);
        snake.snakeIndex = index;
        // The halves are whole numbers: 5 cells give 2. keyDistance differs only for a snake of 2
        // cells, where it is 0 instead of 1.
        snake.middleDistance = cellSize * static_cast<float>(def.cells.size() / 2);
        snake.keyDistance =
            cellSize * static_cast<float>(std::min(def.cells.size() / 2, def.cells.size() - 2));
        // From the head's centre to the board's edge: past it only snakes that have left are seen.
        snake.rayLength = cellSize * (static_cast<float>(level->Ray(def).size()) + 0.5f);
    });
}

void LevelBoard::LinkBlocks() {
    // Groups in order of first appearance, members in built order.
    std::vector<std::pair<int, std::vector<WeakRef<GridBlock>>>> groups;
    for (const BuiltBlock& built : builtBlocks) {
        GridBlock* block = built.block.Get();
        if (!block || block->LinkGroup() == 0)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == block->LinkGroup(); });
        // insert may move the whole list, so the iterator is taken anew from its result.
        if (group == groups.end())
            group = groups.insert(groups.end(), {block->LinkGroup(), {}});
        group->second.push_back(block);
    }
    // A group with a single built block is left alone; in the others each member gets the full
    // list, itself included.
    for (const auto& [number, members] : groups)
        if (members.size() >= 2)
            for (const WeakRef<GridBlock>& member : members)
                if (GridBlock* block = member.Get())
                    block->LinkWith(members);
}

void LevelBoard::GiveKeys(const LevelData& data, std::span<const WeakRef<TapToMoveManualLine>> snakes) {
    // Counts only the locks that get a key, so the numbers have no gaps: with keys 1, none and 4,
    // the locks are 0 and 1.
    int lockIndex = 0;
    for (const BuiltBlock& built : builtBlocks) {
        GridBlock* block = built.block.Get();
        if (!block || block->Kind() != BlockKind::Chained)
            continue;
        // Negative means that the block has no key. An index past the list, or that of a snake
        // left out, gives it none either.
        int keySnake = data.blocks[built.record].keySnake;
        if (keySnake < 0 || static_cast<std::size_t>(keySnake) >= snakes.size())
            continue;
        if (TapToMoveManualLine* snake = snakes[static_cast<std::size_t>(keySnake)].Get())
            block->SetKey(snake, lockIndex++);
    }
}

void LevelBoard::CompleteLevel() {
    // A daily puzzle returns before the steps below, so they neither advance the saved level nor
    // mark anything as seen or taught.
    if (daily) {
        DailyPuzzle::Complete(daily->day);
        return;
    }
    Progress::AdvancePast(levelNumber);
    // Introductions are marked as seen here and not when they are chosen, so a level left
    // unfinished can introduce its block again.
    if (introducing)
        MarkSeen(*introducing);
    if (introducingLinked)
        MarkSeen(LinkedKey);
    if (level)
        Progress::MarkTaught(*level);
}

bool LevelBoard::IsFree(Cell cell, const KinematicBody* ignore) const {
    // A null ignore becomes an empty span, so the other overload never gets a null entry from
    // here.
    return ignore ? IsFree(cell, std::span(&ignore, 1))
                  : IsFree(cell, std::span<const KinematicBody* const>{});
}

std::string LevelBoard::IntroductionText(const BlockDef& def, bool linked) {
    if (linked)
        return "Linked blocks move together!";
    switch (def.kind) {
        case BlockKind::Horizontal:
            return "This block only slides LEFT and RIGHT!";
        case BlockKind::Vertical:
            return "This block only slides UP and DOWN!";
        case BlockKind::Fixed:
            return "Grey blocks can't be moved!";
        case BlockKind::Ice:
            return "Ice melts after " + SnakesLeave(def.iceCount) + ". Then drag it!";
        case BlockKind::Chained:
            return def.keySnake >= 0 ? "Free the snake with the KEY to open this lock!"
                                     : "Chains break after " + SnakesLeave(def.iceCount) + ". Then drag it!";
        default:
            return "Drag blocks any way to clear a path!";
    }
}

const LevelBoard::BuiltBlock* LevelBoard::ChooseNewBlock(const LevelData& data, bool linked) const {
    // The first candidate, or a later one of the same kind that stands in a snake's way when it does not.
    // Rays are asked only of blocks that could still win, and not at all once one in the way is found.
    const BuiltBlock* chosen = nullptr;
    for (const BuiltBlock& built : builtBlocks) {
        const BlockDef& def = data.blocks[built.record];
        if (linked ? def.linkGroup == 0 : Seen(def.kind))
            continue;
        // The first candidate fixes the kind. With ice out of the way, a vertical block in the way
        // and ice in the way, all new, the third is chosen.
        if (!chosen)
            chosen = &built;
        else if (def.kind != data.blocks[chosen->record].kind)
            continue;
        if (BlockingSnake(data, def)) {
            chosen = &built;
            break;
        }
    }
    return chosen;
}

std::optional<LevelBoard::Introduction> LevelBoard::IntroduceNewBlock(const LevelData& data) {
    // Linking goes before a new kind in the same level; only one of the two is introduced and
    // noted for CompleteLevel.
    const bool linked = !Seen(LinkedKey) && data.HasLinks();
    const BuiltBlock* chosen = ChooseNewBlock(data, linked);
    if (!chosen)
        return std::nullopt;
    const BlockDef& def = data.blocks[chosen->record];
    if (linked)
        introducingLinked = true;
    else
        introducing = def.kind;

    const std::optional<Cell> heading = BlockingSnake(data, def);
    // The move starts on a cell that a snake's ray crosses, or else on the first one; front() is
    // valid because blocks without cells never enter builtBlocks.
    auto onRay = std::find_if(def.cells.begin(), def.cells.end(), [&](Cell c) { return OnAnyRay(data, c); });
    const Vector3 from = CellToWorld(onRay != def.cells.end() ? *onRay : def.cells.front());
    std::string text = IntroductionText(def, linked);

    // A block that is gone or cannot move has no drag to show, so both ends are the same point.
    const GridBlock* block = chosen->block.Get();
    if (!block || !block->CanMove())
        return Introduction{std::move(text), from, from, true};
    // Across the snake's heading first: that is the way that clears its line.
    std::array<Cell, 4> directions = {Cell{0, 1}, Cell{0, -1}, Cell{1, 0}, Cell{-1, 0}};
    if (heading)
        std::stable_sort(directions.begin(), directions.end(), [&](Cell a, Cell b) {
            // The size of the dot product: for heading (1, 0), up and down score 0 and go ahead of
            // right and left. The stable sort keeps the listed order among equals.
            auto along = [&](Cell d) { return std::abs(d.x * heading->x + d.y * heading->y); };
            return along(a) < along(b);
        });
    auto free = std::find_if(directions.begin(), directions.end(), [&](Cell d) { return block->CanStep(d); });
    // When no step is free there is still a move to show: right for a horizontal block, up for the
    // others.
    const Cell step = free != directions.end()            ? *free
                      : def.kind == BlockKind::Horizontal ? Cell{1, 0}
                                                          : Cell{0, 1};
    const Vector3 to =
        from + Vector3(static_cast<float>(step.x), static_cast<float>(step.y), 0) * (cellSize * 1.6f);
    return Introduction{std::move(text), from, to, false};
}

}  // namespace wr
