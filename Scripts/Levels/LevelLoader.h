#pragma once
#include <string_view>
#include <vector>

#include "LevelData.h"

namespace wr {

/// Reads the level list from the game's content.
class LevelLoader {
public:
    /// Every record (.json) of the resource folder, ordered by file name, byte by byte. A record that does
    /// not read is left out with a warning; the others still load.
    static std::vector<LevelData> LoadFolder(std::string_view folder);
};

}  // namespace wr
