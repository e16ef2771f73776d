#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "EnumNames.h"

namespace wr {

/// The booster the player has armed, or the booster a level teaches. The names double as text keys.
enum class BoosterMode : std::int32_t { None = 0, Hammer = 1, RemoveArrow = 2, Freeze = 3 };

template <>
struct EnumNames<BoosterMode> {
    static constexpr std::array<std::string_view, 4> Names = {"None", "Hammer", "RemoveArrow", "Freeze"};
};

}  // namespace wr
