// The daily puzzle's budget: generating and proving any day's level within 200 ms. One year of days from
// 2027-01-01: the slowest day (CPU time of the thread), the days that fell back to an earlier day's level,
// and the pars.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "DailyPuzzle.h"
#include "ThreadClock.h"

namespace wr {
namespace {

constexpr std::int64_t FirstDay = 20819;  // 2027-01-01
constexpr int Days = 365;

void DailyYear(benchmark::State& state) {
    double slowest = 0;
    int fellBack = 0, missing = 0, parMin = 1000, parMax = 0;
    for (auto _ : state) {
        fellBack = missing = 0;
        for (std::int64_t day = FirstDay; day < FirstDay + Days; ++day) {
            const double started = ThreadMs();
            auto made = DailyPuzzle::ForDay(day);
            slowest = std::max(slowest, ThreadMs() - started);
            if (!made) {
                ++missing;
                continue;
            }
            fellBack += DailyPuzzle::Generate(day) ? 0 : 1;
            parMin = std::min(parMin, made->result.par);
            parMax = std::max(parMax, made->result.par);
        }
    }
    state.counters["slowest_day_ms"] = slowest;
    state.counters["fell_back"] = fellBack;
    state.counters["missing"] = missing;
    state.counters["par_min"] = parMin;
    state.counters["par_max"] = parMax;
}
BENCHMARK(DailyYear)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wr
