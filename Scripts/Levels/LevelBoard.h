#pragma once
// LevelBoard: the board of a level scene. It plays the level chosen for the scene (Progress), else the
// saved one, builds the frame, tiles, blocks, links, keys and snakes, chooses the new block kind to
// introduce, and marks the level's lessons learnt when it is completed. Its grid questions go to its
// BoardGrid, the record questions to LevelRays and the saved progress to Progress; the board keeps
// their names so that its callers ask the board.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BoardGrid.h"
#include "Cell.h"
#include "GameLook.h"
#include "GameRules.h"
#include "LevelData.h"
#include "LevelLoader.h"
#include "LevelRays.h"
#include "Progress.h"
#include "SnakePattern.h"
#include "core/Component.h"
#include "core/InstanceSlot.h"
#include "core/Math.h"
#include "core/WeakRef.h"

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
    static constexpr std::string_view ProgressKey = Progress::ProgressKey;
    static constexpr std::string_view SeenBlockKey = Progress::SeenBlockKey;
    static constexpr std::string_view LinkedKey = Progress::LinkedKey;

    /// A block as built, with the index of the level record's block it came from.
    struct BuiltBlock {
        WeakRef<GridBlock> block;
        std::size_t record = 0;
    };

    // --- Settings (set before the board is created) -------------------------------------------------
    std::optional<LevelData> levelOverride;  // played instead of the saved level
    std::string levelsFolder = std::string(LevelLoader::DefaultFolder);
    float cellSize = 1;                                 // world units per cell
    float snakeThickness = 0.42f;                       // share of a cell
    float snakeSpeed = GameRules::GlideCellsPerSecond;  // cells per second
    /// Body colours, one per level in turn.
    std::vector<Color> snakeColors{GameLook::SnakeColors.begin(), GameLook::SnakeColors.end()};
    /// Body patterns, one per level in turn.
    std::vector<SnakePattern> snakePatterns = {SnakePattern::Dots, SnakePattern::Bands,
                                               SnakePattern::Chevrons, SnakePattern::Diamonds,
                                               SnakePattern::Spots};
    wr::Font* counterFont = nullptr;  // fonts live for the run; null: the display font
    /// The daily puzzle's day and par, when the board plays it (DailyPuzzle::ChooseNextScene): completing it
    /// marks the day instead of moving the saved level on.
    struct Daily {
        std::int64_t day = 0;
        int par = 0;
    };
    std::optional<Daily> daily;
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
    static int SavedLevel() { return Progress::SavedLevel(); }
    static void SetSavedLevel(int level) { Progress::SetSavedLevel(level); }

    bool HasLevel() const { return level.has_value(); }
    const std::optional<LevelData>& Level() const { return level; }
    /// The number of the level being played, from 1; 0 when nothing was built.
    int LevelNumber() const { return levelNumber; }
    Vector2 OriginWorld() const { return grid.OriginWorld(); }
    const std::vector<BuiltBlock>& BuiltBlocks() const { return builtBlocks; }
    /// The snakes built for the level; records of fewer than two cells or without a heading are not.
    std::size_t BuiltSnakes() const { return builtSnakes; }
    /// The font of the block counters: counterFont, the display font when not set.
    wr::Font& Font();

    /// Builds the level: frame, tiles, blocks, links, snakes and keys; the physics world is synced after.
    void Build(const LevelData& data);
    /// Saves the next level number and marks the block kinds this level taught as seen.
    void CompleteLevel();

    // --- Grid (BoardGrid) ----------------------------------------------------------------------------
    Vector3 CellToWorld(Cell cell) const { return grid.CellToWorld(cell); }
    Cell WorldToCell(Vector3 world) const { return grid.WorldToCell(world); }
    bool InBounds(Cell cell) const { return grid.InBounds(cell); }
    bool IsFree(Cell cell, std::span<const KinematicBody* const> ignore) const {
        return grid.IsFree(cell, ignore);
    }
    bool IsFree(Cell cell, const KinematicBody* ignore = nullptr) const;

    // --- Record questions (LevelRays) ---------------------------------------------------------------
    static std::optional<Cell> BlockingSnake(const LevelData& data, const BlockDef& def) {
        return LevelRays::BlockingSnake(data, def);
    }
    static bool OnAnyRay(const LevelData& data, Cell cell) { return LevelRays::OnAnyRay(data, cell); }

    // --- Tutorial memory (Progress) -----------------------------------------------------------------
    static bool HasAuthoredTutorial(const LevelData& data) { return Progress::HasAuthoredTutorial(data); }
    static bool Seen(BlockKind kind) { return Progress::Seen(kind); }
    static bool Seen(std::string_view key) { return Progress::Seen(key); }
    static void MarkSeen(BlockKind kind) { Progress::MarkSeen(kind); }
    static void MarkSeen(std::string_view key) { Progress::MarkSeen(key); }
    static void ResetBlockTutorials() { Progress::ResetBlockTutorials(); }
    /// The one-line explanation of a block (of linked blocks when linked).
    static std::string IntroductionText(const BlockDef& def, bool linked);

    /// What the introduction of a new block kind shows: its text and a hand dragging from `from` to `to`,
    /// or tapping at `from` when the block cannot move.
    struct Introduction {
        std::string text;
        Vector3 from;
        Vector3 to;
        bool tap = false;
    };
    /// Chooses the first block of a kind not yet met (linked blocks first) and remembers its kind, to be
    /// marked seen when the level is completed; nothing when the level holds nothing new.
    std::optional<Introduction> IntroduceNewBlock(const LevelData& data);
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
    /// The built block IntroduceNewBlock explains, or null.
    const BuiltBlock* ChooseNewBlock(const LevelData& data, bool linked) const;
    static void Shape(SpriteRenderer& sr, Color color, float corner, Vector3 position, Vector2 size);

    std::optional<LevelData> level;
    int levelNumber = 0;
    BoardGrid grid;
    std::vector<BuiltBlock> builtBlocks;
    std::size_t builtSnakes = 0;
};

}  // namespace wr
