#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "EnumNames.h"

namespace wr {

/// The marks painted along a snake's body, chosen per level.
enum class SnakePattern : std::int32_t { Dots = 0, Bands = 1, Chevrons = 2, Diamonds = 3, Spots = 4 };

template <>
struct EnumNames<SnakePattern> {
    static constexpr std::array<std::string_view, 5> Names = {"Dots", "Bands", "Chevrons", "Diamonds",
                                                              "Spots"};
};

}  // namespace wr
