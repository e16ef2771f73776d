#include "LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "FairTime.h"

namespace wr {

namespace {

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

}  // namespace

int SolveResult::BoardMoves() const {
    return static_cast<int>(std::count_if(solution.begin(), solution.end(), [](const LevelMove& move) {
        return move.kind != LevelMove::Kind::Freeze;
    }));
}

SolveResult LevelSolver::Solve(const LevelData& level, const SolveOptions& options) {
    static_assert(MaxStates < UINT32_MAX, "a state's number and the table's free mark fit 32 bits");
    SolveResult result;
    if (auto refusals = LevelModel::Check(level); !refusals.empty()) {
        result.refused = refusals[0].pointer + ": " + refusals[0].message;
        return result;
    }
    auto started = std::chrono::steady_clock::now();
    const std::size_t stateLimit = std::min(options.stateLimit, MaxStates);
    LevelModel model(level);
    LevelModel::Boosters boosters;
    if (options.boosters)
        boosters = LevelModel::Boosters::At(options.levelNumber);
    boosters.stock = options.stock;
    if (options.only != BoosterMode::None)
        boosters = boosters.Only(options.only);
    const std::size_t blocks = model.BlockRecords().size();

    StateTable table(blocks);

    LevelModel::State start = model.Start();
    table.Add(start, UINT32_MAX);
    std::optional<std::uint32_t> goal;
    if (model.Cleared(start))
        goal = 0;
    bool limited = false;
    for (std::uint32_t index = 0; !goal && !limited && index < table.Size(); ++index) {
        if (index % 64 == 0 && std::chrono::steady_clock::now() >= options.deadline) {
            limited = true;  // no answer, as at the state limit
            break;
        }
        model.ForEachNext(table.Get(index, blocks), boosters,
                          [&](const LevelMove&, const LevelModel::State& next) {
                              if (goal || limited || !table.Add(next, index))
                                  return;
                              if (model.Cleared(next))
                                  goal = static_cast<std::uint32_t>(table.Size() - 1);
                              else if (table.Size() >= stateLimit)
                                  limited = true;
                          });
    }

    result.states = table.Size();
    if (goal) {
        result.solvable = true;
        // Moves are not stored: each is found again among the successors of its parent state.
        for (std::uint32_t at = *goal; table.Parent(at) != UINT32_MAX; at = table.Parent(at)) {
            LevelModel::State state = table.Get(at, blocks);
            for (auto& [move, next] : model.Next(table.Get(table.Parent(at), blocks), boosters))
                if (next == state) {
                    result.solution.push_back(move);
                    break;
                }
        }
        std::reverse(result.solution.begin(), result.solution.end());
        int snakes = LevelModel::BuiltSnakes(level);
        bool hurried = !FairTime::Fair(level.timeLimit, result.BoardMoves(), snakes, false);
        if (boosters.freeze && hurried) {
            LevelMove freeze;
            freeze.kind = LevelMove::Kind::Freeze;
            result.solution.insert(result.solution.begin(), freeze);
        }
        result.par = static_cast<int>(result.solution.size());
    } else if (!limited) {
        result.solvable = false;
    }
    result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace wr
