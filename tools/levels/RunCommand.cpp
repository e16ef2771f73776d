/*
 * Runs a command and turns exhausted memory or an uncaught filesystem error into a message and
 * exit code 2; other exceptions pass through.
 */
#include <cstdio>
#include <filesystem>
#include <new>

#include "Commands.h"

namespace wr {

int RunCommand(const Command& command, const Words& words) {
    try {
        return command.run(words);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "wriggle-levels %s: out of memory\n", command.name);
    } catch (const std::filesystem::filesystem_error& error) {
        std::fprintf(stderr, "wriggle-levels %s: %s\n", command.name, error.what());
    }
    return 2;
}

}  // namespace wr
