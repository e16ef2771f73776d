#pragma once
// The game's preference store: integers by text key, written to disk only on Save.
//
// The current store lives in a service of the running engine, so every engine (every test) starts with
// an empty in-memory store and never touches a player's file; the app picks the file with UseFile.
// Calls need an engine.
#include <filesystem>
#include <string>

#include "storage/PreferenceStore.h"

namespace wr {

class Preferences {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    /// Writes the current store to its file (nothing for an in-memory store); false when that failed.
    static bool Save();

    /// Makes the file at path the current store, read now.
    static void UseFile(const std::filesystem::path& path, IFileSystem& files = RealFileSystem());
    /// Makes a fresh, empty in-memory store current.
    static void UseMemory();
    static PreferenceStore& Current();

    /// Where a player's preferences live: $XDG_DATA_HOME/WriggleRoom/prefs.json, falling back to
    /// ~/.local/share/WriggleRoom/prefs.json; empty when neither variable is set.
    static std::filesystem::path DefaultFilePath();
};

}  // namespace wr
