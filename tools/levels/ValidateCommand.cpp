/*
 * Validates the level files found for each given word, printing problems to stdout and read
 * failures to stderr, then sums up the run in one status.
 */
#include <cstdio>

#include "Commands.h"
#include "LevelFiles.h"
#include "LevelValidator.h"

namespace wr {

int ValidateCommand(const Words& words) {
    const Command& self = CommandNamed("validate");
    if (words.empty())
        return UsageError(self, "name at least one level file or folder");
    bool problems = false;
    bool unreadable = false;
    for (const std::string& word : words) {
        for (const auto& file : LevelFiles::Levels(word)) {
            std::string unread;
            auto text = LevelFiles::Read(file, &unread);
            if (!text) {
                std::fprintf(stderr, "%s\n", unread.c_str());
                // Remembered rather than returned at once, so the remaining files still get
                // checked.
                unreadable = true;
                continue;
            }
            for (const LevelProblem& problem : LevelValidator::Validate(
                     *text, file.string(), LevelFiles::LevelNumber(file), LevelFiles::MetBefore(file))) {
                std::printf("%s\n", problem.Format(file.string()).c_str());
                // Warnings are printed but don't affect the status.
                problems = problems || !problem.warning;
            }
        }
    }
    // Unreadable input outranks problems: one unread file plus one failing level gives 2, not 1.
    return unreadable ? 2 : problems ? 1 : 0;
}

}  // namespace wr
