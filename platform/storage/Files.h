#pragma once
// Whole-file reads and crash-safe writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "storage/FileSystem.h"

namespace wr {

/// The file's bytes, or nothing when it is not a regular file or cannot be read (no warning: callers
/// know what the file is for).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);

struct AtomicWriteOptions {
    /// When not empty, the file being replaced stays behind under this name (in the same folder).
    std::filesystem::path keepPreviousAs;
};

/// Replaces the file's contents so that a crash at any moment leaves either the old file or the new one:
/// writes a temporary file of a name no other save uses, syncs it, renames it over the file and syncs the
/// folder. The new file has the old one's permissions. A symbolic link is followed and its target replaced;
/// anything but a regular file or a missing path is refused. Missing folders are made. Returns false with a
/// warning naming the file when a step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         IFileSystem& files = RealFileSystem(), const AtomicWriteOptions& options = {});

}  // namespace wr
