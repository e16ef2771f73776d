#include "Commands.h"

namespace wr {

int RenderCommand(const Words&) {
    return UsageError(CommandNamed("render"), "not built yet");
}

}  // namespace wr
