#pragma once
// The CPU cost of a headless run's frames, for measuring a level from outside: each frame's update and
// draw-list building in milliseconds, the most draw calls any frame cost, and how long the level took
// to build.
#include <vector>

namespace wr {

class FrameStats {
public:
    struct Summary {
        int frames = 0;
        double p50 = 0, p99 = 0, max = 0;  // milliseconds
        double buildMs = 0;
        int drawCalls = 0;
    };

    void AddFrame(double milliseconds, int drawCalls);
    void SetBuildMs(double milliseconds) { buildMs = milliseconds; }
    Summary Summarize() const;

private:
    std::vector<double> frameMs;
    double buildMs = 0;
    int mostDrawCalls = 0;
};

}  // namespace wr
