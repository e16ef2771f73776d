/*
 * Turns resource paths into files under a content root and loads them as bytes, text, images or
 * JSON. A load goes through Cached, which on a first request calls ReadResource: InsideRoot checks
 * the path, FindFile picks the file and its bytes are read for decoding. The root and the caches
 * sit together in one engine service, so SetRoot must change both. ResolvePath and ListFolder use
 * the same path check but look at the disk on each call.
 */
#include "storage/Resources.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "core/Log.h"
#include "storage/Files.h"
#include "storage/ImageCodec.h"
#include "storage/JsonText.h"

namespace wr {
namespace {

// An empty optional records a load that failed, which differs from a path not asked for yet. The
// transparent std::less<> lets find take a string_view without building a string.
template <class T>
using CacheOf = std::map<std::string, std::optional<T>, std::less<>>;

// When the link cannot be read, the result is a relative "content", which depends on the working
// directory.
std::filesystem::path ContentNextToExecutable() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("content") : executable.parent_path() / "content";
}

// The root while no engine runs (tools), and the one each new engine starts from.
std::filesystem::path& RootOutsideRuns() {
    static std::filesystem::path root = ContentNextToExecutable();
    return root;
}

// The root is copied when the service is created, so a later change to RootOutsideRuns does not
// reach a running engine.
struct ResourceCache : IService {
    std::filesystem::path root = RootOutsideRuns();
    CacheOf<std::vector<std::uint8_t>> bytes;
    CacheOf<std::string> texts;
    CacheOf<Image> images;
    CacheOf<nlohmann::json> records;

    void Clear() {
        bytes.clear();
        texts.clear();
        images.clear();
        records.clear();
    }
};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The path relative to the root, or nothing (with a warning) when it would reach outside the root.
std::optional<std::filesystem::path> InsideRoot(std::string_view path) {
    std::filesystem::path relative(path);
    // The test goes part by part: "Levels/../Sprites" is refused although it would end inside the
    // root, while a name such as "a..b" passes.
    bool escapes = relative.has_root_path() || std::any_of(relative.begin(), relative.end(),
                                                           [](const auto& part) { return part == ".."; });
    if (escapes) {
        Log::Warning("Resource path " + Quoted(path) + " leaves the content root and is refused");
        return std::nullopt;
    }
    return relative;
}

// The error_code overload makes a missing or unreachable path a plain false instead of an
// exception.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::filesystem::path> FindFile(const std::filesystem::path& relative,
                                              const std::vector<std::string_view>& extensions) {
    std::filesystem::path base = Resources::Root() / relative;
    if (IsFile(base))
        return base;
    for (std::string_view extension : extensions) {
        // Appending keeps dots already in the name: "lock.v2" becomes "lock.v2.png", where
        // replace_extension would give "lock.png".
        std::filesystem::path candidate = base;
        candidate += extension;
        if (IsFile(candidate))
            return candidate;
    }
    // A caller that names extensions accepts no other kind of file, so the folder search below is
    // only for an empty list.
    if (!extensions.empty())
        return std::nullopt;

    // Any extension: the ordinally first file of that name, so the choice never depends on the disk.
    std::optional<std::filesystem::path> found;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(base.parent_path(), error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path& file = it->path();
        // Stems drop only the last extension. With lock.png and lock.jpg both present, "lock"
        // finds lock.jpg, whichever the directory lists first.
        if (file.stem() == base.filename() && IsFile(file) && (!found || file.filename() < found->filename()))
            found = file;
    }
    return found;
}

struct ResourceFile {
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;
};

std::optional<ResourceFile> ReadResource(std::string_view path,
                                         const std::vector<std::string_view>& extensions) {
    auto relative = InsideRoot(path);
    if (!relative)
        return std::nullopt;
    auto file = FindFile(*relative, extensions);
    if (!file) {
        Log::Warning("Resource " + Quoted(path) + " not found in " + Quoted(Resources::Root().string()));
        return std::nullopt;
    }
    auto bytes = ReadFileBytes(*file);
    if (!bytes) {
        Log::Warning("Resource file " + Quoted(file->string()) + " could not be read");
        return std::nullopt;
    }
    return ResourceFile{*file, std::move(*bytes)};
}

// Loads once per run while an engine exists; misses are kept too, so each warns only once.
template <class T, class Load>
std::optional<T> Cached(CacheOf<T> ResourceCache::*kind, std::string_view path, Load load) {
    if (!Engine::Exists())
        return load();
    CacheOf<T>& cache = Engine::Current().Service<ResourceCache>().*kind;
    if (auto found = cache.find(path); found != cache.end())
        return found->second;
    // An empty result is stored like any other, so a file that appears after a miss is not seen
    // until the cache is cleared. The caller gets a copy and may change it freely.
    return cache.emplace(std::string(path), load()).first->second;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    if (!Engine::Exists()) {
        RootOutsideRuns() = std::move(root);
        return;
    }
    ResourceCache& cache = Engine::Current().Service<ResourceCache>();
    cache.root = std::move(root);
    // Entries are keyed by relative path alone, so without this the old root's contents would
    // answer for the new one.
    cache.Clear();
}

const std::filesystem::path& Resources::Root() {
    return Engine::Exists() ? Engine::Current().Service<ResourceCache>().root : RootOutsideRuns();
}

std::optional<std::filesystem::path> Resources::ResolvePath(std::string_view path,
                                                            const std::vector<std::string_view>& extensions) {
    auto relative = InsideRoot(path);
    return relative ? FindFile(*relative, extensions) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    return Cached(&ResourceCache::bytes, path, [&]() -> std::optional<std::vector<std::uint8_t>> {
        auto resource = ReadResource(path, {});
        if (!resource)
            return std::nullopt;
        // The explicit move is needed because bytes is a member of a local, which a return
        // statement would otherwise copy.
        return std::move(resource->bytes);
    });
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    return Cached(&ResourceCache::texts, path, [&]() -> std::optional<std::string> {
        auto resource = ReadResource(path, {});
        if (!resource)
            return std::nullopt;
        return std::string(resource->bytes.begin(), resource->bytes.end());
    });
}

std::optional<Image> Resources::LoadImage(std::string_view path) {
    return Cached(&ResourceCache::images, path, [&]() -> std::optional<Image> {
        // The order decides between files of one name: a .png wins over a .jpg, and a .jpg over a
        // .jpeg.
        auto resource = ReadResource(path, {".png", ".jpg", ".jpeg"});
        if (!resource)
            return std::nullopt;
        return DecodeImage(resource->bytes, resource->file.string());
    });
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    return Cached(&ResourceCache::records, path, [&]() -> std::optional<nlohmann::json> {
        auto resource = ReadResource(path, {".json"});
        if (!resource)
            return std::nullopt;
        std::string_view text(reinterpret_cast<const char*>(resource->bytes.data()), resource->bytes.size());
        // Depth is checked on the raw text, before the parser builds any value from it.
        if (JsonText::TooDeepAt(text)) {
            Log::Warning("Resource file " + Quoted(resource->file.string()) + " is " +
                         JsonText::DepthProblem());
            return std::nullopt;
        }
        // The exception is caught here so that malformed JSON becomes an empty result, which
        // Cached then keeps like a missing file.
        try {
            return nlohmann::json::parse(resource->bytes.begin(), resource->bytes.end());
        } catch (const nlohmann::json::exception& error) {
            Log::Warning("Resource file " + Quoted(resource->file.string()) +
                         " is not valid JSON: " + error.what());
            return std::nullopt;
        }
    });
}

std::vector<ResourceEntry> Resources::ListFolder(std::string_view folder, std::string_view extension) {
    std::vector<ResourceEntry> entries;
    auto relative = InsideRoot(folder);
    if (!relative)
        return entries;
    std::error_code error;
    std::filesystem::directory_iterator files(Root() / *relative, error);
    if (error) {
        Log::Warning("Resource folder " + Quoted(folder) + " not found in " + Quoted(Root().string()));
        return entries;
    }
    for (; !error && files != std::filesystem::directory_iterator(); files.increment(error)) {
        const std::filesystem::path& file = files->path();
        // The extension must include its dot and match in case. For folder "Levels", Level001.json
        // gives the path "Levels/Level001" and the name "Level001".
        if (file.extension() == extension && IsFile(file))
            entries.push_back({(*relative / file.stem()).generic_string(), file.stem().string()});
    }
    // Directory order is unspecified. All entries share one extension, so their names are distinct
    // and the sort gives a single fixed order.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return entries;
}

}  // namespace wr
