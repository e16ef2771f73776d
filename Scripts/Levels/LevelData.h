#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BlockDef.h"
#include "BoosterMode.h"
#include "Cell.h"
#include "SnakeDef.h"

namespace wr {

/// One authored level: the grid, the clock, the tutorial and the snakes and blocks. Pure data.
struct LevelData {
    /// Grids larger than this on a side are refused by the loader, as are grids below 1.
    static constexpr std::int32_t MaxSize = 64;
    /// Time limits above a day are refused: the clock's whole seconds then always fit an int.
    static constexpr float MaxTimeLimit = 86400;
    /// Records longer than this, or with an object of more members, are refused before they are parsed:
    /// the parser's time grows with the square of an object's member count.
    static constexpr std::size_t MaxFileBytes = 1 << 20;
    static constexpr std::size_t MaxMembers = 256;
    /// Records of more snakes or blocks are refused: as many as the largest grid holds without overlap
    /// (snakes of two cells, blocks of one), so only a record that stacks them goes over. Stacked snakes
    /// cost the game time with the square of their number.
    static constexpr std::size_t MaxSnakes = MaxSize * MaxSize / 2;
    static constexpr std::size_t MaxBlocks = MaxSize * MaxSize;

    std::string name;  // the file name without ".json"; the list is ordered by it
    std::int32_t width = 8;
    std::int32_t height = 10;
    float timeLimit = 90;  // seconds; 0 or below: no time limit
    std::string tutorialText;
    bool showTutorialHand = false;
    Cell handFrom;
    Cell handTo;
    std::string tutorialText2;
    std::int32_t secondStepAfterSnakes = 1;
    bool showSecondHand = false;
    Cell handFrom2;
    Cell handTo2;
    BoosterMode boosterTutorial = BoosterMode::None;
    std::vector<SnakeDef> snakes;  // position = snake index
    std::vector<BlockDef> blocks;  // position = block index

    bool operator==(const LevelData&) const = default;

    bool InBounds(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height; }
    /// Whether any block is linked to others.
    bool HasLinks() const;

    /// The cells ahead of the snake's head, nearest first, for as long as they are on the grid.
    /// Empty for a snake of fewer than 2 cells or one whose last two cells coincide.
    std::vector<Cell> Ray(const SnakeDef& snake) const;

    /// Reads a record from JSON text; every member is optional. The record is named after fileName. Problems
    /// are logged as warnings naming fileName and the member: a syntax, type, range or enumeration error
    /// gives nothing, an unknown member only warns.
    static std::optional<LevelData> FromJson(std::string_view text, std::string_view fileName);
    /// The record as JSON text that FromJson reads back, every member written.
    std::string ToJson() const;
};

}  // namespace wr
