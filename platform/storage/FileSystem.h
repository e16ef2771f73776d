#pragma once
// The file operations that reads and crash-safe saves go through. The real one calls the operating system;
// a test puts its own in its place to fail or cut any step of a save.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace wr {

enum class FileKind { Missing, Regular, Folder, Other };

class IFileSystem {
public:
    using Path = std::filesystem::path;
    virtual ~IFileSystem() = default;

    /// The file that path finally names, its symbolic links followed (a loop is an error).
    virtual Path Resolve(const Path& path, std::error_code& error) = 0;
    /// What sits at path, symbolic links followed.
    virtual FileKind KindOf(const Path& path, std::error_code& error) = 0;
    /// A regular file's bytes; anything else is refused without being opened for long (a FIFO never blocks),
    /// and so is a file longer than maxBytes (std::errc::file_too_large).
    virtual std::optional<std::string> Read(const Path& path, std::size_t maxBytes,
                                            std::error_code& error) = 0;
    /// The permission bits of what sits at path, symbolic links followed.
    virtual std::filesystem::perms PermissionsOf(const Path& path, std::error_code& error) = 0;
    /// The names in a folder (none when it cannot be listed).
    virtual std::vector<std::string> List(const Path& folder) = 0;
    virtual std::error_code MakeFolders(const Path& folder) = 0;

    // The steps of a save. Create makes a new file only (an existing one is an error) and returns its handle;
    // the file has the permissions given, or the system's default for a new file.
    virtual int Create(const Path& path, std::optional<std::filesystem::perms> permissions,
                       std::error_code& error) = 0;
    virtual std::error_code Write(int handle, std::string_view bytes) = 0;
    virtual std::error_code Sync(int handle) = 0;
    virtual void Close(int handle) = 0;
    virtual std::error_code Link(const Path& from, const Path& to) = 0;
    virtual std::error_code Rename(const Path& from, const Path& to) = 0;
    virtual std::error_code SyncFolder(const Path& folder) = 0;
    virtual void Remove(const Path& path) = 0;

    /// Takes an exclusive advisory lock on the regular file at path (made when missing) without waiting:
    /// a handle to Unlock, or -1 with error (std::errc::resource_unavailable_try_again when held elsewhere,
    /// std::errc::invalid_argument when something other than a regular file is there).
    virtual int Lock(const Path& path, std::error_code& error) = 0;
    /// Whether path still names the file that the handle locks: not once it has been removed or replaced.
    virtual bool StillLocks(int handle, const Path& path) = 0;
    virtual void Unlock(int handle) = 0;
};

/// The operating system's files.
IFileSystem& RealFileSystem();

}  // namespace wr
