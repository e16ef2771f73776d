/*
 * Random candidate boards are drawn and filtered until one is solvable with a par in the wanted
 * range and uses the features asked for. Next drives the loop: Board lays snakes, then blocks,
 * then links, and the solver's result is judged by Needed. Snakes come first because blocks are
 * aimed at their rays. One random state, seeded once, feeds each draw, so adding, removing or
 * reordering a draw changes the boards a seed gives.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <bit>

#include "FairTime.h"

namespace wr {

namespace {
using Shape = std::vector<Cell>;
// Shapes are cell offsets from a block's origin. Single stands first because the lists below copy
// it while they are initialised, in order of definition.
const Shape Single = {{0, 0}};
const std::vector<Shape> Across = {Single, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}}};
const std::vector<Shape> Upright = {Single, {{0, 0}, {0, 1}}, {{0, 0}, {0, 1}, {0, 2}}};
const std::vector<Shape> Any = {Single,
                                {{0, 0}, {1, 0}},
                                {{0, 0}, {0, 1}},
                                {{0, 0}, {1, 0}, {2, 0}},
                                {{0, 0}, {0, 1}, {0, 2}},
                                {{0, 0}, {1, 0}, {0, 1}},
                                {{0, 0}, {1, 0}, {1, 1}},
                                {{0, 0}, {0, 1}, {1, 1}},
                                {{1, 0}, {0, 1}, {1, 1}}};
constexpr Cell Steps[] = {Cell::Up(), Cell::Down(), Cell::Left(), Cell::Right()};
}  // namespace

// The seed is read from options because the parameter has already been moved from; this relies on
// options being declared before state in the class.
LevelGenerator::LevelGenerator(GenerateOptions generateOptions)
    : options(std::move(generateOptions)), state(options.seed) {}

// Gives 0 to n - 1. n must be at least 1, as it is the divisor.
int LevelGenerator::Below(int n) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int>(z % static_cast<std::uint64_t>(n));
}

// Nothing is written to level or taken until each check has passed, so a failed try leaves both as
// they were.
bool LevelGenerator::PlaceSnake(LevelData& level, std::vector<bool>& taken) {
    auto free = [&](Cell c) {
        return level.InBounds(c) && !taken[static_cast<std::size_t>(c.y * level.width + c.x)];
    };
    SnakeDef snake;
    // Braces evaluate their draws left to right, which keeps x and y reproducible for a seed.
    Cell cell{Below(level.width), Below(level.height)};
    if (!free(cell))
        return false;
    snake.cells.push_back(cell);
    // The length is 2 to 4 cells. The snake's own cells are not in taken yet, hence the separate
    // search for them.
    for (int length = 2 + Below(3); static_cast<int>(snake.cells.size()) < length;) {
        Cell next = snake.cells.back() + Steps[Below(4)];
        if (!free(next) || std::find(snake.cells.begin(), snake.cells.end(), next) != snake.cells.end())
            return false;
        snake.cells.push_back(next);
    }
    // With a width of 8, a head at x = 6 facing +x has only cell 7 ahead and is refused; at x = 5
    // it has 6 and 7 and passes.
    if (level.Ray(snake).size() < 2)  // a snake at the edge looking out would leave at once
        return false;
    for (Cell c : snake.cells)
        taken[static_cast<std::size_t>(c.y * level.width + c.x)] = true;
    level.snakes.push_back(std::move(snake));
    return true;
}

// Needs at least one snake in the level, since one is drawn by index.
bool LevelGenerator::PlaceBlock(LevelData& level, std::vector<bool>& taken, BlockKind kind, int index) {
    const auto& shapes = kind == BlockKind::Horizontal ? Across : kind == BlockKind::Vertical ? Upright : Any;
    const Shape& shape = shapes[static_cast<std::size_t>(Below(static_cast<int>(shapes.size())))];
    // Mostly on a snake's ray, where a block matters.
    Cell anchor{Below(level.width), Below(level.height)};
    const auto& snake = level.snakes[static_cast<std::size_t>(Below(static_cast<int>(level.snakes.size())))];
    auto ray = level.Ray(snake);
    if (Below(4) != 0 && !ray.empty())
        anchor = ray[static_cast<std::size_t>(Below(static_cast<int>(ray.size())))];
    // Any cell of the shape may land on the anchor: anchor (4,5) and shape cell (1,0) give origin
    // (3,5).
    Cell origin = anchor - shape[static_cast<std::size_t>(Below(static_cast<int>(shape.size())))];
    BlockDef block;
    block.kind = kind;
    block.colorIndex = index;
    for (Cell c : shape) {
        Cell at = origin + c;
        if (!level.InBounds(at) || taken[static_cast<std::size_t>(at.y * level.width + at.x)])
            return false;
        block.cells.push_back(at);
    }
    int snakes = static_cast<int>(level.snakes.size());
    // Five snakes give a count of 1 to 3; three or fewer always give 1.
    block.iceCount = 1 + Below(std::max(1, snakes - 2));
    if (kind == BlockKind::Chained && options.keys)
        block.keySnake = Below(snakes);
    for (Cell c : block.cells)
        taken[static_cast<std::size_t>(c.y * level.width + c.x)] = true;
    level.blocks.push_back(std::move(block));
    return true;
}

std::optional<LevelData> LevelGenerator::Board() {
    LevelData level;
    level.width = options.width;
    level.height = options.height;
    std::vector<bool> taken(static_cast<std::size_t>(level.width * level.height), false);
    for (int tries = 0; static_cast<int>(level.snakes.size()) < options.snakes; ++tries) {
        // The tries are shared by all the snakes, not counted per snake.
        if (tries > 200)
            return std::nullopt;
        PlaceSnake(level, taken);
    }
    for (int j = 0, tries = 0; j < options.blocks; ++tries) {
        if (tries > 400)
            return std::nullopt;
        // Every kind asked for at least once, then any of them.
        std::size_t pick = static_cast<std::size_t>(j) < options.kinds.size()
                               ? static_cast<std::size_t>(j)
                               : static_cast<std::size_t>(Below(static_cast<int>(options.kinds.size())));
        // j moves on only after a success, so a kind that did not fit is tried again at another
        // place.
        if (PlaceBlock(level, taken, options.kinds[pick], j))
            ++j;
    }
    if (options.links) {
        std::vector<std::size_t> movable;
        for (std::size_t b = 0; b < level.blocks.size(); ++b)
            if (GameRules::Movable(level.blocks[b].kind))
                movable.push_back(b);
        if (movable.size() < 2)
            return std::nullopt;
        std::size_t first = static_cast<std::size_t>(Below(static_cast<int>(movable.size())));
        // The offset runs from 1 to size - 1, so the second block is never the first: with 4
        // movable, first 2 and a draw of 1, (2 + 1 + 1) % 4 = 0.
        std::size_t second =
            (first + 1 + static_cast<std::size_t>(Below(static_cast<int>(movable.size()) - 1))) %
            movable.size();
        level.blocks[movable[first]].linkGroup = 1;
        level.blocks[movable[second]].linkGroup = 1;
    }
    return level;
}

// Judges the one solution the solver returned: a kind, link or key counts as needed when a step
// there moves such a block.
bool LevelGenerator::Needed(const LevelData& level, const SolveResult& result) {
    auto moved = [&](auto&& which) {
        return std::any_of(result.solution.begin(), result.solution.end(), [&](const LevelMove& move) {
            return move.kind == LevelMove::Kind::Step &&
                   which(level.blocks[static_cast<std::size_t>(move.block)]);
        });
    };
    for (BlockKind kind : options.kinds) {
        if (kind == BlockKind::Fixed) {
            // A fixed block is needed when the board without it is easier.
            LevelData open = level;
            std::erase_if(open.blocks, [](const BlockDef& b) { return b.kind == BlockKind::Fixed; });
            SolveResult easier =
                LevelSolver::Solve(open, {.stateLimit = options.stateLimit, .deadline = options.deadline});
            // Equal par means the fixed blocks cost nothing, so the board is refused. If the open
            // board gets no solution within the limits, the fixed blocks count as needed.
            if (easier.solvable.value_or(false) && easier.par >= result.par)
                return false;
        } else if (!moved([&](const BlockDef& b) { return b.kind == kind; })) {
            return false;
        }
    }
    if (options.links && !moved([](const BlockDef& b) { return b.linkGroup != 0; }))
        return false;
    if (options.keys &&
        !moved([](const BlockDef& b) { return b.kind == BlockKind::Chained && b.keySnake >= 0; }))
        return false;
    return true;
}

// A further call carries on the random sequence instead of repeating it. The deadline is checked
// before each try, and tries where Board gives up count towards maxTries but not towards tried.
std::optional<GeneratedLevel> LevelGenerator::Next(int maxTries, const std::function<void()>& beforeEach) {
    for (int t = 0; t < maxTries && std::chrono::steady_clock::now() < options.deadline; ++t) {
        if (beforeEach)
            beforeEach();
        auto level = Board();
        if (!level)
            continue;
        ++tried;
        LevelModel model(*level);
        // Boards where many snakes leave before the first move teach little.
        if (std::popcount(model.Start().left) * 3 > options.snakes)
            continue;
        SolveResult result =
            LevelSolver::Solve(*level, {.stateLimit = options.stateLimit, .deadline = options.deadline});
        // A solve that ends without an answer is treated like an unsolvable board.
        if (!result.solvable.value_or(false) || result.par < options.parMin || result.par > options.parMax)
            continue;
        if (!Needed(*level, result))
            continue;
        level->timeLimit = FairTime::Recommended(result.par, options.snakes);
        return GeneratedLevel{std::move(*level), std::move(result)};
    }
    return std::nullopt;
}

}  // namespace wr
