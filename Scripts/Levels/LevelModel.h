#pragma once
// The rules of a level as a designer's tools see them: block positions, the snakes that have left and
// the blocks that were broken. Timing is left out: a snake whose ray is clear leaves at once after every
// move, since leaving only frees cells and counts down ice and chains, so waiting is never better.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BoosterMode.h"
#include "GameRules.h"
#include "LevelData.h"

namespace wr {

/// One thing the player does: a one-cell step of a block (with its linked partners), or a booster use.
struct LevelMove {
    enum class Kind { Step, Hammer, Remove, Freeze };
    Kind kind = Kind::Step;
    int block = -1;  // record index of the stepped or broken block
    int snake = -1;  // record index of the removed snake
    Cell from;       // Step: the block's first record cell before the step; boosters: the tapped cell
    Cell to;         // Step: the same cell after it

    bool operator==(const LevelMove&) const = default;
};

class LevelModel {
public:
    /// The rule limits of the model: larger records are refused by Check.
    static constexpr std::size_t MaxSnakes = 64;
    static constexpr std::size_t MaxBlocks = 64;

    struct State {
        std::vector<std::uint16_t> origins;  // per built block: y * width + x of its lowest corner
        std::uint64_t left = 0;              // built snakes that have left, by snake record index
        std::uint64_t broken = 0;            // built blocks broken by the hammer, by built index
        std::uint8_t removes = 0;            // snakes taken by the remove booster

        bool operator==(const State&) const = default;
    };

    /// Which boosters the search may use: those unlocked at the level number, while the stock lasts.
    struct Boosters {
        bool hammer = false;
        bool remove = false;
        bool freeze = false;
        int stock = GameRules::StartingStock;  // uses of the hammer and of the remover
        static Boosters At(int levelNumber);
        /// These boosters less every one but the given one.
        Boosters Only(BoosterMode mode) const;
    };

    /// A part of a record beyond the model: its JSON pointer ("/snakes") and why.
    struct Refusal {
        std::string pointer;
        std::string message;
    };
    /// Every part of the record beyond the model (too many snakes or blocks, cells off the grid); none
    /// when the model takes it. The solver refuses such records, and the validator names each.
    static std::vector<Refusal> Check(const LevelData& level);
    /// How many of the record's snakes the game builds.
    static int BuiltSnakes(const LevelData& level);

    explicit LevelModel(const LevelData& level);

    const LevelData& Level() const { return level; }
    /// The first state: every snake whose way is clear has already left.
    State Start() const;
    /// A board as it stands: each built block's lowest corner, nothing for a broken one, and the built
    /// snakes gone, by record index. Snakes whose ray is clear then leave, as the game lets them.
    State StateOf(const std::vector<std::optional<Cell>>& origins, std::uint64_t gone) const;
    /// The built snakes, by record index.
    std::uint64_t AllSnakes() const { return allSnakes; }
    bool Cleared(const State& state) const { return state.left == allSnakes && allSnakes != 0; }
    using Visit = std::function<void(const LevelMove& move, const State& next)>;
    /// Calls visit with each state one move away and its move, in a fixed order. The state passed to
    /// visit is reused for the next one: copy it to keep it. Not for use by two threads at once.
    void ForEachNext(const State& state, Boosters boosters, const Visit& visit) const;
    /// The states one move away, each with its move, in the order of ForEachNext.
    std::vector<std::pair<LevelMove, State>> Next(const State& state, Boosters boosters) const;
    /// The state after the move, or nothing when the move is not allowed there.
    std::optional<State> Apply(const State& state, const LevelMove& move) const;

    /// The block record's kind as it stands now: ice and chains that have opened count as Free.
    BlockKind KindNow(const State& state, std::size_t built) const;
    /// The built snake indices that left between two states.
    std::vector<int> LeftBetween(const State& before, const State& after) const;
    /// Whether a keyed chain opened between two states.
    bool KeyOpenedBetween(const State& before, const State& after) const;
    /// Record index of each built block.
    const std::vector<int>& BlockRecords() const { return blockRecord; }

private:
    static constexpr int Empty = -1;
    static constexpr int SnakeBase = 1 << 20;  // occupancy values from here on are snakes

    void Occupancy(const State& state, std::vector<int>& grid) const;
    /// Lets every snake with a clear ray leave; grid is the state's occupancy and is kept up to date.
    void Launch(State& state, std::vector<int>& grid) const;
    void Launch(State& state) const;
    /// The unit's step from the state whose occupancy is grid into next; false when it is not allowed.
    bool Step(const State& state, const std::vector<int>& grid, std::size_t unit, Cell step,
              State& next) const;
    Cell FirstCell(const State& state, std::size_t built) const;
    int Index(Cell cell) const { return cell.y * level.width + cell.x; }
    Cell At(std::uint16_t index) const { return {index % level.width, index / level.width}; }

    LevelData level;
    std::uint64_t allSnakes = 0;
    std::vector<int> blockRecord;                 // built index -> record index
    std::vector<std::vector<Cell>> shapes;        // built index -> cells less the origin
    std::vector<std::vector<std::size_t>> units;  // movable units of built indices
    std::vector<std::size_t> unitOf;              // built index -> unit
    std::vector<std::vector<Cell>> rays;          // per snake record, empty unless built
    // Buffers reused from move to move, so that the search allocates little.
    mutable std::vector<int> grid, movedGrid;
    mutable std::vector<std::size_t> members;
    mutable State next;
};

}  // namespace wr
