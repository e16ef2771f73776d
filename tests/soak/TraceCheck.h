#pragma once
// The rules every headless run must keep, checked from its event trace: the run closes with its End line
// (a result, or the time it was given has run out); per level scene, each snake leaves once and only a
// snake of the level leaves, the board is cleared once every snake has gone, a level ends at most once,
// is completed only a second after its board was cleared, with one to three stars, and fails only once
// its clock shows 0; the clock never shows a negative second; game time never runs backwards nor ahead
// of real time.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wr {

struct TraceVerdict {
    std::vector<std::string> problems;  // empty: every rule kept
    std::size_t checks = 0;             // rule checks made, one per rule and line it applies to
};

class TraceCheck {
public:
    /// Checks the trace of a run that exited with status and was given limitSeconds of real time at
    /// frameSeconds a frame.
    static TraceVerdict Check(const std::vector<nlohmann::json>& events, int status, double limitSeconds,
                              double frameSeconds);
};

}  // namespace wr
