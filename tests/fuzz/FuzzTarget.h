#pragma once
// Shared by the fuzz targets: the loaders' warnings are expected and would only slow the runs down.
#include "core/Log.h"

namespace wr {

inline void QuietLog() {
    static bool quiet = (Log::SetSink([](const LogEntry&) {}), true);
    (void)quiet;
}

}  // namespace wr
