#pragma once
// Whole-file reads and crash-safe writes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace wr {

/// The file's bytes, or nothing when it cannot be read (no warning: callers know what the file is for).
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);

/// Called after the temporary copy is written and synced, before it replaces the target. Returning
/// false stops the write there, leaving the temporary file behind, as a crash at that moment would.
using BeforeReplaceHook = std::function<bool(const std::filesystem::path& tempPath)>;

/// Replaces the file's contents so that a crash at any moment leaves either the old file or the new one:
/// writes path + ".tmp", syncs it, renames it over path and syncs the folder. Missing folders are made.
/// Returns false with a warning naming the file when a step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         const BeforeReplaceHook& beforeReplace = {});

}  // namespace wr
