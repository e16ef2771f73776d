#pragma once
// LevelBoard: the board of a level scene. It chooses the level from the saved progress, builds the
// frame, tiles, blocks, links, keys and snakes, and answers the grid's spatial questions: where a cell
// is in the world, which cell a point falls in, and whether a block may move onto a cell.
//
// Occupancy lives in the physics world, not in a grid array: blocks carry one box collider per cell,
// snakes an edge collider along their body, and the cells ahead of a gliding snake count as taken.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Cell.h"
#include "LevelData.h"
#include "SnakePattern.h"
#include "core/Component.h"
#include "core/InstanceSlot.h"
#include "core/Math.h"
#include "core/WeakRef.h"
#include "physics/PhysicsWorld.h"

namespace wr {

class Font;
class GridBlock;
class KinematicBody;
class RectTransform;
class SceneObject;
class SpriteRenderer;
class TapToMoveManualLine;
class TextLabel;

class LevelBoard : public Component {
public:
    static constexpr std::string_view ProgressKey = "CurrentLevel";
    static constexpr std::string_view SeenBlockKey = "SeenBlock_";
    static constexpr std::string_view LinkedKey = "Linked";
    static constexpr std::string_view CounterFontPath = "GameAssets/Fonts/LilitaOne SDF";
    static constexpr int TileSortingOrder = 2;  // above the frame and the panel, below the blocks
    static constexpr int SnakeSortingOrder = 10;

    /// A block as built, with the index of the level record's block it came from.
    struct BuiltBlock {
        WeakRef<GridBlock> block;
        std::size_t record = 0;
    };

    // --- Settings (set before the board is created) -------------------------------------------------
    std::optional<LevelData> levelOverride;  // played instead of the saved level
    std::string levelsFolder = "Levels";
    float cellSize = 1;            // world units per cell
    float snakeThickness = 0.42f;  // share of a cell
    float snakeSpeed = 10;         // cells per second
    /// Body colours, one per level in turn.
    std::vector<Color> snakeColors = {Color::FromBytes(46, 204, 113), Color::FromBytes(52, 152, 255),
                                      Color::FromBytes(255, 140, 40), Color::FromBytes(170, 90, 240),
                                      Color::FromBytes(255, 90, 150), Color::FromBytes(30, 200, 210),
                                      Color::FromBytes(240, 70, 70),  Color::FromBytes(255, 190, 30)};
    /// Body patterns, one per level in turn.
    std::vector<SnakePattern> snakePatterns = {SnakePattern::Dots, SnakePattern::Bands,
                                               SnakePattern::Chevrons, SnakePattern::Diamonds,
                                               SnakePattern::Spots};
    wr::Font* counterFont = nullptr;  // fonts live for the run; null: loaded from CounterFontPath
    /// Whether a level without an authored tutorial introduces a block kind the player has not met.
    bool introduceNewBlocks = true;

    // --- Scene objects -------------------------------------------------------------------------------
    WeakRef<SpriteRenderer> boardFrame;
    WeakRef<SpriteRenderer> boardInner;
    /// Tiles made ahead; the board adds more when a level needs them.
    std::vector<WeakRef<SpriteRenderer>> boardTiles;
    WeakRef<SceneObject> blocksRoot;
    WeakRef<SceneObject> snakesRoot;
    // Shown, moved and hidden by the tutorial hints.
    WeakRef<TextLabel> tutorialText;
    WeakRef<SpriteRenderer> tutorialHand;
    WeakRef<RectTransform> tutorialHandUI;

    /// The board of the open level scene, or null.
    static LevelBoard* Instance() { return InstanceSlot<LevelBoard>().Get(); }

    /// One slot per level record of the resource folder, ordered by record name; empty where a record
    /// does not load, so the numbers of the others stay.
    static std::vector<std::optional<LevelData>> LoadAllLevels(std::string_view folder);
    /// The stored level to play, at least 1.
    static int SavedLevel();
    /// Stores the level to play (raised to 1) and saves the preferences at once.
    static void SetSavedLevel(int level);

    bool HasLevel() const { return level.has_value(); }
    const std::optional<LevelData>& Level() const { return level; }
    /// The number of the level being played, from 1; 0 when nothing was built.
    int LevelNumber() const { return levelNumber; }
    Vector2 OriginWorld() const { return originWorld; }
    const std::vector<BuiltBlock>& BuiltBlocks() const { return builtBlocks; }
    /// The snakes built for the level; records of fewer than two cells or without a heading are not.
    std::size_t BuiltSnakes() const { return builtSnakes; }
    /// The font of the block counters: counterFont, loaded from CounterFontPath when not set.
    wr::Font& Font();

    /// Builds the level: frame, tiles, blocks, links, snakes and keys; the physics world is synced after.
    void Build(const LevelData& data);
    /// Saves the next level number and marks the block kinds this level taught as seen.
    void CompleteLevel();

    // --- Geometry ------------------------------------------------------------------------------------
    /// The centre of the cell, z = 0.
    Vector3 CellToWorld(Cell cell) const;
    /// The cell whose centre is nearest (exact halves go to the even cell); not clamped to the grid.
    Cell WorldToCell(Vector3 world) const;
    /// Inside the grid of the level; false without a level.
    bool InBounds(Cell cell) const;
    /// Whether a block may move onto the cell: inside the grid, no solid collider of a body outside
    /// ignore on it, and not ahead of a gliding snake.
    bool IsFree(Cell cell, std::span<const KinematicBody* const> ignore) const;
    bool IsFree(Cell cell, const KinematicBody* ignore = nullptr) const;

    /// The direction of the first snake whose ray crosses the block, if any.
    static std::optional<Cell> BlockingSnake(const LevelData& data, const BlockDef& def);
    /// Whether any snake's ray crosses the cell.
    static bool OnAnyRay(const LevelData& data, Cell cell);

    // --- Tutorial memory -----------------------------------------------------------------------------
    static bool HasAuthoredTutorial(const LevelData& data);
    /// Whether the player has met this block kind (or linked blocks, as LinkedKey).
    static bool Seen(BlockKind kind);
    static bool Seen(std::string_view key);
    /// Remembers that the player has met this block kind (or linked blocks, as LinkedKey).
    static void MarkSeen(BlockKind kind);
    static void MarkSeen(std::string_view key);
    /// Forgets every block kind and linked blocks, so each is introduced again.
    static void ResetBlockTutorials();
    /// The one-line explanation of a block (of linked blocks when linked).
    static std::string IntroductionText(const BlockDef& def, bool linked);

    /// Explains the first block of a kind not yet met (linked blocks first) with a tap or drag hand.
    void IntroduceNewBlock(const LevelData& data);
    /// The kind this level introduces; marked seen when the level is completed.
    std::optional<BlockKind> Introducing() const { return introducing; }
    bool IntroducingLinked() const { return introducingLinked; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Set by the new-block introduction; marked seen when the level is completed.
    std::optional<BlockKind> introducing;
    bool introducingLinked = false;

    void BuildBoard(const LevelData& data);
    SpriteRenderer& Tile(std::size_t index);
    TapToMoveManualLine& BuildSnake(const SnakeDef& def, int index, SceneObject* parent);
    void LinkBlocks();
    void GiveKeys(const LevelData& data, std::span<const WeakRef<TapToMoveManualLine>> snakes);
    void StartTutorial(const LevelData& data);
    /// The built block IntroduceNewBlock explains, or null.
    const BuiltBlock* ChooseNewBlock(const LevelData& data, bool linked) const;
    static void Shape(SpriteRenderer& sr, Color color, float corner, Vector3 position, Vector2 size);

    std::optional<LevelData> level;
    int levelNumber = 0;
    Vector2 originWorld;
    std::vector<BuiltBlock> builtBlocks;
    std::size_t builtSnakes = 0;

    // Shared by every occupancy query; results are used at once and never kept.
    static inline std::array<Collider*, 16> overlapBuffer{};
    static inline const QueryFilter allColliders{.includeTriggers = true};
};

}  // namespace wr
