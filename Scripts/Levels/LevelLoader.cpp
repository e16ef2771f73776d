#include "LevelLoader.h"

#include "storage/Resources.h"

namespace wr {

std::vector<std::optional<LevelData>> LevelLoader::LoadFolder(std::string_view folder) {
    constexpr std::string_view Extension = ".json";
    std::vector<std::optional<LevelData>> levels;
    for (const ResourceEntry& entry : Resources::ListFolder(folder, Extension)) {
        // The listed file itself: by its stem alone a stray "Level01.bak" could be read instead.
        const std::string file = entry.path + std::string(Extension);
        std::optional<std::string> text = Resources::LoadText(file);  // when missing, Resources says why
        levels.push_back(text ? LevelData::FromJson(*text, file) : std::nullopt);
    }
    return levels;
}

}  // namespace wr
