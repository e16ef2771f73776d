#include "storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Log.h"

namespace wr {
namespace {

bool Fail(const std::filesystem::path& path, std::string_view step, int error) {
    Log::Warning("Could not save '" + path.string() + "': " + std::string(step) + " failed (" +
                 std::strerror(error) + ")");
    return false;
}

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Without this the rename itself may not survive a power cut.
bool SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         const BeforeReplaceHook& beforeReplace) {
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return Fail(path, "creating its folder", error.value());

    std::filesystem::path tempPath = path;
    tempPath += ".tmp";
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(path, "creating " + tempPath.filename().string(), errno);
    bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int writeError = errno;
    ::close(fd);
    if (!written) {
        ::unlink(tempPath.c_str());
        return Fail(path, "writing " + tempPath.filename().string(), writeError);
    }

    if (beforeReplace && !beforeReplace(tempPath))
        return false;
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        int renameError = errno;
        ::unlink(tempPath.c_str());
        return Fail(path, "replacing it", renameError);
    }
    if (!SyncFolder(folder))
        return Fail(path, "syncing its folder", errno);
    return true;
}

}  // namespace wr
