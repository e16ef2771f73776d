#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace wr {

/// The kinds of touch feedback the game gives, from the lightest tick to the failure pattern.
enum class HapticType : std::int32_t {
    Selection = 0,
    Light = 1,
    Medium = 2,
    Heavy = 3,
    Success = 4,
    Warning = 5,
    Failure = 6
};

inline constexpr std::array<std::string_view, 7> HapticTypeNames = {"Selection", "Light",   "Medium", "Heavy",
                                                                    "Success",   "Warning", "Failure"};

constexpr std::string_view ToName(HapticType type) {
    auto index = static_cast<std::size_t>(type);
    return index < HapticTypeNames.size() ? HapticTypeNames[index] : std::string_view{};
}

}  // namespace wr
