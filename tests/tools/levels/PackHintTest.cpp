// The hints on the shipped levels, through the real game: each level is played by its stored proof with
// three pauses of the player along it, and the hint shown at the start and in each pause must be the first
// step of a shortest solution from the board as it then stands: the solver's par after the hinted step is
// the par before less one. The states are the model's (the proof's steps applied), so the board's own
// conversion is checked too. Booster lessons teach their booster instead and are left out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "LevelFiles.h"
#include "LevelSearch.h"
#include "SolverHint.h"
#include "support/HeadlessRun.h"

namespace wr {
namespace {

const std::filesystem::path LevelFolder = std::filesystem::path(WRIGGLE_SOURCE_DIR) / "content" / "Levels";

// Long enough a pause for the hint: the idle time, a second for the snakes to settle, the search's frames.
constexpr double PauseSeconds = SolverHint::IdleSeconds + 1.5;

// Every plain level takes minutes under the sanitizers: the test command checks every third one (early,
// middle and late levels alike) and bin/soak, which sets WRIGGLE_EVERY_LEVEL, all of them.
std::vector<std::filesystem::path> PlainLevels() {
    const bool every = std::getenv("WRIGGLE_EVERY_LEVEL") != nullptr;
    std::vector<std::filesystem::path> plain;
    for (const auto& file : LevelFiles::Levels(LevelFolder)) {
        auto proof = LevelFiles::ReadProof(file);
        if (proof && !(*proof)["boosters"].get<bool>())
            plain.push_back(file);
    }
    std::vector<std::filesystem::path> chosen;
    for (std::size_t i = 0; i < plain.size(); ++i)
        if (every || i % 3 == 0)
            chosen.push_back(plain[i]);
    return chosen;
}

std::optional<int> Par(const LevelData& level, const LevelModel::State& from) {
    LevelSearch search(level, from, {});
    search.Advance(LevelSolver::MaxStates);
    SolveResult result = search.Result();
    if (!result.solvable)
        return std::nullopt;
    return *result.solvable ? std::optional<int>(result.par) : std::nullopt;
}

LevelMove Step(const nlohmann::json& step) {
    return {.block = step["block"].get<int>(),
            .from = {step["from"][0].get<int>(), step["from"][1].get<int>()},
            .to = {step["to"][0].get<int>(), step["to"][1].get<int>()}};
}

class PackHint : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(PackHint, IsTheFirstStepOfAShortestSolutionAtTheStartAndAlongTheProof) {
    const std::filesystem::path& file = GetParam();
    const LevelData level =
        LevelData::FromJson(LevelFiles::Read(file).value_or(""), file.string()).value_or(LevelData{});
    const nlohmann::json proof = *LevelFiles::ReadProof(file);
    const nlohmann::json& solution = proof["solution"];
    const std::size_t par = solution.size();
    ASSERT_GE(par, 1u);
    // The proof's steps before which the player pauses: none made, a quarter, half and three quarters.
    std::vector<std::size_t> pauses = {0, par / 4, par / 2, par * 3 / 4};
    pauses.erase(std::unique(pauses.begin(), pauses.end()), pauses.end());

    // Three script lines a step; every pause shifts the steps after it.
    std::vector<std::string> lines;
    for (const auto& line : proof["script"])
        if (line.get<std::string>().front() != '#')
            lines.push_back(line.get<std::string>());
    std::ostringstream script;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t step = i / 3;
        const auto shift =
            static_cast<double>(std::upper_bound(pauses.begin(), pauses.end(), step) - pauses.begin()) *
            PauseSeconds;
        std::istringstream words(lines[i]);
        double at = 0;
        std::string rest;
        words >> at;
        std::getline(words, rest);
        script << at + shift << rest << "\n";
    }
    LevelData untimed = level;  // the pauses would run out the clock
    untimed.timeLimit = 0;
    Trace trace = HeadlessRun(untimed).Script(script.str()).Run();
    ASSERT_EQ(trace.Count("LevelCompleted"), 1u) << script.str();
    const auto hints = trace.Named("HintShown");
    ASSERT_EQ(hints.size(), pauses.size()) << "one hint a pause";

    const LevelModel model(level);
    LevelModel::State state = model.Start();
    std::size_t made = 0;
    for (std::size_t p = 0; p < pauses.size(); ++p) {
        for (; made < pauses[p]; ++made)
            state = model.Apply(state, Step(solution[made])).value();
        SCOPED_TRACE("after " + std::to_string(made) + " steps: " + hints[p].dump());
        const std::optional<int> before = Par(level, state);
        ASSERT_TRUE(before);
        ASSERT_FALSE(hints[p].contains("none"));
        const auto after = model.Apply(state, Step(hints[p]));
        ASSERT_TRUE(after) << "the hinted step is not allowed there";
        EXPECT_EQ(Par(level, *after), *before - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Pack, PackHint, ::testing::ValuesIn(PlainLevels()),
                         [](const auto& caseInfo) { return caseInfo.param.stem().string(); });

}  // namespace
}  // namespace wr
