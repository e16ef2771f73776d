/*
 * Turns a resource folder into levels by listing its .json entries and loading each one's text
 * into a LevelData. A level's number is its place in that listing, so the count, the slots and the
 * lookup all list with the same extension and must go on doing so.
 */
#include "LevelLoader.h"

#include <algorithm>

#include "storage/Resources.h"

namespace wr {

namespace {
constexpr std::string_view Extension = ".json";

std::optional<LevelData> Load(const ResourceEntry& entry) {
    // The listed file itself: by its stem alone a stray "Level01.bak" could be read instead.
    const std::string file = entry.path + std::string(Extension);
    std::optional<std::string> text = Resources::LoadText(file);  // when missing, Resources says why
    return text ? LevelData::FromJson(*text, file) : std::nullopt;
}
}  // namespace

std::vector<std::optional<LevelData>> LevelLoader::LoadFolder(std::string_view folder) {
    std::vector<std::optional<LevelData>> levels;
    for (const ResourceEntry& entry : Resources::ListFolder(folder, Extension))
        levels.push_back(Load(entry));
    return levels;
}

int LevelLoader::Count(std::string_view folder) {
    // The listing alone is counted and no record is read.
    return static_cast<int>(Resources::ListFolder(folder, Extension).size());
}

std::optional<int> LevelLoader::NumberOf(const LevelData& level, std::string_view folder) {
    const std::vector<ResourceEntry> entries = Resources::ListFolder(folder, Extension);
    auto named = std::find_if(entries.begin(), entries.end(),
                              [&](const ResourceEntry& e) { return e.name == level.name; });
    // An empty optional differs from every level, so a file that fails to load gives no number,
    // like one whose content differs.
    if (named == entries.end() || Load(*named) != level)
        return std::nullopt;
    return static_cast<int>(named - entries.begin()) + 1;
}

}  // namespace wr
