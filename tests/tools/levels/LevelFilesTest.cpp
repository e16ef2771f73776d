/*
 * Checks that reading a level's proof, found by file name in the Solutions folder beside Levels,
 * refuses one nested too deep and says where, and gives nothing when there is none.
 */
#include "LevelFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/Log.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

TEST(LevelFilesTest, AProofNestedTooDeepIsRefusedNamingIt) {
    TempFolder temp;
    std::filesystem::create_directories(temp / "Solutions");
    const std::filesystem::path proof = temp / "Solutions" / "Level001.json";
    std::ofstream(proof) << "{\"script\": " + std::string(40000, '[') + std::string(40000, ']') + "}";
    LogCapture log;
    EXPECT_FALSE(LevelFiles::ReadProof(temp / "Levels" / "Level001.json"));
    EXPECT_TRUE(log.Contains(proof.string()));
    // The object is level 1 and 11 characters precede the brackets, so bracket 256 opens level 257
    // at column 11 + 256 = 267.
    EXPECT_TRUE(log.Contains("line 1, column 267: nested deeper than 256 levels"));
    EXPECT_FALSE(LevelFiles::ReadProof(temp / "Levels" / "Level002.json")) << "none beside it";
}

}  // namespace
}  // namespace wr
