#pragma once
#include <cstdint>
#include <string_view>

namespace wr {

/// Why a level failed.
enum class FailReason : std::int32_t { TimeUp = 0 };

constexpr std::string_view ToName(FailReason reason) {
    return reason == FailReason::TimeUp ? "TimeUp" : "";
}

}  // namespace wr
