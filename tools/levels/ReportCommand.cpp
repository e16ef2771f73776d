#include "Commands.h"

namespace wr {

int ReportCommand(const Words&) {
    return UsageError(CommandNamed("report"), "not built yet");
}

}  // namespace wr
