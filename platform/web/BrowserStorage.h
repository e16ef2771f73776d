#pragma once
// BrowserStorage: the files a preference store reads and saves, kept in the page's local storage, so that
// the browser build keeps the desktop's document, members and rules.
//
// A stored file is a pointer key (its path) naming one of two slots ("PATH#0", "PATH#1") that hold its
// text. A save writes the new text into the slot not in use and then switches the pointer: each key is
// written whole, so a reader finds the old text or the new one, never a torn one. Files being written
// (the save's temporaries) stay in memory until they are renamed onto their path. A storage that is full
// or refuses writes (private modes, a page's own stand-in) fails the step with an error code; the store
// then warns and plays on in memory. One page runs one game: locks always succeed.
#include <map>
#include <string>

#include "storage/FileSystem.h"

namespace wr {

class BrowserStorage : public IFileSystem {
public:
    Path Resolve(const Path& path, std::error_code& error) override;
    FileKind KindOf(const Path& path, std::error_code& error) override;
    std::optional<std::string> Read(const Path& path, std::size_t maxBytes, std::error_code& error) override;
    std::filesystem::perms PermissionsOf(const Path& path, std::error_code& error) override;
    std::vector<std::string> List(const Path& folder) override;
    std::error_code MakeFolders(const Path& folder) override;
    int Create(const Path& path, std::optional<std::filesystem::perms> permissions,
               std::error_code& error) override;
    std::error_code Write(int handle, std::string_view bytes) override;
    std::error_code Sync(int handle) override;
    void Close(int handle) override;
    std::error_code Link(const Path& from, const Path& to) override;
    std::error_code Rename(const Path& from, const Path& to) override;
    std::error_code SyncFolder(const Path& folder) override;
    void Remove(const Path& path) override;
    int Lock(const Path& path, std::error_code& error) override;
    bool StillLocks(int handle, const Path& path) override;
    void Unlock(int handle) override;

private:
    /// The text of a stored or unfinished file.
    std::optional<std::string> TextOf(const std::string& path) const;
    /// Stores text under path by the two-slot rule; false when the storage refused a write.
    static bool Store(const std::string& path, const std::string& text);

    std::map<std::string, std::string> unfinished;  // path to the text written so far
    std::map<int, std::string> handles;             // open handle to the unfinished file's path
    int nextHandle = 1;
};

}  // namespace wr
