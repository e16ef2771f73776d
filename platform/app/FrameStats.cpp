#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace wr {

void FrameStats::AddFrame(double milliseconds, int drawCalls) {
    frameMs.push_back(milliseconds);
    mostDrawCalls = std::max(mostDrawCalls, drawCalls);
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary summary;
    summary.frames = static_cast<int>(frameMs.size());
    summary.buildMs = buildMs;
    summary.drawCalls = mostDrawCalls;
    if (frameMs.empty())
        return summary;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest value with at least that share of the frames at or below it.
    auto percentile = [&](double share) {
        auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    };
    summary.p50 = percentile(0.5);
    summary.p99 = percentile(0.99);
    summary.max = sorted.back();
    return summary;
}

}  // namespace wr
