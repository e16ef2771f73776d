#include "Commands.h"

namespace wr {

int GenerateCommand(const Words&) {
    return UsageError(CommandNamed("generate"), "not built yet");
}

}  // namespace wr
