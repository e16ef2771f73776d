#pragma once
// WR_ASSERT(condition, "what promise broke") checks a promise the code makes to itself, one that no
// input can break: what bad input causes gets a warning and a skip instead. On in debug and sanitizer
// builds; compiled out in release (NDEBUG), where the condition is not evaluated.
#if !defined(NDEBUG) || defined(WRIGGLE_ASSERTS)
#define WR_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::wr::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define WR_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif

namespace wr {

#if !defined(NDEBUG) || defined(WRIGGLE_ASSERTS)
inline constexpr bool AssertsOn = true;
#else
inline constexpr bool AssertsOn = false;
#endif

/// Prints where and which promise broke to stderr, and aborts.
[[noreturn]] void AssertFailed(const char* expression, const char* message, const char* file, int line);

}  // namespace wr
