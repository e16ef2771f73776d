#include "LevelLoader.h"

#include "storage/Resources.h"

namespace wr {

std::vector<LevelData> LevelLoader::LoadFolder(std::string_view folder) {
    std::vector<LevelData> levels;
    for (const ResourceEntry& entry : Resources::ListFolder(folder, ".json")) {
        std::optional<std::string> text = Resources::LoadText(entry.path);
        if (!text)
            continue;  // Resources has said why
        if (auto level = LevelData::FromJson(*text, entry.path + ".json"))
            levels.push_back(std::move(*level));
    }
    return levels;
}

}  // namespace wr
