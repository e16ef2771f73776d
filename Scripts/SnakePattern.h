#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace wr {

/// The marks painted along a snake's body, chosen per level.
enum class SnakePattern : std::int32_t { Dots = 0, Bands = 1, Chevrons = 2, Diamonds = 3, Spots = 4 };

inline constexpr std::array<std::string_view, 5> SnakePatternNames = {"Dots", "Bands", "Chevrons", "Diamonds",
                                                                      "Spots"};

constexpr std::string_view ToName(SnakePattern pattern) {
    auto index = static_cast<std::size_t>(pattern);
    return index < SnakePatternNames.size() ? SnakePatternNames[index] : std::string_view{};
}

}  // namespace wr
