/*
 * Carries out the file operations with POSIX calls and std::filesystem, handing failures back as
 * error codes. Create and Lock return a descriptor that the caller then owns, or -1; Close and
 * Unlock give it back. WriteFileAtomically runs a save as Create, Write, Sync, Close, Rename and
 * SyncFolder, while Lock and StillLocks let one process keep a file to itself among those that ask
 * for the lock. List and Remove report no failure.
 */
#include "storage/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace wr {
namespace {

std::error_code LastError() {
    // errno has to be read before another call, such as close, can overwrite it.
    return {errno, std::generic_category()};
}

std::error_code Check(int result) {
    return result == 0 ? std::error_code() : LastError();
}

class OperatingSystemFiles : public IFileSystem {
public:
    // Follows one link a turn rather than asking for the canonical path, which fails when the last
    // target does not exist. Here a dangling link gives the path it names, so that a save can
    // create that file.
    Path Resolve(const Path& path, std::error_code& error) override {
        constexpr int MostLinks = 40;  // as the kernel allows
        Path current = path;
        for (int hop = 0; hop < MostLinks; ++hop) {
            auto status = std::filesystem::symlink_status(current, error);
            // The library can set error for a missing path too, so the type is tested first and
            // the error cleared.
            if (status.type() == std::filesystem::file_type::not_found) {
                error.clear();
                return current;
            }
            if (error || status.type() != std::filesystem::file_type::symlink)
                return error ? Path() : current;
            Path target = std::filesystem::read_symlink(current, error);
            if (error)
                return {};
            // A relative link counts from its own folder: /a/b pointing to c/d goes on as /a/c/d.
            current = target.is_absolute() ? target : current.parent_path() / target;
        }
        error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return {};
    }

    FileKind KindOf(const Path& path, std::error_code& error) override {
        auto status = std::filesystem::status(path, error);
        if (status.type() == std::filesystem::file_type::not_found) {
            error.clear();
            return FileKind::Missing;
        }
        if (error)
            return FileKind::Other;
        if (std::filesystem::is_regular_file(status))
            return FileKind::Regular;
        return std::filesystem::is_directory(status) ? FileKind::Folder : FileKind::Other;
    }

    std::filesystem::perms PermissionsOf(const Path& path, std::error_code& error) override {
        return std::filesystem::status(path, error).permissions();
    }

    std::optional<std::string> Read(const Path& path, std::size_t maxBytes, std::error_code& error) override {
        // Non-blocking, so that a FIFO put in the file's place cannot hold the game up; checked after.
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            error = LastError();
            return std::nullopt;
        }
        // Type and size come from the open descriptor, not the path, so they describe the very
        // file that is read next.
        struct stat info {};
        std::optional<std::string> bytes;
        if (::fstat(fd, &info) != 0)
            error = LastError();
        else if (!S_ISREG(info.st_mode))
            error = std::make_error_code(std::errc::invalid_argument);
        else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
            error = std::make_error_code(std::errc::file_too_large);
        else
            bytes = ReadAll(fd, maxBytes, error);
        ::close(fd);
        return bytes;
    }

    std::vector<std::string> List(const Path& folder) override {
        std::vector<std::string> names;
        // An error ends the loop and is not passed on; the names gathered so far are returned.
        std::error_code error;
        for (auto it = std::filesystem::directory_iterator(folder, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error))
            names.push_back(it->path().filename().string());
        return names;
    }

    std::error_code MakeFolders(const Path& folder) override {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        return error;
    }

    int Create(const Path& path, std::optional<std::filesystem::perms> permissions,
               std::error_code& error) override {
        // O_EXCL makes the check for an existing name and the creation one step, so two savers
        // cannot both get the same name.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = LastError();
            return -1;
        }
        // Set after the open: the process's umask would take bits away from those given.
        auto mode = permissions ? static_cast<mode_t>(*permissions & std::filesystem::perms::all) : 0;
        if (permissions && ::fchmod(fd, mode) != 0) {
            error = LastError();
            ::close(fd);
            ::unlink(path.c_str());
            return -1;
        }
        return fd;
    }

    std::error_code Write(int handle, std::string_view bytes) override {
        while (!bytes.empty()) {
            // write may take only part: of 10 bytes with 4 written, the next turn offers the last
            // 6.
            ssize_t written = ::write(handle, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return LastError();
            // Without this a write that takes nothing would repeat forever.
            if (written == 0)
                return std::make_error_code(std::errc::no_space_on_device);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    }

    std::error_code Sync(int handle) override { return Check(::fsync(handle)); }
    void Close(int handle) override { ::close(handle); }
    // Fails when to already exists, while Rename replaces it.
    std::error_code Link(const Path& from, const Path& to) override {
        return Check(::link(from.c_str(), to.c_str()));
    }
    std::error_code Rename(const Path& from, const Path& to) override {
        return Check(::rename(from.c_str(), to.c_str()));
    }

    std::error_code SyncFolder(const Path& folder) override {
        // Syncing the folder puts its entries on disk, such as a name just changed by Rename.
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return LastError();
        std::error_code error = Check(::fsync(fd));
        ::close(fd);
        return error;
    }

    void Remove(const Path& path) override { ::unlink(path.c_str()); }

    int Lock(const Path& path, std::error_code& error) override {
        // Never opened when it is anything but a regular file: opening a device can have effects.
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            error = std::make_error_code(std::errc::invalid_argument);
            return -1;
        }
        // A missing file passes the check above and is made here; O_NOFOLLOW refuses a symbolic
        // link at the name.
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = LastError();
            return -1;
        }
        // LOCK_NB returns at once when another open of the file holds the lock, even one in this
        // process.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            error = errno == EWOULDBLOCK ? std::make_error_code(std::errc::resource_unavailable_try_again)
                                         : LastError();
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // The lock belongs to the open file, not to its name. After the name is deleted and made
    // again, the handle still locks the old file, and the differing device or inode number shows
    // it.
    bool StillLocks(int handle, const Path& path) override {
        struct stat held {
        }, named{};
        return ::fstat(handle, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
               held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }

    void Unlock(int handle) override { ::close(handle); }

private:
    // Bounded again while reading: the file may grow after its size was taken.
    static std::optional<std::string> ReadAll(int fd, std::size_t maxBytes, std::error_code& error) {
        std::string bytes;
        char buffer[65536];
        for (;;) {
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                error = LastError();
                return std::nullopt;
            }
            if (got == 0)
                return bytes;
            bytes.append(buffer, static_cast<std::size_t>(got));
            // Checked after appending, so bytes can pass maxBytes by one buffer at most before the
            // file is refused.
            if (bytes.size() > maxBytes) {
                error = std::make_error_code(std::errc::file_too_large);
                return std::nullopt;
            }
        }
    }
};

}  // namespace

IFileSystem& RealFileSystem() {
    static OperatingSystemFiles files;  // holds no state
    return files;
}

}  // namespace wr
