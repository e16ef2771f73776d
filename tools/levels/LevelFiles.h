#pragma once
// Level files as the designer's tools meet them: texts read whole, the level number a file has in its
// folder (the game plays a folder's records in the byte order of their names), and proof records.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "LevelSolver.h"
#include "LevelValidator.h"

namespace wr {

class LevelFiles {
public:
    /// The file's text, read whole up to the game's limit for a level record (LevelData::MaxFileBytes,
    /// enough for proofs too). Nothing when it cannot be read or is longer; then problem, when given,
    /// says so naming the file.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* problem = nullptr);
    /// Makes the file's folder and checks that the file can be written there (the folder takes new files
    /// and the path is no folder); the reason, naming the file, when it cannot.
    static std::optional<std::string> CheckWritable(const std::filesystem::path& file);
    /// The .json files of the folder in play order, or the file itself.
    static std::vector<std::filesystem::path> Levels(const std::filesystem::path& fileOrFolder);
    /// The file's number in its folder's play order, from 1; 1 when it is not there.
    static int LevelNumber(const std::filesystem::path& file);
    /// What the levels before this one in its folder have shown the player (LevelValidator::Meet).
    static LevelValidator::Met MetBefore(const std::filesystem::path& file);
    /// The solver's answer as the JSON object `solve` prints.
    static nlohmann::ordered_json ResultJson(const std::string& level, const SolveResult& result);
    /// The proof kept beside a level (content/Solutions/NAME.json): par, states and the replay script.
    static nlohmann::ordered_json ProofJson(const LevelData& level, const SolveResult& result, bool boosters);
    /// An object as text, one member a line and one list element a line: proofs stay readable in diffs.
    static std::string Lines(const nlohmann::ordered_json& object);
    /// The folder of proofs beside a level folder: ../Solutions.
    static std::filesystem::path ProofPath(const std::filesystem::path& levelFile);
    /// The proof beside a level, read within the level records' bounds; nothing when it is missing, and
    /// nothing with a warning naming it when it is not JSON within those bounds.
    static std::optional<nlohmann::ordered_json> ReadProof(const std::filesystem::path& levelFile);
};

}  // namespace wr
