#pragma once
// The sub-commands of wriggle-levels. Each takes the words after its name and returns the exit status:
// 0 done, 1 the answer is "no" (problems found, no solution), 2 bad input or usage.
#include <string>
#include <vector>

namespace wr {

using Words = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;  // printed by --help and after a usage error
    int (*run)(const Words& words);
};

int ValidateCommand(const Words& words);
int SolveCommand(const Words& words);
int GenerateCommand(const Words& words);
int RenderCommand(const Words& words);
int ReportCommand(const Words& words);

/// Runs the command; running out of memory or a file-system exception ends it with a message on stderr
/// and status 2 instead of an abort.
int RunCommand(const Command& command, const Words& words);

/// Prints the message and the command's usage to stderr; returns 2.
int UsageError(const Command& command, const std::string& message);
const Command& CommandNamed(const char* name);

}  // namespace wr
