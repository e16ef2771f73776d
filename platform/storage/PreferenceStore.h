#pragma once
// Integers by text key, kept in memory or backed by a JSON file: one object whose members are the keys.
//
// Only a regular file (or a missing path, or a symbolic link to either) backs a store. Anything else, a
// file that exists but cannot be read, or a file another copy of the game holds (an advisory lock on
// FILE.lock lasts as long as the store) leaves the store in memory with a warning: that run never writes
// the file. A file that is not a JSON object within the bounds below is moved aside to a time-stamped
// FILE.corrupt-... copy (the newest few are kept); in its place, as when the file is missing, the store
// starts with the previous good generation (FILE.previous) or empty. Members the store does not understand
// (not a whole number, or out of range) are written back exactly as they were written, so a newer
// version's keys survive and a save never grows them.
#include <filesystem>
#include <map>
#include <string>

#include "storage/FileSystem.h"

namespace wr {

class PreferenceStore {
public:
    /// Files larger than this, or objects of more members, are not preference files the game wrote.
    static constexpr std::size_t MaxFileBytes = 1 << 20;
    static constexpr std::size_t MaxMembers = 10000;
    static constexpr int KeptCorruptCopies = 3;

    /// An in-memory store: nothing is ever written.
    PreferenceStore() = default;
    /// A store backed by the file at path, read now.
    static PreferenceStore OpenFile(std::filesystem::path path, IFileSystem& files = RealFileSystem());

    PreferenceStore(PreferenceStore&& other) noexcept;
    PreferenceStore& operator=(PreferenceStore&& other) noexcept;
    ~PreferenceStore();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    /// Writes every value to the file, crash-safely. False (with a warning) when the write failed, or when
    /// the file would be one the store refuses to read; an in-memory store has nothing to write and returns
    /// true. A store whose lock file was replaced by another copy's since it opened keeps to memory from
    /// then.
    bool Save();

    bool IsFileBacked() const { return files != nullptr; }
    const std::filesystem::path& Path() const { return path; }
    const std::map<std::string, int>& Values() const { return values; }

private:
    void Load();
    /// Reads the members of a document; a description of what is wrong with it, or empty.
    std::string LoadText(const std::string& text, const std::filesystem::path& from);
    void LoadPrevious();
    void SetCorruptFileAside(const std::string& reason);
    void RemoveStaleTemporaries();
    bool HoldsLock();
    /// The document, one member a line or all on one.
    std::string Text(bool oneLine) const;
    void UseMemory();

    std::filesystem::path path;    // as given, for messages
    std::filesystem::path target;  // the file it names, links followed
    IFileSystem* files = nullptr;  // null: in memory
    int lock = -1;
    std::map<std::string, int> values;
    std::map<std::string, std::string> keptMembers;  // not understood: name to its value as written
};

}  // namespace wr
