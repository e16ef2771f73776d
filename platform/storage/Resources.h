#pragma once
// The game's content by resource path: a path relative to the content root, without extension
// ("GameAssets/Sprites/lock" finds GameAssets/Sprites/lock.png).
//
// The root is "content" next to the executable unless SetRoot (the app's --content) says otherwise.
// The root and the loads are the run's, kept in a service of the running engine: a fresh engine starts
// from the root set outside runs, with an empty cache; without an engine (tools) every load reads the file. A
// missing or unreadable resource gives a warning naming it (once per run) and an empty result. Paths that
// would leave the root (absolute, or with "..") are refused with a warning.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Image.h"

namespace wr {

/// One file of a folder listing.
struct ResourceEntry {
    std::string path;  // resource path, without extension: "Levels/Level001"
    std::string name;  // file name without extension: "Level001"
};

class Resources {
public:
    /// Makes root the running engine's content root and drops what it cached from the old one; with no
    /// engine, the root outside runs.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// The file for a resource path: the path as given if it names a file, else the path with the
    /// first of the extensions (".png") that does; with no extensions, any file of that name.
    /// Nothing (without a warning) when there is none.
    static std::optional<std::filesystem::path> ResolvePath(
        std::string_view path, const std::vector<std::string_view>& extensions = {});

    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    /// A PNG or JPEG picture, rows from the bottom.
    static std::optional<Image> LoadImage(std::string_view path);
    /// A JSON record (.json); malformed JSON warns with the file and where it broke. Readers of the
    /// record include <nlohmann/json.hpp> themselves.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);

    /// Every file with that extension (".json") directly in the folder, sorted ordinally by name.
    static std::vector<ResourceEntry> ListFolder(std::string_view folder, std::string_view extension);
};

}  // namespace wr
