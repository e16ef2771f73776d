#include "LevelSearch.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "FairTime.h"

namespace wr {

// Every state seen, packed into one arena, with a hash table of their numbers for finding repeats.
class StateTable {
public:
    explicit StateTable(std::size_t blocks) : stride(blocks * 2 + 17) {}

    std::size_t Size() const { return parents.size(); }

    /// Adds the state unless it is known; returns whether it was new.
    bool Add(const LevelModel::State& state, std::uint32_t parent) {
        Pack(state);
        if ((parents.size() + 1) * 2 > slots.size())
            Grow();
        std::size_t slot = Find(key);
        if (slots[slot] != Free)
            return false;
        slots[slot] = static_cast<std::uint32_t>(parents.size());
        arena.insert(arena.end(), key.begin(), key.end());
        parents.push_back(parent);
        return true;
    }
    LevelModel::State Get(std::uint32_t index, std::size_t blocks) const {
        const std::uint8_t* bytes = arena.data() + std::size_t{index} * stride;
        LevelModel::State state;
        state.origins.resize(blocks);
        if (blocks > 0)  // an empty vector's data may be null
            std::memcpy(state.origins.data(), bytes, blocks * 2);
        std::memcpy(&state.left, bytes + blocks * 2, 8);
        std::memcpy(&state.broken, bytes + blocks * 2 + 8, 8);
        state.removes = bytes[blocks * 2 + 16];
        return state;
    }
    std::uint32_t Parent(std::uint32_t index) const { return parents[index]; }

private:
    static constexpr std::uint32_t Free = UINT32_MAX;

    void Pack(const LevelModel::State& state) {
        key.resize(stride);
        std::size_t blocks = state.origins.size();
        if (blocks > 0)
            std::memcpy(key.data(), state.origins.data(), blocks * 2);
        std::memcpy(key.data() + blocks * 2, &state.left, 8);
        std::memcpy(key.data() + blocks * 2 + 8, &state.broken, 8);
        key[blocks * 2 + 16] = state.removes;
    }
    std::size_t Hash(const std::uint8_t* bytes) const {
        return std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes), stride});
    }
    std::size_t Find(const std::vector<std::uint8_t>& bytes) const {
        std::size_t mask = slots.size() - 1;
        for (std::size_t slot = Hash(bytes.data()) & mask;; slot = (slot + 1) & mask) {
            std::uint32_t index = slots[slot];
            if (index == Free ||
                std::memcmp(arena.data() + std::size_t{index} * stride, bytes.data(), stride) == 0)
                return slot;
        }
    }
    void Grow() {
        slots.assign(std::max<std::size_t>(1024, slots.size() * 2), Free);
        std::size_t mask = slots.size() - 1;
        for (std::uint32_t index = 0; index < parents.size(); ++index) {
            std::size_t slot = Hash(arena.data() + std::size_t{index} * stride) & mask;
            while (slots[slot] != Free)
                slot = (slot + 1) & mask;
            slots[slot] = index;
        }
    }

    std::size_t stride;
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> arena;
    std::vector<std::uint32_t> parents, slots;
};

LevelSearch::LevelSearch(const LevelData& level, const SolveOptions& searchOptions)
    : LevelSearch(level, LevelModel(level).Start(), searchOptions) {}

LevelSearch::LevelSearch(const LevelData& level, const LevelModel::State& start,
                         const SolveOptions& searchOptions)
    : model(level), options(searchOptions), table(std::make_unique<StateTable>(model.BlockRecords().size())) {
    static_assert(LevelSolver::MaxStates < UINT32_MAX,
                  "a state's number and the table's free mark fit 32 bits");
    options.stateLimit = std::min(options.stateLimit, LevelSolver::MaxStates);
    if (options.boosters)
        boosters = LevelModel::Boosters::At(options.levelNumber);
    boosters.stock = options.stock;
    if (options.only != BoosterMode::None)
        boosters = boosters.Only(options.only);
    table->Add(start, UINT32_MAX);
    if (model.Cleared(start))
        goal = 0;
}

LevelSearch::~LevelSearch() = default;

std::size_t LevelSearch::Seen() const {
    return table->Size();
}

bool LevelSearch::Advance(std::size_t expansions) {
    const std::size_t blocks = model.BlockRecords().size();
    for (std::size_t done = 0; !Ended() && done < expansions; ++done, ++next) {
        if (next % 64 == 0 && std::chrono::steady_clock::now() >= options.deadline) {
            limited = true;  // no answer, as at the state limit
            break;
        }
        const auto index = static_cast<std::uint32_t>(next);
        model.ForEachNext(table->Get(index, blocks), boosters,
                          [&](const LevelMove&, const LevelModel::State& after) {
                              if (goal || limited || !table->Add(after, index))
                                  return;
                              if (model.Cleared(after))
                                  goal = static_cast<std::uint32_t>(table->Size() - 1);
                              else if (table->Size() >= options.stateLimit)
                                  limited = true;
                          });
    }
    return Ended();
}

SolveResult LevelSearch::Result() const {
    SolveResult result;
    result.states = table->Size();
    if (!goal) {
        if (Ended() && !limited)
            result.solvable = false;
        return result;
    }
    result.solvable = true;
    const std::size_t blocks = model.BlockRecords().size();
    // Moves are not stored: each is found again among the successors of its parent state.
    for (std::uint32_t at = *goal; table->Parent(at) != UINT32_MAX; at = table->Parent(at)) {
        LevelModel::State state = table->Get(at, blocks);
        for (auto& [move, after] : model.Next(table->Get(table->Parent(at), blocks), boosters))
            if (after == state) {
                result.solution.push_back(move);
                break;
            }
    }
    std::reverse(result.solution.begin(), result.solution.end());
    const LevelData& level = model.Level();
    bool hurried =
        !FairTime::Fair(level.timeLimit, result.BoardMoves(), LevelModel::BuiltSnakes(level), false);
    if (boosters.freeze && hurried) {
        LevelMove freeze;
        freeze.kind = LevelMove::Kind::Freeze;
        result.solution.insert(result.solution.begin(), freeze);
    }
    result.par = static_cast<int>(result.solution.size());
    return result;
}

}  // namespace wr
