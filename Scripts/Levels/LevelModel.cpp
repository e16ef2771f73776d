/*
 * Plays a level as plain states: block corners plus bits for snakes gone and blocks broken, each
 * move giving a new state and leaving the old one alone. The constructor turns the record into
 * built blocks, movable units and one ray per built snake. Start or StateOf gives the first state,
 * and ForEachNext tries block steps, then hammer blows, then removals. All of these finish with
 * Launch, so the states they give have no snake left waiting on a clear ray. Check comes before
 * construction, since the bit numbers and grid indices rely on its limits.
 */
#include "LevelModel.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace wr {

namespace {
constexpr Cell Steps[] = {Cell::Up(), Cell::Down(), Cell::Left(), Cell::Right()};

// The bit must be below 64, as a wider shift is undefined; a number taken from a record is
// compared with the list's size first.
bool Has(std::uint64_t mask, std::size_t bit) {
    return (mask >> bit) & 1;
}
}  // namespace

LevelModel::Boosters LevelModel::Boosters::At(int levelNumber) {
    return {.hammer = GameRules::Unlocked(BoosterMode::Hammer, levelNumber),
            .remove = GameRules::Unlocked(BoosterMode::RemoveArrow, levelNumber),
            .freeze = GameRules::Unlocked(BoosterMode::Freeze, levelNumber)};
}

// A booster that is off here stays off even when it is the one asked for, and the stock is carried
// over.
LevelModel::Boosters LevelModel::Boosters::Only(BoosterMode mode) const {
    return {.hammer = hammer && mode == BoosterMode::Hammer,
            .remove = remove && mode == BoosterMode::RemoveArrow,
            .freeze = freeze && mode == BoosterMode::Freeze,
            .stock = stock};
}

std::vector<LevelModel::Refusal> LevelModel::Check(const LevelData& level) {
    // A state keeps the snakes gone and the blocks broken as bits of one 64-bit word each.
    std::vector<Refusal> refusals;
    if (level.snakes.size() > MaxSnakes)
        refusals.push_back(
            {"/snakes", "more than " + std::to_string(MaxSnakes) + " snakes, the solver's limit"});
    if (level.blocks.size() > MaxBlocks)
        refusals.push_back(
            {"/blocks", "more than " + std::to_string(MaxBlocks) + " blocks, the solver's limit"});
    // Names just the first bad cell of each record: if the third block's second cell is the first
    // one outside, the pointer is "/blocks/2/cells/1".
    auto offGrid = [&](const char* list, std::size_t index, const std::vector<Cell>& cells) {
        auto off = std::find_if(cells.begin(), cells.end(), [&](Cell c) { return !level.InBounds(c); });
        if (off != cells.end())
            refusals.push_back({"/" + std::string(list) + "/" + std::to_string(index) + "/cells/" +
                                    std::to_string(off - cells.begin()),
                                "a cell off the grid"});
    };
    for (std::size_t i = 0; i < level.snakes.size(); ++i)
        offGrid("snakes", i, level.snakes[i].cells);
    for (std::size_t i = 0; i < level.blocks.size(); ++i)
        offGrid("blocks", i, level.blocks[i].cells);
    return refusals;
}

int LevelModel::BuiltSnakes(const LevelData& level) {
    return static_cast<int>(std::count_if(level.snakes.begin(), level.snakes.end(),
                                          [](const SnakeDef& s) { return GameRules::SnakeBuilt(s.cells); }));
}

LevelModel::LevelModel(const LevelData& data) : level(data) {
    rays.resize(level.snakes.size());
    for (std::size_t s = 0; s < level.snakes.size(); ++s)
        if (GameRules::SnakeBuilt(level.snakes[s].cells)) {
            // Bits go by record index, so an unbuilt snake leaves a gap: its bit stays 0 and its
            // ray stays empty.
            allSnakes |= std::uint64_t{1} << s;
            rays[s] = level.Ray(level.snakes[s]);
        }
    std::vector<int> groupIds;  // link group of each unit, 0 for a single block
    for (std::size_t i = 0; i < level.blocks.size(); ++i) {
        const BlockDef& def = level.blocks[i];
        // A block without cells is not built, so built and record indices can differ: with records
        // 0, 1 and 2 and no cells in 1, blockRecord is {0, 2}.
        if (def.cells.empty())
            continue;
        std::size_t built = blockRecord.size();
        blockRecord.push_back(static_cast<int>(i));
        // Starts at the largest value so that the first cell sets both axes. Each axis takes its
        // own minimum, so the corner need not be a cell of the block: cells (3,2) and (2,3) give
        // origin (2,2) and shape (1,0), (0,1).
        Cell origin{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};
        for (Cell c : def.cells)
            origin = {std::min(origin.x, c.x), std::min(origin.y, c.y)};
        std::vector<Cell> shape;
        for (Cell c : def.cells)
            shape.push_back(c - origin);
        shapes.push_back(std::move(shape));
        auto group = std::find(groupIds.begin(), groupIds.end(), def.linkGroup);
        // Group 0 means unlinked, so it opens a new unit even though an earlier 0 is found. Link
        // groups 0, 5, 0, 5 give the units {0}, {1, 3} and {2}.
        if (def.linkGroup != 0 && group != groupIds.end()) {
            units[static_cast<std::size_t>(group - groupIds.begin())].push_back(built);
            continue;
        }
        groupIds.push_back(def.linkGroup);
        units.push_back({built});
    }
    unitOf.resize(blockRecord.size());
    for (std::size_t u = 0; u < units.size(); ++u)
        for (std::size_t b : units[u])
            unitOf[b] = u;
}

LevelModel::State LevelModel::Start() const {
    State state;
    for (std::size_t b = 0; b < blockRecord.size(); ++b) {
        const BlockDef& def = level.blocks[static_cast<std::size_t>(blockRecord[b])];
        // Cell and shape entry differ by the corner, so subtracting gives back the origin the
        // constructor found.
        Cell origin = def.cells[0] - shapes[b][0];
        state.origins.push_back(static_cast<std::uint16_t>(Index(origin)));
    }
    Launch(state);
    return state;
}

LevelModel::State LevelModel::StateOf(const std::vector<std::optional<Cell>>& origins,
                                      std::uint64_t gone) const {
    State state = Start();
    // Replaces the snakes that left in Start, because those launches belong to the starting layout
    // and not to this board. Blocks past the end of the origins list keep their starting corners.
    state.left = gone & allSnakes;
    for (std::size_t b = 0; b < state.origins.size() && b < origins.size(); ++b) {
        if (origins[b] && level.InBounds(*origins[b]))
            state.origins[b] = static_cast<std::uint16_t>(Index(*origins[b]));
        else
            state.broken |= std::uint64_t{1} << b;
    }
    Launch(state);
    return state;
}

BlockKind LevelModel::KindNow(const State& state, std::size_t built) const {
    const BlockDef& def = level.blocks[static_cast<std::size_t>(blockRecord[built])];
    // The opening follows from the snakes gone and is stored nowhere: if SnakesToOpen gives 2, the
    // block is Free once two bits of left are set, whether those snakes left by themselves or were
    // removed.
    if (GameRules::CountsSnakes(def.kind, def.keySnake))
        return std::popcount(state.left) >= GameRules::SnakesToOpen(def.iceCount) ? BlockKind::Free
                                                                                  : def.kind;
    if (def.kind == BlockKind::Chained) {
        // A key rides on a built snake only; without one the chain never opens by itself.
        auto key = static_cast<std::size_t>(def.keySnake);
        // A negative keySnake becomes a huge number in the cast, so the size test drops it before
        // Has shifts by it.
        bool opened = key < level.snakes.size() && Has(allSnakes, key) && Has(state.left, key);
        return opened ? BlockKind::Free : BlockKind::Chained;
    }
    return def.kind;
}

// Fills one value per cell: Empty, a built block index, or SnakeBase plus a snake's record index,
// so snake 3 is written as 1048579. Cells of broken blocks and departed snakes stay Empty.
void LevelModel::Occupancy(const State& state, std::vector<int>& out) const {
    out.assign(static_cast<std::size_t>(level.width * level.height), Empty);
    for (std::size_t b = 0; b < shapes.size(); ++b) {
        if (Has(state.broken, b))
            continue;
        Cell origin = At(state.origins[b]);
        for (Cell c : shapes[b])
            out[static_cast<std::size_t>(Index(origin + c))] = static_cast<int>(b);
    }
    for (std::size_t s = 0; s < level.snakes.size(); ++s)
        if (Has(allSnakes, s) && !Has(state.left, s))
            for (Cell c : level.snakes[s].cells)
                out[static_cast<std::size_t>(Index(c))] = SnakeBase + static_cast<int>(s);
}

void LevelModel::Launch(State& state) const {
    std::vector<int> occupied;
    Occupancy(state, occupied);
    Launch(state, occupied);
}

// Repeats whole passes until one frees nobody, since a snake may be freed by one later in the
// list. If snake 0 is blocked only by snake 1, the first pass releases 1, the second releases 0
// and the third ends the loop.
void LevelModel::Launch(State& state, std::vector<int>& occupied) const {
    for (bool launched = true; launched;) {
        launched = false;
        for (std::size_t s = 0; s < level.snakes.size(); ++s) {
            if (!Has(allSnakes, s) || Has(state.left, s))
                continue;
            const int self = SnakeBase + static_cast<int>(s);
            // The ray starts inside the snake's own body, which never blocks it.
            bool clear = std::all_of(rays[s].begin(), rays[s].end(), [&](Cell c) {
                int taken = occupied[static_cast<std::size_t>(Index(c))];
                return taken == Empty || taken == self;
            });
            if (!clear)
                continue;
            state.left |= std::uint64_t{1} << s;
            for (Cell c : level.snakes[s].cells)
                occupied[static_cast<std::size_t>(Index(c))] = Empty;
            launched = true;
        }
    }
}

// Tests every member before writing anything, so a refused step leaves out and movedGrid as they
// were. On success members still lists the blocks moved, which ForEachNext reads.
bool LevelModel::Step(const State& state, const std::vector<int>& occupied, std::size_t unit, Cell step,
                      State& out) const {
    members.clear();
    for (std::size_t b : units[unit])
        if (!Has(state.broken, b))
            members.push_back(b);
    if (members.empty())
        return false;
    // One member that may not go this way holds the whole group; partners already broken have no
    // say.
    for (std::size_t b : members)
        if (!GameRules::Allows(KindNow(state, b), step))
            return false;
    for (std::size_t b : members) {
        Cell origin = At(state.origins[b]) + step;
        for (Cell c : shapes[b]) {
            Cell target = origin + c;
            if (!level.InBounds(target))
                return false;
            int taken = occupied[static_cast<std::size_t>(Index(target))];
            // Members of a group ignore each other: one may move into a cell another leaves.
            if (taken != Empty && (taken >= SnakeBase || unitOf[static_cast<std::size_t>(taken)] != unit))
                return false;
        }
    }
    out = state;
    movedGrid = occupied;
    // Every old cell is cleared before any new one is written. With partners at x = 2 and x = 3
    // stepping right, doing one block at a time would write the first into 3 and then wipe it
    // while clearing the second.
    for (std::size_t b : members)
        for (Cell c : shapes[b])
            movedGrid[static_cast<std::size_t>(Index(At(state.origins[b]) + c))] = Empty;
    for (std::size_t b : members) {
        out.origins[b] = static_cast<std::uint16_t>(Index(At(state.origins[b]) + step));
        for (Cell c : shapes[b])
            movedGrid[static_cast<std::size_t>(Index(At(out.origins[b]) + c))] = static_cast<int>(b);
    }
    Launch(out, movedGrid);
    return true;
}

Cell LevelModel::FirstCell(const State& state, std::size_t built) const {
    return At(state.origins[built]) + shapes[built][0];
}

// The grid belongs to the given state for the whole loop, as Step changes only movedGrid. A
// visitor must not call back into this model's ForEachNext or Next, which would overwrite the
// shared buffers.
void LevelModel::ForEachNext(const State& state, Boosters boosters, const Visit& visit) const {
    Occupancy(state, grid);
    for (std::size_t u = 0; u < units.size(); ++u) {
        for (Cell step : Steps) {
            if (!Step(state, grid, u, step, next))
                continue;
            // A group's step is reported once, under its first unbroken block, so a linked pair
            // gives one move and not two.
            std::size_t grabbed = members.front();
            visit({.kind = LevelMove::Kind::Step,
                   .block = blockRecord[grabbed],
                   .from = FirstCell(state, grabbed),
                   .to = FirstCell(next, grabbed)},
                  next);
        }
    }
    // Broken blocks are counted from the bits themselves. A blow breaks a single block, and its
    // linked partners stay on the board as a smaller unit.
    if (boosters.hammer && std::popcount(state.broken) < boosters.stock)
        for (std::size_t b = 0; b < blockRecord.size(); ++b) {
            if (Has(state.broken, b))
                continue;
            next = state;
            next.broken |= std::uint64_t{1} << b;
            Launch(next);
            Cell at = FirstCell(state, b);
            visit({.kind = LevelMove::Kind::Hammer, .block = blockRecord[b], .from = at, .to = at}, next);
        }
    // Removals need their own counter, because left also holds the snakes that went by themselves.
    if (boosters.remove && state.removes < boosters.stock)
        for (std::size_t s = 0; s < level.snakes.size(); ++s) {
            if (!Has(allSnakes, s) || Has(state.left, s))
                continue;
            next = state;
            next.left |= std::uint64_t{1} << s;
            ++next.removes;
            Launch(next);
            const auto& cells = level.snakes[s].cells;
            // The middle cell stands for the tap: index 2 for a snake of five cells, and also for
            // one of four.
            Cell at = cells[cells.size() / 2];
            visit({.kind = LevelMove::Kind::Remove, .snake = static_cast<int>(s), .from = at, .to = at},
                  next);
        }
}

std::vector<std::pair<LevelMove, LevelModel::State>> LevelModel::Next(const State& state,
                                                                      Boosters boosters) const {
    std::vector<std::pair<LevelMove, State>> result;
    ForEachNext(state, boosters,
                [&](const LevelMove& move, const State& after) { result.emplace_back(move, after); });
    return result;
}

// Finds the move among the generated successors, so the rules live in one place. The move must
// match in every field, including the block a group's step is reported under.
std::optional<LevelModel::State> LevelModel::Apply(const State& state, const LevelMove& move) const {
    // Freezing changes no block or snake, and this model has no clock, so the state comes back as
    // it was.
    if (move.kind == LevelMove::Kind::Freeze)
        return state;
    Boosters all{.hammer = true, .remove = true, .freeze = true};
    for (auto& [candidate, after] : Next(state, all))
        if (candidate == move)
            return after;
    return std::nullopt;
}

std::vector<int> LevelModel::LeftBetween(const State& before, const State& after) const {
    std::vector<int> left;
    for (std::size_t s = 0; s < level.snakes.size(); ++s)
        if (!Has(before.left, s) && Has(after.left, s))
            left.push_back(static_cast<int>(s));
    return left;
}

bool LevelModel::KeyOpenedBetween(const State& before, const State& after) const {
    for (std::size_t b = 0; b < blockRecord.size(); ++b) {
        const BlockDef& def = level.blocks[static_cast<std::size_t>(blockRecord[b])];
        // Chains with a negative keySnake are passed over, so their opening is not reported here.
        if (def.kind == BlockKind::Chained && def.keySnake >= 0 && KindNow(before, b) != KindNow(after, b))
            return true;
    }
    return false;
}

}  // namespace wr
