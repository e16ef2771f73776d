/*
 * Solves one level from the command line. The words are parsed first, then the record is loaded
 * and checked for anything the game would read differently, and only then searched. The result
 * goes to stdout as JSON, and the script and proof are written only for a level that was solved.
 */
#include <charconv>
#include <cstdio>

#include "Commands.h"
#include "LevelFiles.h"
#include "LevelValidator.h"
#include "ReplayScript.h"
#include "storage/Files.h"

namespace wr {

namespace {
// Accepts only a whole text of digits above 0: "", "0", "-5", "12x" and a number too large for
// size_t all fail. out may be changed even then, so it counts only when true is returned.
bool ParseNumber(const std::string& text, std::size_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0;
}
}  // namespace

int SolveCommand(const Words& words) {
    const Command& self = CommandNamed("solve");
    std::optional<std::string> file, scriptPath, proofPath;
    SolveOptions options;
    std::optional<std::size_t> levelNumber;
    bool lessonOnly = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // An option that lacks its value matches none of the branches that need one and ends as
        // "unexpected". The same happens to --level-number with a bad number, as i moves on only
        // once the number has parsed.
        bool hasValue = i + 1 < words.size();
        std::size_t number = 0;
        if (word == "--boosters")
            options.boosters = true;
        else if (word == "--lesson")
            lessonOnly = true;
        else if (word == "--script" && hasValue)
            scriptPath = words[++i];
        else if (word == "--proof" && hasValue)
            proofPath = words[++i];
        else if (word == "--limit" && hasValue) {
            if (!ParseNumber(words[++i], number) || number > LevelSolver::MaxStates)
                return UsageError(self,
                                  "--limit takes 1 to " + std::to_string(LevelSolver::MaxStates) + " states");
            options.stateLimit = number;
        } else if (word == "--level-number" && hasValue && ParseNumber(words[i + 1], number) &&
                   number < 100000)
            levelNumber = number, ++i;
        else if (!word.starts_with("--") && !file)
            file = word;
        else
            return UsageError(self, "unexpected \"" + word + "\"");
    }
    if (!file)
        return UsageError(self, "name the level file");
    std::string problem;
    auto text = LevelFiles::Read(*file, &problem);
    if (!text) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    auto level = LevelData::FromJson(*text, *file);  // the loader's warnings name what is wrong
    if (!level)
        return 2;
    // What the game would read otherwise than the solver is refused, in validate's words.
    if (auto problems = LevelValidator::ReadingProblems(*text, *file, *level); !problems.empty()) {
        for (const LevelProblem& reading : problems)
            std::fprintf(stderr, "%s\n", reading.Format(*file).c_str());
        return 2;
    }
    // The number decides which boosters are unlocked.
    options.levelNumber = levelNumber ? static_cast<int>(*levelNumber) : LevelFiles::LevelNumber(*file);
    // Granted returns a new set of options that replaces all parsed so far, whatever --boosters
    // had set included, so the state limit is carried across by hand.
    if (lessonOnly) {
        const std::size_t limit = options.stateLimit;
        options = SolveOptions::Granted(*level, options.levelNumber);
        options.stateLimit = limit;
    }
    SolveResult result = LevelSolver::Solve(*level, options);
    if (result.refused) {
        std::fprintf(stderr, "%s: %s (run validate)\n", file->c_str(), result.refused->c_str());
        return 2;
    }
    // Printed before the answer is judged, so a caller gets the JSON for an unsolvable level and
    // for a search cut short too.
    std::printf("%s\n", LevelFiles::ResultJson(level->name, result).dump().c_str());
    // An empty solvable is no answer and exits 2; false is a proven "no" and exits 1.
    if (!result.solvable) {
        std::fprintf(stderr,
                     "%s: the search stopped at the limit of %zu states without an answer (see --limit)\n",
                     file->c_str(), options.stateLimit);
        return 2;
    }
    if (!*result.solvable)
        return 1;
    // A write that fails has said why, naming the file.
    if (scriptPath && !WriteFileAtomically(*scriptPath, ReplayScript::Write(*level, result.solution)))
        return 2;
    if (proofPath && !WriteFileAtomically(*proofPath, LevelFiles::Lines(LevelFiles::ProofJson(
                                                          *level, result, options.boosters))))
        return 2;
    return 0;
}

}  // namespace wr
