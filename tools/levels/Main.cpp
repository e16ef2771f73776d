// wriggle-levels: the level designer's tools. `wriggle-levels COMMAND --help` explains each command.
#include <cstdio>
#include <cstring>

#include "Commands.h"

namespace wr {

namespace {
// Help, main and CommandNamed all read this table. Each usage text starts with the command's own
// name, because UsageError and the --help branch print it straight after "wriggle-levels ", and
// ends in a newline, because none of the printers adds one.
const Command Commands[] = {
    {"validate",
     "validate FILE|DIR...\n"
     "  Checks level records; prints FILE:LINE:COL: /json/pointer: message for every problem.\n"
     "  A block coloured like the level's snakes is a warning (\"warning: \" before the message).\n"
     "  Exit 0 when only warnings are found, 1 when other problems are, 2 when a file cannot be read.\n",
     ValidateCommand},
    {"solve",
     "solve FILE [--boosters|--lesson] [--script OUT] [--proof OUT] [--level-number N] [--limit STATES]\n"
     "  Finds the fewest one-cell block steps that clear the level and prints\n"
     "  {\"level\", \"solvable\", \"par\", \"states\", \"solution\", \"ms\"}. --boosters allows the "
     "boosters\n"
     "  unlocked at the level's number (its place in its folder unless --level-number is given),\n"
     "  --lesson only the booster the level teaches, once, as its lesson grants it (how the proofs\n"
     "  of booster lessons are made); records the game reads otherwise (validate says why) are refused;\n"
     "  --script writes the solution as an input script for wriggle --headless; --proof writes\n"
     "  the proof record kept in content/Solutions. --limit ends the search (default 5000000,\n"
     "  at most 50000000).\n"
     "  Exit 0 solvable, 1 not solvable, 2 bad input or the state limit reached.\n",
     SolveCommand},
    {"generate",
     "generate --size WxH --snakes N --blocks M [--kinds Free,Ice,...] [--links] [--keys]\n"
     "         [--par A..B] [--seed S] [--count K] [--limit STATES] [--seconds T] OUT_DIR\n"
     "  Writes K solvable random boards whose par lies in A..B and whose solution needs every\n"
     "  kind asked for (and links and keys when asked); boards needing more than STATES (default\n"
     "  50000) are passed over. The same seed gives the same boards. Stops after T seconds\n"
     "  (default 60); notes its progress on stderr every 5.\n"
     "  Exit 0 when K were found, 1 when fewer, 2 bad usage.\n",
     GenerateCommand},
    {"render",
     "render FILE OUT.png [--size WxH]\n"
     "  Draws the level as the game shows it, offscreen, into a PNG (default 360x640, at most\n"
     "  4096 a side).\n",
     RenderCommand},
    {"report",
     "report DIR OUT.html\n"
     "  The pack as a page: a table of every level (name, size, kinds, par, states, time limit)\n"
     "  with its thumbnail, and a chart of par and states by level number.\n",
     ReportCommand},
};

int Help() {
    std::fputs("wriggle-levels COMMAND [ARGS]   (COMMAND --help for more)\n\n", stdout);
    for (const Command& command : Commands)
        std::fputs(command.usage, stdout);
    return 0;
}
}  // namespace

// Takes the message without a newline and returns 2, the exit code for bad usage, so that a
// command can end with `return UsageError(...)`. It writes to stderr, which keeps stdout for
// results.
int UsageError(const Command& command, const std::string& message) {
    std::fprintf(stderr, "wriggle-levels %s: %s\nusage: wriggle-levels %s", command.name, message.c_str(),
                 command.usage);
    return 2;
}

// The reference stays valid for the whole run, since the table is static. A name that matches
// nothing gives the first entry, so callers pass a name spelled exactly as in the table.
const Command& CommandNamed(const char* name) {
    for (const Command& command : Commands)
        if (std::strcmp(command.name, name) == 0)
            return command;
    return Commands[0];
}

}  // namespace wr

int main(int argc, char** argv) {
    // Help that was asked for exits 0; a call without arguments prints the same text but exits 2,
    // the comma dropping Help's own 0. The argc test has to come first, as there is no argv[1] to
    // compare without it.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        return argc < 2 ? (wr::Help(), 2) : wr::Help();
    for (const wr::Command& command : wr::Commands) {
        if (std::strcmp(command.name, argv[1]) != 0)
            continue;
        // A command sees only what follows its name: `solve a.json --limit 9` gives it three
        // words, and a bare `solve` an empty list.
        wr::Words words(argv + 2, argv + argc);
        // Every word is looked at before the command starts, so `solve a.json --help` prints the
        // usage and searches nothing.
        for (const auto& word : words)
            if (word == "--help" || word == "-h") {
                std::printf("usage: wriggle-levels %s", command.usage);
                return 0;
            }
        return wr::RunCommand(command, words);
    }
    // Reached only when no name in the table matched, as the loop returns at the first match.
    std::fprintf(stderr, "wriggle-levels: unknown command \"%s\"\n", argv[1]);
    return 2;
}
