#pragma once
// The calling thread's CPU time: on a shared machine the wall clock would time the scheduler.
#include <ctime>

namespace wr {

inline double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace wr
