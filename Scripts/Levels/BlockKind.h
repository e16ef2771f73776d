#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "EnumNames.h"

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

template <>
struct EnumNames<BlockKind> {
    static constexpr std::array<std::string_view, 6> Names = {"Free",  "Horizontal", "Vertical",
                                                              "Fixed", "Ice",        "Chained"};
};
inline constexpr const auto& BlockKindNames = EnumNames<BlockKind>::Names;

}  // namespace wr
