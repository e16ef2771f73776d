#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace wr {

/// The booster the player has armed, or the booster a level teaches. The names double as text keys.
enum class BoosterMode : std::int32_t { None = 0, Hammer = 1, RemoveArrow = 2, Freeze = 3 };

inline constexpr std::array<std::string_view, 4> BoosterModeNames = {"None", "Hammer", "RemoveArrow",
                                                                     "Freeze"};

constexpr std::string_view ToName(BoosterMode mode) {
    auto index = static_cast<std::size_t>(mode);
    return index < BoosterModeNames.size() ? BoosterModeNames[index] : std::string_view{};
}

}  // namespace wr
