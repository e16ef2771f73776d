// The gate of the shipped levels: every record validates without a warning, is solved afresh (booster lessons
// with the one booster their lesson grants, every other level without any) to the par of its stored proof,
// and the proof's script, played by the real game headless, completes the level. The solver's model and the
// real-time rules therefore cannot drift apart unseen. Each level's search and its replay are cases of
// their own, so that the test command spreads the pack's longest searches over its cores.
#include <gtest/gtest.h>

#include <set>

#include "LevelBoard.h"
#include "LevelFiles.h"
#include "LevelValidator.h"
#include "support/HeadlessRun.h"

namespace wr {
namespace {

const std::filesystem::path LevelFolder = std::filesystem::path(WRIGGLE_SOURCE_DIR) / "content" / "Levels";

// The order of this list matters: the pack test below takes index + 1 as the level number.
std::vector<std::filesystem::path> Pack() {
    return LevelFiles::Levels(LevelFolder);
}

// A file that can't be read or parsed yields a default LevelData, so the caller's expectations
// fail instead of an empty optional being dereferenced.
LevelData Load(const std::filesystem::path& file) {
    return LevelData::FromJson(LevelFiles::Read(file).value_or(""), file.string()).value_or(LevelData{});
}

class ShippedLevel : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ShippedLevel, ValidatesAndSolvesToTheParOfItsProof) {
    const std::filesystem::path& file = GetParam();
    const int number = LevelFiles::LevelNumber(file);
    const std::string text = LevelFiles::Read(file).value_or("");
    // Validate solves the level as the game grants it afresh; that search is the one compared with the proof.
    SolveResult fresh;
    for (const LevelProblem& problem :
         LevelValidator::Validate(text, file.string(), number, LevelFiles::MetBefore(file), &fresh))
        ADD_FAILURE() << problem.Format(file.string());

    const LevelData level = Load(file);
    ASSERT_EQ(fresh.solvable, true);
    auto proof = LevelFiles::ReadProof(file);
    ASSERT_TRUE(proof) << "no proof beside " << file;
    EXPECT_EQ((*proof)["par"], fresh.par);
    EXPECT_EQ((*proof)["boosters"], level.boosterTutorial != BoosterMode::None);
}

TEST_P(ShippedLevel, ItsProofsScriptCompletesItInTheGame) {
    const std::filesystem::path& file = GetParam();
    auto proof = LevelFiles::ReadProof(file);
    ASSERT_TRUE(proof) << "no proof beside " << file;
    std::string script;
    for (const auto& line : (*proof)["script"])
        script += line.get<std::string>() + "\n";
    // The fixed clock's lowest rate: the same game in the fewest frames.
    Trace trace = HeadlessRun(file.string()).Script(script).Fps(10).Run();
    EXPECT_EQ(trace.Count("LevelCompleted"), 1u) << "the stored solution does not complete " << file.stem();
    EXPECT_EQ(trace.First("LevelStarted")["number"], LevelFiles::LevelNumber(file));
}

// The folder is read when the tests are registered, so a new level file gets its own test without
// a change here. The file stem becomes the test name, which GoogleTest limits to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pack, ShippedLevel, ::testing::ValuesIn(Pack()),
                         [](const auto& caseInfo) { return caseInfo.param.stem().string(); });

// These openings once let a snake leave by itself during the opening cover, before the player did
// anything (on level 21 the key's snake, so the key lesson resolved unread); now each waits.
class MendedOpening : public ::testing::TestWithParam<int> {};

TEST_P(MendedOpening, WaitsForThePlayersFirstStep) {
    const int number = GetParam();
    char name[16];
    std::snprintf(name, sizeof name, "Level%03d.json", number);
    Trace trace = HeadlessRun((LevelFolder / name).string()).Seconds(3).Run();
    EXPECT_EQ(trace.First("LevelStarted")["number"], number);
    EXPECT_EQ(trace.Count("SnakeLeft"), 0u) << name << ": a snake left with no input";
}

INSTANTIATE_TEST_SUITE_P(LevelPack, MendedOpening,
                         ::testing::Values(3, 5, 10, 15, 19, 21, 25, 28, 29, 30, 38, 39, 40, 44, 47, 49, 56,
                                           60),
                         [](const auto& caseInfo) { return "Level" + std::to_string(caseInfo.param); });

TEST(LevelPack, TeachesEveryKindAloneAndKeepsToThePhone) {
    const auto files = Pack();
    ASSERT_GE(files.size(), 60u);
    std::set<std::string> seen;
    std::set<std::string> proofs;
    for (const auto& entry : std::filesystem::directory_iterator(LevelFolder.parent_path() / "Solutions"))
        proofs.insert(entry.path().filename().string());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const LevelData level = Load(files[i]);
        SCOPED_TRACE(level.name);
        proofs.erase(files[i].filename().string());
        EXPECT_EQ(level.name.size(), files[0].stem().string().size()) << "names are padded to one length";
        EXPECT_LE(level.width, 9);
        EXPECT_LE(level.height, 12);
        const BoosterMode lessons[] = {BoosterMode::Hammer, BoosterMode::RemoveArrow, BoosterMode::Freeze};
        for (BoosterMode lesson : lessons)
            EXPECT_EQ(level.boosterTutorial == lesson,
                      static_cast<int>(i) + 1 == GameRules::UnlockLevel(lesson));
        // What the level brings that the player has not met: linked blocks come alone, and so does a kind.
        std::set<std::string> fresh;
        for (const BlockDef& block : level.blocks) {
            if (!seen.contains(std::string(ToName(block.kind))))
                fresh.insert(std::string(ToName(block.kind)));
            if (block.linkGroup != 0 && !seen.contains("Linked"))
                fresh.insert("Linked");
        }
        if (LevelBoard::HasAuthoredTutorial(level))
            EXPECT_TRUE(fresh.empty()) << "a lesson or tutorial level brings nothing new besides its lesson";
        else
            EXPECT_LE(fresh.size(), 1u) << "more than one new thing at once";
        seen.insert(fresh.begin(), fresh.end());
    }
    EXPECT_TRUE(proofs.empty()) << "proofs of no level: " << *proofs.begin();
}

}  // namespace
}  // namespace wr
