#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace wr {

/// How a block may move. The names double as text keys ("SeenBlock_" + name, "Block " + name).
enum class BlockKind : std::int32_t {
    Free = 0,
    Horizontal = 1,
    Vertical = 2,
    Fixed = 3,
    Ice = 4,
    Chained = 5
};

inline constexpr std::array<std::string_view, 6> BlockKindNames = {"Free",  "Horizontal", "Vertical",
                                                                   "Fixed", "Ice",        "Chained"};

constexpr std::string_view ToName(BlockKind kind) {
    auto index = static_cast<std::size_t>(kind);
    return index < BlockKindNames.size() ? BlockKindNames[index] : std::string_view{};
}

}  // namespace wr
