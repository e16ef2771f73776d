#pragma once
// The headless event trace: one JSON object per line for every notice of the game, each with the scaled
// time "t", the real time "rt", the "frame" and the "event" name, then the event's own members.
#include <ostream>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "core/Event.h"

namespace wr {

class EventTrace {
public:
    /// Starts listening; lines go to out, which must outlive the trace.
    explicit EventTrace(std::ostream& out);
    ~EventTrace();
    EventTrace(const EventTrace&) = delete;
    EventTrace& operator=(const EventTrace&) = delete;

    /// The closing line: how the level ended ("completed", "failed" or "none") and the saved level.
    void WriteEnd();
    /// The "Scene" line: its member "objects" lists the scene as SceneInspection describes.
    void WriteScene();
    /// The "FrameStats" line of a measured run.
    void WriteFrameStats(const FrameStats::Summary& stats);

private:
    void WriteLevelStarted();

    std::ostream& out;
    std::string result = "none";
    std::vector<Subscription> subscriptions;
    int sceneListener = 0;
    int logObserver = 0;
};

}  // namespace wr
