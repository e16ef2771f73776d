#pragma once
// The rules the game plays by and the level tools reason with, written down once: the booster bar's
// unlock levels and stock, which way each block kind moves, when ice and chains open, and the timing
// of the snakes that the tools' input scripts wait for. The game and the solver both read this table,
// so that what the solver proves is what the player meets.
#include <algorithm>
#include <span>

#include "BlockKind.h"
#include "BoosterMode.h"
#include "Cell.h"

namespace wr {

struct GameRules {
    // --- Boosters ----------------------------------------------------------------------------------------
    /// A fresh player's stock of each booster.
    static constexpr int StartingStock = 3;
    /// Seconds one freeze stops the level clock.
    static constexpr float FreezeSeconds = 10;

    /// The level number from which the booster bar offers the booster; 0 for None.
    static constexpr int UnlockLevel(BoosterMode booster) {
        switch (booster) {
            case BoosterMode::Hammer:
                return 11;
            case BoosterMode::RemoveArrow:
                return 14;
            case BoosterMode::Freeze:
                return 16;
            case BoosterMode::None:
                break;
        }
        return 0;
    }
    static constexpr bool Unlocked(BoosterMode booster, int levelNumber) {
        return levelNumber >= UnlockLevel(booster);
    }
    /// A lesson level starts with at least this many of the booster it teaches, so that no empty stock
    /// closes it (and the game after it) to a player; what a failed attempt there spent comes back.
    static constexpr int LessonStock = 1;

    // --- Blocks ------------------------------------------------------------------------------------------
    static constexpr bool MovesAlongX(BlockKind kind) {
        return kind == BlockKind::Free || kind == BlockKind::Horizontal;
    }
    static constexpr bool MovesAlongY(BlockKind kind) {
        return kind == BlockKind::Free || kind == BlockKind::Vertical;
    }
    /// Whether a block of the kind may take the unit step.
    static constexpr bool Allows(BlockKind kind, Cell step) {
        return step.x != 0 ? MovesAlongX(kind) : MovesAlongY(kind);
    }
    /// Whether a block of the kind can ever be dragged as it stands (ice and chains first have to open).
    static constexpr bool Movable(BlockKind kind) { return MovesAlongX(kind) || MovesAlongY(kind); }

    /// A chained block with a key opens when its key's snake leaves; the key is named by snake index.
    static constexpr bool Keyed(BlockKind kind, int keySnake) {
        return kind == BlockKind::Chained && keySnake >= 0;
    }
    /// Ice, and a chain without a key, open after a number of snakes have left the board.
    static constexpr bool CountsSnakes(BlockKind kind, int keySnake) {
        return kind == BlockKind::Ice || (kind == BlockKind::Chained && keySnake < 0);
    }
    /// How many snakes such a block waits for: its record's count, at least one.
    static constexpr int SnakesToOpen(int iceCount) { return std::max(1, iceCount); }

    // --- Snakes ------------------------------------------------------------------------------------------
    /// Whether a snake record (tail first, head last) is built: it needs a head and a cell behind it
    /// that is not the head's own, or it would have no heading.
    static constexpr bool SnakeBuilt(std::span<const Cell> cells) {
        return cells.size() >= 2 && cells[cells.size() - 1] != cells[cells.size() - 2];
    }
    /// A snake's quiet time after its first frame before it may launch.
    static constexpr float StartDelaySeconds = 0.6f;
    /// The least time between two launches of any snakes.
    static constexpr float LaunchGapSeconds = 0.3f;
    /// How often a waiting snake tests its way out.
    static constexpr float PathCheckSeconds = 0.1f;
    /// How fast a leaving snake glides.
    static constexpr float GlideCellsPerSecond = 10;
};

}  // namespace wr
