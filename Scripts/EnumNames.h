#pragma once
// Names of enumerations whose values count up from 0: an enumeration's header specialises EnumNames
// with its names in value order, and ToName reads any of them. The names double as text keys.
#include <array>
#include <cstddef>
#include <string_view>

namespace wr {

/// Specialised with `static constexpr std::array<std::string_view, N> Names`, names[i] naming value i.
template <class Enum>
struct EnumNames;

/// The value's name; empty for a value outside the enumeration.
template <class Enum>
requires requires {
    EnumNames<Enum>::Names;
}
constexpr std::string_view ToName(Enum value) {
    const auto& names = EnumNames<Enum>::Names;
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view{};
}

}  // namespace wr
