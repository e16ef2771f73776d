/*
 * Puts the broken promise on stderr and flushes before aborting, so the message survives the
 * process.
 */
#include "core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace wr {

void AssertFailed(const char* expression, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, expression);
    std::fflush(stderr);
    std::abort();
}

}  // namespace wr
