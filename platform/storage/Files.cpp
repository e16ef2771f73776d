#include "storage/Files.h"

#include <unistd.h>

#include <limits>
#include <string>

#include "core/Log.h"

namespace wr {
namespace {

// The result is false in every case, so a failing step can warn and leave in one statement.
bool Fail(const std::filesystem::path& path, std::string_view step, std::error_code error) {
    Log::Warning("Could not save '" + path.string() + "': " + std::string(step) + " failed (" +
                 error.message() + ")");
    return false;
}

// A new file beside target that no other save, in this process or another, is using.
int CreateTemporary(IFileSystem& files, const std::filesystem::path& target,
                    std::optional<std::filesystem::perms> permissions, std::filesystem::path& tempPath,
                    std::error_code& error) {
    constexpr int Attempts = 100;
    std::string stem = target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        tempPath = target.parent_path() / (stem + std::to_string(attempt));
        error.clear();
        int handle = files.Create(tempPath, permissions, error);
        if (handle >= 0 || error != std::errc::file_exists)
            return handle;
    }
    return -1;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    auto bytes = RealFileSystem().Read(path, std::numeric_limits<std::size_t>::max(), error);
    if (!bytes)
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, IFileSystem& files,
                         const AtomicWriteOptions& options) {
    std::error_code error;
    std::filesystem::path target = files.Resolve(path, error);
    if (error)
        return Fail(path, "following its links", error);
    if (target.parent_path().empty())
        target = "." / target;
    FileKind kind = files.KindOf(target, error);
    if (error)
        return Fail(path, "looking at it", error);
    if (kind != FileKind::Missing && kind != FileKind::Regular) {
        Log::Warning("Not saving '" + path.string() + "': it is not a regular file and is left as it is");
        return false;
    }
    std::filesystem::path folder = target.parent_path();
    if ((error = files.MakeFolders(folder)))
        return Fail(path, "creating its folder", error);

    std::optional<std::filesystem::perms> permissions;  // a file replaced keeps its own
    if (kind == FileKind::Regular) {
        permissions = files.PermissionsOf(target, error);
        if (error)
            return Fail(path, "reading its permissions", error);
    }
    std::filesystem::path tempPath;
    int handle = CreateTemporary(files, target, permissions, tempPath, error);
    if (handle < 0)
        return Fail(path, "creating a temporary file", error);
    if (!(error = files.Write(handle, contents)))
        error = files.Sync(handle);
    files.Close(handle);
    if (error) {
        files.Remove(tempPath);
        return Fail(path, "writing " + tempPath.filename().string(), error);
    }

    if (!options.keepPreviousAs.empty() && kind == FileKind::Regular) {
        // A hard link under a temporary name, then renamed: the old copy appears whole or not at all. A save
        // cut short between its renames leaves the file and its previous copy one file under two names, and
        // a rename between names of one file does nothing: the temporary name is removed either way.
        std::filesystem::path previousTemp = tempPath;
        previousTemp += ".previous";
        if (!(error = files.Link(target, previousTemp)))
            error = files.Rename(previousTemp, folder / options.keepPreviousAs);
        files.Remove(previousTemp);
        if (error) {
            files.Remove(tempPath);
            return Fail(path, "keeping the previous copy", error);
        }
    }
    if ((error = files.Rename(tempPath, target))) {
        files.Remove(tempPath);
        return Fail(path, "replacing it", error);
    }
    // Without this the rename itself may not survive a power cut.
    if ((error = files.SyncFolder(folder)))
        return Fail(path, "syncing its folder", error);
    return true;
}

}  // namespace wr
