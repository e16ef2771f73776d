#include "LevelData.h"

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <type_traits>

#include "JsonReader.h"
#include "core/NumberText.h"

namespace wr {

namespace {

using Json = JsonReader::Json;

// Each member of a record is named once, here: reading, writing and the list of known members all walk
// these tables, in this order, which is also the order members are written in.
template <class Record, class T>
struct Field {
    std::string_view name;
    T Record::*member;
};
// Spelled out: clang does not deduce an aggregate's template arguments from its members (C++20's P1816).
template <class Record, class T>
Field(std::string_view, T Record::*) -> Field<Record, T>;

constexpr std::tuple SnakeFields{Field{"cells", &SnakeDef::cells},
                                 Field{"colorIndex", &SnakeDef::colorIndex}};

constexpr std::tuple BlockFields{Field{"kind", &BlockDef::kind},
                                 Field{"cells", &BlockDef::cells},
                                 Field{"colorIndex", &BlockDef::colorIndex},
                                 Field{"iceCount", &BlockDef::iceCount},
                                 Field{"keySnake", &BlockDef::keySnake},
                                 Field{"linkGroup", &BlockDef::linkGroup},
                                 Field{"decoy", &BlockDef::decoy}};

constexpr std::tuple LevelFields{Field{"width", &LevelData::width},
                                 Field{"height", &LevelData::height},
                                 Field{"timeLimit", &LevelData::timeLimit},
                                 Field{"tutorialText", &LevelData::tutorialText},
                                 Field{"showTutorialHand", &LevelData::showTutorialHand},
                                 Field{"handFrom", &LevelData::handFrom},
                                 Field{"handTo", &LevelData::handTo},
                                 Field{"tutorialText2", &LevelData::tutorialText2},
                                 Field{"secondStepAfterSnakes", &LevelData::secondStepAfterSnakes},
                                 Field{"showSecondHand", &LevelData::showSecondHand},
                                 Field{"handFrom2", &LevelData::handFrom2},
                                 Field{"handTo2", &LevelData::handTo2},
                                 Field{"boosterTutorial", &LevelData::boosterTutorial},
                                 Field{"snakes", &LevelData::snakes},
                                 Field{"blocks", &LevelData::blocks}};

void ReadSnake(JsonReader& reader, const Json& value, std::string_view path, SnakeDef& snake);
void ReadBlock(JsonReader& reader, const Json& value, std::string_view path, BlockDef& block);

template <class T>
void ReadField(JsonReader& reader, const Json& object, std::string_view path, std::string_view name, T& out) {
    if constexpr (std::is_enum_v<T>)
        reader.ReadName(object, path, name, out);
    else if constexpr (std::is_same_v<T, std::vector<SnakeDef>>)
        reader.ReadList(object, path, name, out, ReadSnake);
    else if constexpr (std::is_same_v<T, std::vector<BlockDef>>)
        reader.ReadList(object, path, name, out, ReadBlock);
    else
        reader.Read(object, path, name, out);
}

/// Reads every member of the table that is there; false when value is not an object.
template <class Record, class... Fields>
bool ReadFields(JsonReader& reader, const Json& value, std::string_view path, Record& record,
                const std::tuple<Fields...>& fields) {
    if (!std::apply([&](const auto&... f) { return reader.Object(value, path, {f.name...}); }, fields))
        return false;
    std::apply([&](const auto&... f) { (ReadField(reader, value, path, f.name, record.*f.member), ...); },
               fields);
    return true;
}

void ReadSnake(JsonReader& reader, const Json& value, std::string_view path, SnakeDef& snake) {
    ReadFields(reader, value, path, snake, SnakeFields);
}

// A block's sprite covers the box around its cells: any shape fits a 4 x 4 box, larger boxes must be
// filled to a quarter.
constexpr std::size_t SparseBoxAllowance = 16;
constexpr std::size_t BoxPerCell = 4;

std::size_t DistinctCount(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end(),
              [](Cell a, Cell b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
    return static_cast<std::size_t>(std::unique(cells.begin(), cells.end()) - cells.begin());
}

void ReadBlock(JsonReader& reader, const Json& value, std::string_view path, BlockDef& block) {
    if (!ReadFields(reader, value, path, block, BlockFields) || block.cells.empty())
        return;
    // Its sprite is painted over the block's bounding box, so a block wider than any grid is refused
    // before it can ask for a texture of millions of pixels a side.
    auto [minX, maxX] =
        std::minmax_element(block.cells.begin(), block.cells.end(), [](Cell a, Cell b) { return a.x < b.x; });
    auto [minY, maxY] =
        std::minmax_element(block.cells.begin(), block.cells.end(), [](Cell a, Cell b) { return a.y < b.y; });
    if (maxX->x - minX->x >= LevelData::MaxSize || maxY->y - minY->y >= LevelData::MaxSize)
        reader.Fail(std::string(path) + ".cells",
                    "a block spans at most " + std::to_string(LevelData::MaxSize) + " cells on a side");
    // Nor may two cells far apart ask for a picture of the whole box between them.
    else if (std::size_t box = static_cast<std::size_t>(maxX->x - minX->x + 1) *
                               static_cast<std::size_t>(maxY->y - minY->y + 1);
             box > std::max(SparseBoxAllowance, BoxPerCell * DistinctCount(block.cells)))
        reader.Fail(std::string(path) + ".cells",
                    "a block's cells fill at least a quarter of the box around them (this box is " +
                        std::to_string(maxX->x - minX->x + 1) + "x" + std::to_string(maxY->y - minY->y + 1) +
                        ")");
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
    return NumberText::ParseDouble(NumberText::Shortest(value)).value_or(value);
}

template <class Record, class... Fields>
Json WriteFields(const Record& record, const std::tuple<Fields...>& fields);

template <class T>
Json FieldJson(const T& value) {
    if constexpr (std::is_enum_v<T>)
        return ToName(value);
    else if constexpr (std::is_same_v<T, float>)
        return ShortestDouble(value);
    else if constexpr (std::is_same_v<T, Cell>)
        return CellJson(value);
    else if constexpr (std::is_same_v<T, std::vector<Cell>>)
        return CellsJson(value);
    else if constexpr (std::is_same_v<T, std::vector<SnakeDef>> || std::is_same_v<T, std::vector<BlockDef>>) {
        Json list = Json::array();
        for (const auto& element : value) {
            if constexpr (std::is_same_v<T, std::vector<SnakeDef>>)
                list.push_back(WriteFields(element, SnakeFields));
            else
                list.push_back(WriteFields(element, BlockFields));
        }
        return list;
    } else
        return value;
}

template <class Record, class... Fields>
Json WriteFields(const Record& record, const std::tuple<Fields...>& fields) {
    Json object = Json::object();
    std::apply([&](const auto&... f) { ((object[std::string(f.name)] = FieldJson(record.*f.member)), ...); },
               fields);
    return object;
}

}  // namespace

bool LevelData::HasLinks() const {
    return std::any_of(blocks.begin(), blocks.end(), [](const BlockDef& def) { return def.linkGroup != 0; });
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
    if (!ReadFields(reader, *json, "", level, LevelFields))
        return std::nullopt;
    std::string sizeRange = "expected 1 to " + std::to_string(MaxSize) + " cells";
    if (level.width < 1 || level.width > MaxSize)
        reader.Fail("width", sizeRange);
    if (level.height < 1 || level.height > MaxSize)
        reader.Fail("height", sizeRange);
    if (level.timeLimit > MaxTimeLimit)
        reader.Fail("timeLimit", "expected at most " + std::to_string(static_cast<int>(MaxTimeLimit)) +
                                     " seconds (a day)");
    if (level.snakes.size() > MaxSnakes)
        reader.Fail("snakes", "expected at most " + std::to_string(MaxSnakes) + " snakes");
    if (level.blocks.size() > MaxBlocks)
        reader.Fail("blocks", "expected at most " + std::to_string(MaxBlocks) + " blocks");
    if (reader.Failed())
        return std::nullopt;
    return level;
}

std::string LevelData::ToJson() const {
    const Json root = WriteFields(*this, LevelFields);
    // One member a line and one snake or block a line: records stay readable and diff well.
    std::string text = "{";
    for (const auto& [member, value] : root.items()) {
        text += (text.size() > 1 ? ",\n  " : "\n  ") + Dump(member) + ": ";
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
