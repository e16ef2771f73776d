#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "EnumNames.h"

namespace wr {

/// Why a level failed.
enum class FailReason : std::int32_t { TimeUp = 0 };

template <>
struct EnumNames<FailReason> {
    static constexpr std::array<std::string_view, 1> Names = {"TimeUp"};
};

}  // namespace wr
