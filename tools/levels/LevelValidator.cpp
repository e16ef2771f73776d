#include "LevelValidator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "FairTime.h"
#include "GameLook.h"
#include "JsonLocator.h"
#include "LevelData.h"
#include "LevelSolver.h"
#include "Plural.h"
#include "core/Log.h"

namespace wr {

namespace {

constexpr std::string_view NotLoaded = "; the record is not loaded";

// A JSON pointer to a list entry: "blocks" and 3 give /blocks/3.
std::string Item(std::string_view list, std::size_t index) {
    return "/" + std::string(list) + "/" + std::to_string(index);
}

std::string CellText(Cell c) {
    return "[" + std::to_string(c.x) + ", " + std::to_string(c.y) + "]";
}

class Checker {
public:
    Checker(std::string_view text, std::string_view file) : locator(text), fileName(file) {}

    void Add(std::string pointer, std::string message, bool atName = false) {
        // Looked up before pointer is moved into the problem below. With atName the position is
        // that of the member's name, which is the part at fault when a member is unknown.
        auto position = atName ? locator.NameOf(pointer) : locator.At(pointer);
        problems.push_back({std::move(pointer), position.line, position.column, std::move(message)});
    }

    void Warn(std::string pointer, std::string message) {
        Add(std::move(pointer), std::move(message));
        problems.back().warning = true;
    }

    /// The loader's own warnings, read back into pointers: "\"FILE\": PATH: MESSAGE".
    void AddLoaderWarning(std::string_view warning) {
        // With the file a.json, the warning "a.json": width: MESSAGE loses its quoted prefix here,
        // then splits at the first colon and space into the head width and the message.
        std::string prefix = "\"" + std::string(fileName) + "\": ";
        if (warning.starts_with(prefix))
            warning.remove_prefix(prefix.size());
        if (warning.ends_with(NotLoaded))
            warning.remove_suffix(NotLoaded.size());
        std::size_t colon = warning.find(": ");
        std::string_view head = colon == std::string_view::npos ? "" : warning.substr(0, colon);
        bool isPath = !head.empty() && head.find(' ') == std::string_view::npos;
        if (isPath) {
            bool unknown = warning.ends_with("unknown member, ignored");
            Add(JsonLocator::PointerOf(head), std::string(warning.substr(colon + 2)), unknown);
            return;
        }
        // A syntax error names its own line and column: "line 3, column 7: message".
        int line = 1, column = 1;
        if (std::sscanf(std::string(warning).c_str(), "line %d, column %d", &line, &column) == 2)
            warning.remove_prefix(colon + 2);
        problems.push_back({"", line, column, std::string(warning)});
    }

    JsonLocator locator;
    std::string_view fileName;
    std::vector<LevelProblem> problems;
};

void CheckCells(Checker& check, const LevelData& level) {
    // Maps each cell inside the grid to the pointer that claimed it first.
    std::map<std::pair<int, int>, std::string> taken;
    auto place = [&](const std::vector<Cell>& cells, const std::string& item) {
        for (std::size_t j = 0; j < cells.size(); ++j) {
            std::string pointer = item + "/cells/" + std::to_string(j);
            Cell c = cells[j];
            if (!level.InBounds(c)) {
                check.Add(pointer, "cell " + CellText(c) + " is outside the " + std::to_string(level.width) +
                                       "x" + std::to_string(level.height) + " grid");
                // The cell is not entered in taken, so it is not reported as an overlap as well.
                continue;
            }
            // emplace leaves an earlier entry alone, so a third claim on a cell still names the
            // first. A first claim by the same item is a repeat, one by another item an overlap.
            auto [at, fresh] = taken.emplace(std::pair{c.x, c.y}, pointer);
            if (!fresh && at->second.starts_with(item + "/"))
                check.Add(pointer, "cell " + CellText(c) + " is repeated");
            else if (!fresh)
                check.Add(pointer, "cell " + CellText(c) + " overlaps " + at->second);
        }
    };
    // Snakes go first, so where a block lies on a snake the problem is put on the block and names
    // the snake's cell.
    for (std::size_t i = 0; i < level.snakes.size(); ++i)
        place(level.snakes[i].cells, Item("snakes", i));
    for (std::size_t i = 0; i < level.blocks.size(); ++i)
        place(level.blocks[i].cells, Item("blocks", i));
}

void CheckSnakes(Checker& check, const LevelData& level) {
    for (std::size_t i = 0; i < level.snakes.size(); ++i) {
        const auto& cells = level.snakes[i].cells;
        if (cells.size() < 2) {
            check.Add(Item("snakes", i) + "/cells", "a snake needs at least 2 cells");
            continue;
        }
        if (!GameRules::SnakeBuilt(cells)) {
            check.Add(Item("snakes", i) + "/cells/" + std::to_string(cells.size() - 1),
                      "the last two cells are the same: the snake has no heading and the game leaves it out");
            continue;
        }
        for (std::size_t j = 1; j < cells.size(); ++j) {
            Cell d = cells[j] - cells[j - 1];
            bool repeated = std::find(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(j),
                                      cells[j]) != cells.begin() + static_cast<std::ptrdiff_t>(j);
            if (!repeated && std::abs(d.x) + std::abs(d.y) != 1)
                check.Add(Item("snakes", i) + "/cells/" + std::to_string(j),
                          "cell " + CellText(cells[j]) + " is not next to the cell before it");
        }
    }
}

void CheckReading(Checker& check, const LevelData& level) {
    CheckCells(check, level);
    CheckSnakes(check, level);
}

// Floods out from the first cell through cells that share an edge, then asks whether each cell was
// reached. [0, 0], [1, 0] and [3, 0] fail, since the third touches neither of the others. The list
// must not be empty, which CheckBlocks tests first.
bool Connected(const std::vector<Cell>& cells) {
    std::vector<Cell> reached = {cells[0]};
    // reached doubles as the work queue and grows inside the loop. It is walked by index because
    // push_back may move its contents and would invalidate iterators.
    for (std::size_t k = 0; k < reached.size(); ++k)
        for (Cell c : cells) {
            Cell d = c - reached[k];
            if (std::abs(d.x) + std::abs(d.y) == 1 && std::ranges::find(reached, c) == reached.end())
                reached.push_back(c);
        }
    return std::ranges::all_of(cells, [&](Cell c) { return std::ranges::find(reached, c) != reached.end(); });
}

void CheckBlocks(Checker& check, const LevelData& level) {
    std::map<int, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < level.blocks.size(); ++i) {
        const BlockDef& block = level.blocks[i];
        const std::string item = Item("blocks", i);
        if (block.cells.empty())
            check.Add(item, "a block needs at least 1 cell");
        else if (!Connected(block.cells))
            check.Add(item + "/cells", "the cells do not form one connected shape");
        // A negative keySnake means no key, so the cast to an unsigned index comes only after this
        // test.
        if (block.keySnake >= 0) {
            auto key = static_cast<std::size_t>(block.keySnake);
            if (block.kind != BlockKind::Chained)
                check.Add(item + "/keySnake",
                          "only a Chained block takes a key; this one is " + std::string(ToName(block.kind)));
            else if (key >= level.snakes.size() || level.snakes[key].cells.size() < 2)
                check.Add(item + "/keySnake", "names no snake: the chain would never open");
        }
        // Group 0 means unlinked. A block without cells is left out, so its only partner is
        // reported as being alone in the group.
        if (block.linkGroup != 0 && !block.cells.empty())
            groups[block.linkGroup].push_back(i);
    }
    for (const auto& [group, members] : groups)
        if (members.size() == 1)
            check.Add(Item("blocks", members[0]) + "/linkGroup",
                      "link group " + std::to_string(group) + " has only this block");
}

// How different two colours look: the distance of their CIE L*a*b* values (CIE76 delta E, D65 white).
float ColorDifference(Color x, Color y) {
    auto lab = [](Color c) {
        auto linear = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
        auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
        const float fx = f((0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f);
        const float fy = f(0.2126f * r + 0.7152f * g + 0.0722f * b);
        const float fz = f((0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f);
        return std::array{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
    };
    const auto p = lab(x), q = lab(y);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Colours closer than this read as one on the board. Each snake colour but the cyan has one block colour
// within 20 of it (the cyan's nearest is 46 away); the nearest pair beyond those is 33 apart.
constexpr float LookAlike = 25;

std::string Hex(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

// The board gives every snake of a level one colour; a block of (nearly) that colour hides among them.
// A fixed block keeps its grey, an ice block thaws to its palette colour.
void CheckColors(Checker& check, const LevelData& level, int levelNumber) {
    const Color snakes = GameLook::LevelSnakeColor(levelNumber);
    for (std::size_t i = 0; i < level.blocks.size(); ++i) {
        const BlockDef& block = level.blocks[i];
        const Color fill = GameLook::PaletteColor(block.colorIndex);
        const float difference = ColorDifference(fill, snakes);
        if (block.kind == BlockKind::Fixed || difference >= LookAlike)
            continue;
        char text[200];
        std::snprintf(
            text, sizeof text,
            "colour %d (%s) looks like the snakes' colour of level %d (%s, %.0f apart, under %.0f): "
            "choose another colorIndex",
            block.colorIndex, Hex(fill).c_str(), levelNumber, Hex(snakes).c_str(),
            static_cast<double>(difference), static_cast<double>(LookAlike));
        check.Warn(Item("blocks", i) + "/colorIndex", text);
    }
}

// The four cells are tested in each record, with no regard to whether the level shows a hand.
void CheckHands(Checker& check, const LevelData& level) {
    const std::pair<const char*, Cell> hands[] = {{"/handFrom", level.handFrom},
                                                  {"/handTo", level.handTo},
                                                  {"/handFrom2", level.handFrom2},
                                                  {"/handTo2", level.handTo2}};
    for (const auto& [pointer, cell] : hands)
        if (!level.InBounds(cell))
            check.Add(pointer, "tutorial hand cell " + CellText(cell) + " is outside the grid");
}

// Snakes never move before they leave, and a snake leaves only along a clear ray: snakes whose rays
// run into each other's bodies in a cycle wait for ever, whatever the blocks do.
/// Returns whether there is one.
bool CheckDeadlocks(Checker& check, const LevelData& level) {
    // Snakes are bits of a 64-bit mask, so n must not exceed 64. Validate calls this only after
    // LevelModel::Check, which refuses more.
    const std::size_t n = level.snakes.size();
    // Bit b of reach[a] says that snake a has to wait for snake b. At first that is so when b's
    // body lies on a's ray; a snake's own body is not counted.
    std::vector<std::uint64_t> reach(n, 0);
    for (std::size_t a = 0; a < n; ++a)
        for (Cell c : level.Ray(level.snakes[a]))
            for (std::size_t b = 0; b < n; ++b)
                if (b != a && std::ranges::find(level.snakes[b].cells, c) != level.snakes[b].cells.end())
                    reach[a] |= std::uint64_t{1} << b;
    // Widens each mask by the masks of the snakes in it until a pass changes nothing, so waiting
    // through others counts too. If 0 waits for 1, 1 for 2 and 2 for 0, the first pass gives 0 the
    // set {1, 2} and the second adds 0 itself. Bits are only ever added, so the loop ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t a = 0; a < n; ++a) {
            std::uint64_t wider = reach[a];
            for (std::size_t b = 0; b < n; ++b)
                if ((reach[a] >> b) & 1)
                    wider |= reach[b];
            grew |= wider != reach[a];
            reach[a] = wider;
        }
    }
    // Snakes already named in a problem, so that each ring is reported once, at its lowest index.
    std::uint64_t reported = 0;
    for (std::size_t a = 0; a < n; ++a) {
        // A snake that reaches itself is part of a ring. One that merely waits for a ring lacks
        // its own bit and is passed over.
        if (!((reach[a] >> a) & 1) || ((reported >> a) & 1))
            continue;
        std::string names;
        // Only snakes that wait for a and that a waits for belong to the same ring. a passes both
        // tests itself, so its number is in the list too.
        for (std::size_t b = 0; b < n; ++b)
            if (((reach[a] >> b) & 1) && ((reach[b] >> a) & 1)) {
                reported |= std::uint64_t{1} << b;
                names += (names.empty() ? "" : ", ") + std::to_string(b);
            }
        check.Add(Item("snakes", a),
                  "snakes " + names + " block each other's rays for ever (only a remove lesson may do this)");
    }
    return reported != 0;
}

// Why a level cannot be cleared with what the game grants it.
std::string Unclearable(const LevelData& level, int levelNumber) {
    if (level.boosterTutorial != BoosterMode::None)
        return "the level cannot be cleared with the one " + std::string(ToName(level.boosterTutorial)) +
               " its lesson grants at level " + std::to_string(levelNumber);
    // A player's stock may be spent, and only a lesson level tops it up.
    SolveResult withBoosters = LevelSolver::Solve(level, {.boosters = true, .levelNumber = levelNumber});
    if (withBoosters.solvable.value_or(false))
        return "the level cannot be cleared without a booster: it needs one, and only a lesson level "
               "grants one";
    return "the level cannot be cleared without boosters";
}

// The player should make the first move: a snake that leaves on its own resolves what it stood for
// before anyone has read the board.
void CheckOpening(Checker& check, const LevelData& level) {
    const std::uint64_t left = LevelModel(level).Start().left;
    for (std::size_t s = 0; s < level.snakes.size(); ++s)
        if ((left >> s) & 1)
            check.Warn(Item("snakes", s), "leaves before the first block step: block its way at the start");
}

// Whether the changed level is cleared in as many moves as the level itself, so the change did not matter.
bool SamePar(const LevelData& changed, SolveOptions options, int par) {
    options.moveLimit = par;  // no need to know how much longer it is
    SolveResult result = LevelSolver::Solve(changed, options);
    return result.solvable.value_or(false) && result.par == par;
}

LevelData Without(LevelData level, std::size_t block) {
    level.blocks.erase(level.blocks.begin() + static_cast<std::ptrdiff_t>(block));
    for (BlockDef& other : level.blocks)
        other.decoy.clear();  // the indices moved
    return level;
}

// A lesson resolves by the player's hand: freezing a taught block in place (or taking away a taught
// fixed one, or the lesson's booster) must make the level longer or unclearable.
void CheckLesson(Checker& check, const LevelData& level, const SolveOptions& options,
                 const SolveResult& result, const std::vector<std::size_t>& taught) {
    const int par = result.par;
    const std::string booster(ToName(level.boosterTutorial));
    switch (level.boosterTutorial) {
        case BoosterMode::Freeze:
            if (FairTime::Fair(level.timeLimit, result.BoardMoves(), LevelModel::BuiltSnakes(level), false))
                check.Warn("/timeLimit", "the freeze lesson's clock is fair without a freeze: shorten it");
            break;
        case BoosterMode::Hammer:
        case BoosterMode::RemoveArrow:
            if (SamePar(level, {.levelNumber = options.levelNumber}, par))
                check.Warn("/boosterTutorial",
                           "the level is cleared as fast without the " + booster + " its lesson teaches");
            break;
        case BoosterMode::None:
            break;
    }
    for (std::size_t b : taught) {
        const BlockDef& block = level.blocks[b];
        LevelData frozen = level;
        frozen.blocks[b].kind = BlockKind::Fixed;
        frozen.blocks[b].keySnake = -1;
        if (block.kind == BlockKind::Fixed && SamePar(Without(level, b), options, par))
            check.Warn(Item("blocks", b), "the level is as short without this Fixed block it introduces");
        else if (block.kind != BlockKind::Fixed && SamePar(frozen, options, par))
            check.Warn(
                Item("blocks", b),
                "the level is as short with this block frozen: it is solved without what it introduces");
    }
}

// A block no shortest solution moves, whose removal leaves the level as short, is only there to mislead:
// that has to be meant, and said.
void CheckDecoys(Checker& check, const LevelData& level, const SolveOptions& options,
                 const ShortestSolutions& shortest) {
    for (std::size_t b = 0; b < level.blocks.size(); ++b) {
        if (!shortest.used.empty() && !shortest.used[b] && level.blocks[b].decoy.empty() &&
            SamePar(Without(level, b), options, shortest.par))
            check.Warn(Item("blocks", b),
                       "no shortest solution needs this block: bring it into play, take it "
                       "out, or say why it is there in \"decoy\"");
    }
}

void CheckSolution(Checker& check, const LevelData& level, int levelNumber,
                   const std::vector<std::size_t>& taught, SolveResult* solved) {
    const SolveOptions options = SolveOptions::Granted(level, levelNumber);
    // Without boosters every move is a block step, so the search for all the shortest solutions, which the
    // decoy rule needs anyway, proves the par too and the level is searched once. A lesson's booster (a
    // freeze is a move there) takes the solver's own answer.
    std::optional<ShortestSolutions> shortest;
    if (!options.boosters)
        shortest = LevelSolver::Shortest(level, options);
    SolveResult result;
    if (shortest) {
        result.solvable = shortest->solvable;
        result.par = shortest->par;
        result.states = shortest->states;
    } else {
        result = LevelSolver::Solve(level, options);
    }
    if (solved)
        *solved = result;
    if (!result.solvable) {
        check.Add("", "no proof of a solution within " +
                          Plural::Count(static_cast<long long>(options.stateLimit), "state", "states"));
        return;
    }
    if (!*result.solvable) {
        check.Add("", Unclearable(level, levelNumber));
        return;
    }
    CheckLesson(check, level, options, result, taught);
    CheckDecoys(check, level, options, shortest ? *shortest : LevelSolver::Shortest(level, options));
    int snakes = LevelModel::BuiltSnakes(level);
    int steps = options.boosters ? result.BoardMoves() : result.par;
    bool freezeLesson = level.boosterTutorial == BoosterMode::Freeze;
    if (!FairTime::Fair(level.timeLimit, steps, snakes, freezeLesson)) {
        char text[200];
        std::snprintf(text, sizeof text, "time limit %g s is below the fair minimum of %g s%s for %s and %s",
                      static_cast<double>(level.timeLimit),
                      static_cast<double>(FairTime::Minimum(steps, snakes)),
                      freezeLesson ? " less one freeze" : "", Plural::Count(steps, "step", "steps").c_str(),
                      Plural::Count(snakes, "snake", "snakes").c_str());
        check.Add("/timeLimit", text);
    }
}

}  // namespace

std::vector<LevelProblem> LevelValidator::ReadingProblems(std::string_view text, std::string_view fileName,
                                                          const LevelData& level) {
    Checker check(text, fileName);
    CheckReading(check, level);
    return check.problems;
}

std::string LevelProblem::Format(std::string_view fileName) const {
    return std::string(fileName) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
           (pointer.empty() ? "/" : pointer) + ": " + (warning ? "warning: " : "") + message;
}

std::vector<std::size_t> LevelValidator::Meet(const LevelData& level, Met& met) {
    Met fresh;
    std::vector<std::size_t> blocks;
    for (std::size_t b = 0; b < level.blocks.size(); ++b) {
        const BlockDef& block = level.blocks[b];
        const std::string things[] = {std::string(ToName(block.kind)), block.linkGroup != 0 ? "Linked" : "",
                                      GameRules::Keyed(block.kind, block.keySnake) ? "Key" : ""};
        bool brings = false;
        for (const std::string& thing : things)
            if (!thing.empty() && !met.contains(thing)) {
                fresh.insert(thing);
                brings = true;
            }
        if (brings)
            blocks.push_back(b);
    }
    met.insert(fresh.begin(), fresh.end());
    return blocks;
}

std::vector<LevelProblem> LevelValidator::Validate(std::string_view text, std::string_view fileName,
                                                   int levelNumber) {
    Met everything(BlockKindNames.begin(), BlockKindNames.end());
    everything.insert({"Linked", "Key"});
    return Validate(text, fileName, levelNumber, everything);
}

std::vector<LevelProblem> LevelValidator::Validate(std::string_view text, std::string_view fileName,
                                                   int levelNumber, const Met& met, SolveResult* solved) {
    std::optional<LevelData> level;
    std::vector<std::string> warnings;
    {
        LogCapture capture;
        level = LevelData::FromJson(text, fileName);
        warnings = capture.Warnings();
    }
    Checker check(text, fileName);
    for (const std::string& warning : warnings)
        check.AddLoaderWarning(warning);
    if (!level)
        return check.problems;

    CheckReading(check, *level);
    CheckBlocks(check, *level);
    CheckColors(check, *level, levelNumber);
    CheckHands(check, *level);
    // What the solver refuses, unless a check above has named the same member (a cell off the grid).
    // Warnings alone leave the board sound for the rules below.
    bool sound = std::ranges::all_of(check.problems, &LevelProblem::warning);
    for (const LevelModel::Refusal& refusal : LevelModel::Check(*level)) {
        sound = false;
        if (std::ranges::none_of(check.problems, [&](const auto& p) { return p.pointer == refusal.pointer; }))
            check.Add(refusal.pointer, refusal.message);
    }
    if (!sound)
        return check.problems;  // the rules below need a well-formed board
    // A deadlock is why such a level cannot be cleared: it needs no second problem.
    CheckOpening(check, *level);
    Met known = met;
    if (level->boosterTutorial == BoosterMode::RemoveArrow || !CheckDeadlocks(check, *level))
        CheckSolution(check, *level, levelNumber, Meet(*level, known), solved);
    return check.problems;
}

}  // namespace wr
