#include "LevelData.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "JsonReader.h"

namespace wr {

namespace {

using Json = JsonReader::Json;

void ReadSnake(JsonReader& reader, const Json& value, std::string_view path, SnakeDef& snake) {
    if (!reader.Object(value, path, {"cells", "colorIndex"}))
        return;
    reader.Read(value, path, "cells", snake.cells);
    reader.Read(value, path, "colorIndex", snake.colorIndex);
}

// A block's sprite covers the box around its cells: any shape fits a 4 x 4 box, larger boxes must be
// filled to a quarter.
constexpr std::size_t SparseBoxAllowance = 16;
constexpr std::size_t BoxPerCell = 4;

std::size_t DistinctCount(std::vector<Cell> cells) {
    std::ranges::sort(cells, {}, [](Cell c) { return std::pair(c.x, c.y); });
    return static_cast<std::size_t>(std::ranges::distance(cells.begin(), std::ranges::unique(cells).begin()));
}

void ReadBlock(JsonReader& reader, const Json& value, std::string_view path, BlockDef& block) {
    if (!reader.Object(value, path, {"kind", "cells", "colorIndex", "iceCount", "keySnake", "linkGroup"}))
        return;
    reader.ReadName(value, path, "kind", block.kind, BlockKindNames);
    reader.Read(value, path, "cells", block.cells);
    // Its sprite is painted over the block's bounding box, so a block wider than any grid is refused
    // before it can ask for a texture of millions of pixels a side.
    if (!block.cells.empty()) {
        auto [minX, maxX] = std::ranges::minmax(block.cells, {}, &Cell::x);
        auto [minY, maxY] = std::ranges::minmax(block.cells, {}, &Cell::y);
        if (maxX.x - minX.x >= LevelData::MaxSize || maxY.y - minY.y >= LevelData::MaxSize)
            reader.Fail(std::string(path) + ".cells",
                        "a block spans at most " + std::to_string(LevelData::MaxSize) + " cells on a side");
        // Nor may two cells far apart ask for a picture of the whole box between them.
        else if (std::size_t box = static_cast<std::size_t>(maxX.x - minX.x + 1) *
                                   static_cast<std::size_t>(maxY.y - minY.y + 1);
                 box > std::max(SparseBoxAllowance, BoxPerCell * DistinctCount(block.cells)))
            reader.Fail(std::string(path) + ".cells",
                        "a block's cells fill at least a quarter of the box around them (this box is " +
                            std::to_string(maxX.x - minX.x + 1) + "x" + std::to_string(maxY.y - minY.y + 1) +
                            ")");
    }
    reader.Read(value, path, "colorIndex", block.colorIndex);
    reader.Read(value, path, "iceCount", block.iceCount);
    reader.Read(value, path, "keySnake", block.keySnake);
    reader.Read(value, path, "linkGroup", block.linkGroup);
}

Json CellJson(Cell cell) {
    return Json::array({cell.x, cell.y});
}

Json CellsJson(const std::vector<Cell>& cells) {
    Json list = Json::array();
    for (Cell cell : cells)
        list.push_back(CellJson(cell));
    return list;
}

// Texts from an editor may hold broken UTF-8: they are written with replacement characters rather than throw.
std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The double nearest the float's shortest decimal form, so that 0.1f is written as 0.1.
double ShortestDouble(float value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = value;
    std::from_chars(text, end, result);
    return result;
}

}  // namespace

bool LevelData::HasLinks() const {
    return std::ranges::any_of(blocks, [](const BlockDef& def) { return def.linkGroup != 0; });
}

std::vector<Cell> LevelData::Ray(const SnakeDef& snake) const {
    std::vector<Cell> cells;
    Cell step = snake.Direction();
    if (step == Cell{})
        return cells;
    for (Cell cell = snake.Head() + step; InBounds(cell); cell += step)
        cells.push_back(cell);
    return cells;
}

std::optional<LevelData> LevelData::FromJson(std::string_view text, std::string_view fileName) {
    JsonReader reader(fileName);
    std::optional<Json> json = reader.Parse(text, MaxFileBytes, MaxMembers);
    if (!json)
        return std::nullopt;
    LevelData level;
    level.name = std::filesystem::path(fileName).stem().string();
    const Json& root = *json;
    if (!reader.Object(root, "",
                       {"width", "height", "timeLimit", "tutorialText", "showTutorialHand", "handFrom",
                        "handTo", "tutorialText2", "secondStepAfterSnakes", "showSecondHand", "handFrom2",
                        "handTo2", "boosterTutorial", "snakes", "blocks"}))
        return std::nullopt;
    reader.Read(root, "", "width", level.width);
    reader.Read(root, "", "height", level.height);
    reader.Read(root, "", "timeLimit", level.timeLimit);
    reader.Read(root, "", "tutorialText", level.tutorialText);
    reader.Read(root, "", "showTutorialHand", level.showTutorialHand);
    reader.Read(root, "", "handFrom", level.handFrom);
    reader.Read(root, "", "handTo", level.handTo);
    reader.Read(root, "", "tutorialText2", level.tutorialText2);
    reader.Read(root, "", "secondStepAfterSnakes", level.secondStepAfterSnakes);
    reader.Read(root, "", "showSecondHand", level.showSecondHand);
    reader.Read(root, "", "handFrom2", level.handFrom2);
    reader.Read(root, "", "handTo2", level.handTo2);
    reader.ReadName(root, "", "boosterTutorial", level.boosterTutorial, BoosterModeNames);
    reader.ReadList(root, "", "snakes", level.snakes, ReadSnake);
    reader.ReadList(root, "", "blocks", level.blocks, ReadBlock);
    std::string sizeRange = "expected 1 to " + std::to_string(MaxSize) + " cells";
    if (level.width < 1 || level.width > MaxSize)
        reader.Fail("width", sizeRange);
    if (level.height < 1 || level.height > MaxSize)
        reader.Fail("height", sizeRange);
    if (level.timeLimit > MaxTimeLimit)
        reader.Fail("timeLimit", "expected at most " + std::to_string(static_cast<int>(MaxTimeLimit)) +
                                     " seconds (a day)");
    if (reader.Failed())
        return std::nullopt;
    return level;
}

std::string LevelData::ToJson() const {
    Json snakeList = Json::array();
    for (const SnakeDef& snake : snakes)
        snakeList.push_back({{"cells", CellsJson(snake.cells)}, {"colorIndex", snake.colorIndex}});
    Json blockList = Json::array();
    for (const BlockDef& block : blocks) {
        blockList.push_back({{"kind", ToName(block.kind)},
                             {"cells", CellsJson(block.cells)},
                             {"colorIndex", block.colorIndex},
                             {"iceCount", block.iceCount},
                             {"keySnake", block.keySnake},
                             {"linkGroup", block.linkGroup}});
    }
    Json root = {{"width", width},
                 {"height", height},
                 {"timeLimit", ShortestDouble(timeLimit)},
                 {"tutorialText", tutorialText},
                 {"showTutorialHand", showTutorialHand},
                 {"handFrom", CellJson(handFrom)},
                 {"handTo", CellJson(handTo)},
                 {"tutorialText2", tutorialText2},
                 {"secondStepAfterSnakes", secondStepAfterSnakes},
                 {"showSecondHand", showSecondHand},
                 {"handFrom2", CellJson(handFrom2)},
                 {"handTo2", CellJson(handTo2)},
                 {"boosterTutorial", ToName(boosterTutorial)},
                 {"snakes", snakeList},
                 {"blocks", blockList}};
    // One member a line and one snake or block a line: records stay readable and diff well.
    std::string text = "{";
    for (const auto& [name, value] : root.items()) {
        text += (text.size() > 1 ? ",\n  " : "\n  ") + Dump(name) + ": ";
        if (!value.is_array() || value.empty() || !value[0].is_object()) {
            text += Dump(value);
            continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i)
            text += (i ? ",\n    " : "[\n    ") + Dump(value[i]);
        text += "\n  ]";
    }
    return text + "\n}\n";
}

}  // namespace wr
