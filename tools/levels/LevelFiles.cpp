/*
 * Reads level files, works out their place in a folder, and turns solver answers into JSON for
 * printing or for the proof kept beside a level. One sorted listing of the folder underlies both a
 * level's number and what the earlier levels have shown, so the two follow the same order.
 * ResultJson and ProofJson share one encoding of moves, and Lines lays such an object out as text.
 * Nothing is kept between calls: each one goes back to the disk or works from its arguments.
 */
#include "LevelFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "JsonReader.h"
#include "ReplayScript.h"
#include "storage/Files.h"

namespace wr {

namespace {
using Json = nlohmann::ordered_json;

Json CellJson(Cell c) {
    return Json::array({c.x, c.y});
}

// A step is told apart by having no "booster" member: block 2 going from (1, 3) to (1, 4) becomes
// {"block":2,"from":[1,3],"to":[1,4]}. The hammer and the remove hold their target cell in from,
// which is written as "at"; a freeze has no target and names only itself.
Json MoveJson(const LevelMove& move) {
    switch (move.kind) {
        case LevelMove::Kind::Step:
            return {{"block", move.block}, {"from", CellJson(move.from)}, {"to", CellJson(move.to)}};
        case LevelMove::Kind::Hammer:
            return {{"booster", "Hammer"}, {"block", move.block}, {"at", CellJson(move.from)}};
        case LevelMove::Kind::Remove:
            return {{"booster", "RemoveArrow"}, {"snake", move.snake}, {"at", CellJson(move.from)}};
        case LevelMove::Kind::Freeze:
            break;
    }
    return {{"booster", "Freeze"}};
}

Json SolutionJson(const SolveResult& result) {
    Json list = Json::array();
    for (const LevelMove& move : result.solution)
        list.push_back(MoveJson(move));
    return list;
}
}  // namespace

std::optional<std::string> LevelFiles::Read(const std::filesystem::path& path, std::string* problem) {
    std::error_code error;
    auto text = RealFileSystem().Read(path, LevelData::MaxFileBytes, error);
    if (!text && problem)
        *problem =
            path.string() + ": cannot be read: " +
            (error == std::errc::file_too_large
                 ? "longer than " + std::to_string(LevelData::MaxFileBytes) + " bytes, the game's limit"
                 : error.message());
    return text;
}

std::optional<std::string> LevelFiles::CheckWritable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return file.string() + ": its folder cannot be made: " + error.message();
    if (::access(folder.c_str(), W_OK) != 0)
        return file.string() + ": its folder cannot be written: " + std::strerror(errno);
    // A path that does not exist yet is not a directory, so a new file passes.
    if (std::filesystem::is_directory(file, error))
        return file.string() + ": is a folder";
    return std::nullopt;
}

std::vector<std::filesystem::path> LevelFiles::Levels(const std::filesystem::path& fileOrFolder) {
    std::error_code error;
    // A path that is no folder, even a missing one, comes back as the only entry, so the trouble
    // shows when it is read.
    if (!std::filesystem::is_directory(fileOrFolder, error))
        return {fileOrFolder};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(fileOrFolder, error))
        if (entry.path().extension() == ".json" && entry.is_regular_file(error))
            files.push_back(entry.path());
    // Names compare byte by byte, not as numbers: "10.json" comes before "2.json", so numbers in
    // names need leading zeros to play in counting order.
    std::ranges::sort(
        files, [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

int LevelFiles::LevelNumber(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    auto levels = Levels(folder);
    auto found = std::ranges::find_if(levels, [&](const auto& p) { return p.filename() == file.filename(); });
    return found == levels.end() ? 1 : static_cast<int>(found - levels.begin()) + 1;
}

LevelValidator::Met LevelFiles::MetBefore(const std::filesystem::path& file) {
    LevelValidator::Met met;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    for (const auto& earlier : Levels(folder)) {
        // The list is sorted, so the first name not below this one ends the walk; the file itself
        // need not be in the folder.
        if (earlier.filename().string() >= file.filename().string())
            break;
        if (auto level = LevelData::FromJson(Read(earlier).value_or(""), earlier.string()))
            LevelValidator::Meet(*level, met);
    }
    return met;
}

Json LevelFiles::ResultJson(const std::string& level, const SolveResult& result) {
    // Three answers: true, false, or null when the state limit ended the search first.
    Json solvable = result.solvable ? Json(*result.solvable) : Json(nullptr);
    Json par = result.solvable.value_or(false) ? Json(result.par) : Json(nullptr);  // no solution, no par
    return {{"level", level},
            {"solvable", solvable},
            {"par", par},
            {"states", result.states},
            {"solution", SolutionJson(result)},
            {"ms", result.ms}};
}

Json LevelFiles::ProofJson(const LevelData& level, const SolveResult& result, bool boosters) {
    Json script = Json::array();
    std::istringstream lines(ReplayScript::Write(level, result.solution));
    for (std::string line; std::getline(lines, line);)
        script.push_back(line);
    return {{"level", level.name},
            {"boosters", boosters},
            {"par", result.par},
            {"states", result.states},
            {"solution", SolutionJson(result)},
            {"script", script}};
}

std::string LevelFiles::Lines(const Json& object) {
    std::string text = "{";
    for (const auto& [name, value] : object.items()) {
        // A text longer than the opening brace means a member came before, so a comma is due.
        text += (text.size() > 1 ? ",\n  " : "\n  ") + Json(name).dump() + ": ";
        // A scalar, an object or an empty array stays beside its name; other arrays get a line for
        // each element, dumped compactly.
        if (!value.is_array() || value.empty()) {
            text += value.dump();
            continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i)
            text += (i ? ",\n    " : "[\n    ") + value[i].dump();
        text += "\n  ]";
    }
    return text + "\n}\n";
}

// "content/Levels/03.json" gives "content/Solutions/03.json": up out of the level folder, then
// across, keeping the file name.
std::filesystem::path LevelFiles::ProofPath(const std::filesystem::path& levelFile) {
    return levelFile.parent_path().parent_path() / "Solutions" / levelFile.filename();
}

std::optional<Json> LevelFiles::ReadProof(const std::filesystem::path& levelFile) {
    std::filesystem::path file = ProofPath(levelFile);
    auto text = Read(file);
    if (!text)
        return std::nullopt;
    return JsonReader(file.string()).Parse(*text, LevelData::MaxFileBytes, LevelData::MaxMembers);
}

}  // namespace wr
