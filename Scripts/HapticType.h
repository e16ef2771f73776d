#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "EnumNames.h"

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

template <>
struct EnumNames<HapticType> {
    static constexpr std::array<std::string_view, 7> Names = {"Selection", "Light",   "Medium", "Heavy",
                                                              "Success",   "Warning", "Failure"};
};

}  // namespace wr
