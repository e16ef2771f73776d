#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "LevelData.h"

namespace wr {

/// Reads the level list from the game's content.
class LevelLoader {
public:
    /// The resource folder the game's levels are read from.
    static constexpr std::string_view DefaultFolder = "Levels";

    /// How many records (.json) the folder holds: the levels of the list, read or not.
    static int Count(std::string_view folder);
    /// One slot per record (.json) of the resource folder, ordered by file name, byte by byte: the record,
    /// or nothing (with a warning) when it does not read, so that a broken file never renumbers the others.
    static std::vector<std::optional<LevelData>> LoadFolder(std::string_view folder);
    /// The number (from 1) of the folder's record equal to the level, if there is one. A record's name is
    /// its file's, so only the file of the level's name is read: a big board played from elsewhere does
    /// not wait for the whole list to load.
    static std::optional<int> NumberOf(const LevelData& level, std::string_view folder);
};

}  // namespace wr
