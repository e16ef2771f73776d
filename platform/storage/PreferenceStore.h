#pragma once
// Integers by text key, kept in memory or backed by a JSON file: one object whose members are the keys.
//
// Opening a missing file gives an empty store. A file that is not a JSON object is moved aside with a
// ".corrupt" suffix (with a warning naming it) and the store starts empty, so play goes on with defaults.
// Members that are not integers are skipped with a warning; the rest load.
#include <filesystem>
#include <map>
#include <string>

#include "storage/Files.h"

namespace wr {

class PreferenceStore {
public:
    /// An in-memory store: nothing is ever written.
    PreferenceStore() = default;
    /// A store backed by the file at path, read now.
    static PreferenceStore OpenFile(std::filesystem::path path);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    /// Writes every value to the file, crash-safely. False (with a warning) when the write failed;
    /// an in-memory store has nothing to write and returns true.
    bool Save(const BeforeReplaceHook& beforeReplace = {}) const;

    bool IsFileBacked() const { return !path.empty(); }
    const std::filesystem::path& Path() const { return path; }
    const std::map<std::string, int>& Values() const { return values; }

private:
    void Load();
    void SetCorruptFileAside(const std::string& reason);

    std::filesystem::path path;  // empty: in memory
    std::map<std::string, int> values;
};

}  // namespace wr
