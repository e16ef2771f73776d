/*
 * Moves files between memory and the page's local storage. Create starts a text in the unfinished
 * map and gives a handle that stands for its path, Write appends to that text, and Rename hands it
 * to Store, which puts it into local storage. TextOf looks in memory first and then in the
 * storage, so reading, existence checks, Link and Rename work alike on both. Closing a handle
 * leaves the text in memory, waiting for its Rename.
 */
#include "web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace wr {
namespace {

// The page's local storage; every call survives a storage that is missing or throws. Texts come back
// malloc'd (null when absent), for Owned to free.
EM_JS(char*, StorageGet, (const char* key), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        if (value == null)
            return 0;
        // The length leaves out the terminating null, hence the extra byte.
        var size = lengthBytesUTF8(value) + 1;
        var text = _malloc(size);
        stringToUTF8(value, text, size);
        return text;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, StorageSet, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, StorageRemove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

// The names of the files stored in a folder (pointer keys "FOLDER/NAME"), one a line.
EM_JS(char*, StorageNames, (const char* folder), {
    var prefix = UTF8ToString(folder) + "/";
    var names = [];
    try {
        for (var i = 0; i < window.localStorage.length; ++i) {
            var key = window.localStorage.key(i);
            // For folder "a", the key "a/b" gives "b", while the slot "a/b#0" and the deeper
            // "a/c/d" are passed over.
            if (key.startsWith(prefix) && key.indexOf("#", prefix.length) < 0 &&
                key.indexOf("/", prefix.length) < 0)
                names.push(key.substring(prefix.length));
        }
    } catch (e) {
    }
    var joined = names.join("\n");
    var size = lengthBytesUTF8(joined) + 1;
    var text = _malloc(size);
    stringToUTF8(joined, text, size);
    return text;
});

std::optional<std::string> Owned(char* text) {
    if (!text)
        return std::nullopt;
    // The owner frees the text even if making the string throws.
    std::unique_ptr<char, decltype(&std::free)> owner(text, &std::free);
    return std::string(text);
}

std::optional<std::string> Get(const std::string& key) {
    return Owned(StorageGet(key.c_str()));
}

std::string Slot(const std::string& path, const std::string& slot) {
    return path + "#" + slot;
}

}  // namespace

std::optional<std::string> BrowserStorage::TextOf(const std::string& path) const {
    // An unfinished text hides a stored one of the same path.
    if (auto found = unfinished.find(path); found != unfinished.end())
        return found->second;
    auto slot = Get(path);
    // A pointer whose slot is gone counts as no file.
    return slot ? Get(Slot(path, *slot)) : std::nullopt;
}

bool BrowserStorage::Store(const std::string& path, const std::string& text) {
    auto current = Get(path);
    // A first save has no pointer and takes slot 0; after that the slots alternate.
    std::string next = current == "0" ? "1" : "0";
    // The slot must be written before the pointer: if the first write fails, the second is not
    // tried.
    if (!StorageSet(Slot(path, next).c_str(), text.c_str()) || !StorageSet(path.c_str(), next.c_str()))
        return false;  // the pointer still names the old text
    // The old slot is dropped only once the pointer has left it, so during a save the storage
    // needs room for both texts.
    if (current && *current != next)
        StorageRemove(Slot(path, *current).c_str());
    return true;
}

IFileSystem::Path BrowserStorage::Resolve(const Path& path, std::error_code& error) {
    error.clear();
    return path;  // no links in local storage
}

FileKind BrowserStorage::KindOf(const Path& path, std::error_code& error) {
    error.clear();
    return TextOf(path.string()) ? FileKind::Regular : FileKind::Missing;
}

std::optional<std::string> BrowserStorage::Read(const Path& path, std::size_t maxBytes,
                                                std::error_code& error) {
    auto text = TextOf(path.string());
    // The limit is in bytes and inclusive: a text of exactly maxBytes is still read.
    error = !text                     ? std::make_error_code(std::errc::no_such_file_or_directory)
            : text->size() > maxBytes ? std::make_error_code(std::errc::file_too_large)
                                      : std::error_code();
    return error ? std::nullopt : text;
}

std::filesystem::perms BrowserStorage::PermissionsOf(const Path&, std::error_code& error) {
    error.clear();
    return std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
}

std::vector<std::string> BrowserStorage::List(const Path& folder) {
    std::vector<std::string> names;
    // With nothing stored the joined text is empty, and getline then yields no name at all.
    std::istringstream lines(Owned(StorageNames(folder.string().c_str())).value_or(""));
    for (std::string name; std::getline(lines, name);)
        names.push_back(name);
    std::string prefix = folder.string() + "/";
    for (const auto& [path, text] : unfinished)
        if (path.starts_with(prefix))
            names.push_back(path.substr(prefix.size()));
    return names;
}

std::error_code BrowserStorage::MakeFolders(const Path&) {
    return {};  // folders are only the keys' prefixes
}

int BrowserStorage::Create(const Path& path, std::optional<std::filesystem::perms>, std::error_code& error) {
    // Creation is exclusive: a path that is already stored or being written is refused.
    if (TextOf(path.string())) {
        error = std::make_error_code(std::errc::file_exists);
        return -1;
    }
    error.clear();
    // Inserts an empty text, so the file exists even before the first Write.
    unfinished[path.string()];
    handles[nextHandle] = path.string();
    return nextHandle++;
}

std::error_code BrowserStorage::Write(int handle, std::string_view bytes) {
    auto open = handles.find(handle);
    if (open == handles.end())
        return std::make_error_code(std::errc::bad_file_descriptor);
    unfinished[open->second].append(bytes);
    return {};
}

// Nothing waits to be flushed: written text is in memory until Rename stores it.
std::error_code BrowserStorage::Sync(int) {
    return {};
}

void BrowserStorage::Close(int handle) {
    handles.erase(handle);
}

std::error_code BrowserStorage::Link(const Path& from, const Path& to) {
    auto text = TextOf(from.string());
    if (!text)
        return std::make_error_code(std::errc::no_such_file_or_directory);
    if (TextOf(to.string()))
        return std::make_error_code(std::errc::file_exists);
    // The link is a copy of the text held in memory, so later writes to one name don't reach the
    // other.
    unfinished[to.string()] = *text;
    return {};
}

std::error_code BrowserStorage::Rename(const Path& from, const Path& to) {
    auto text = TextOf(from.string());
    if (!text)
        return std::make_error_code(std::errc::no_such_file_or_directory);
    // Without this return, a stored file renamed onto itself would be saved and then deleted by
    // the Remove below.
    if (from == to)
        return {};
    // If storing fails, the source is left as it was, so its text is not lost.
    if (!Store(to.string(), *text))
        return std::make_error_code(std::errc::no_space_on_device);
    Remove(from);
    return {};
}

std::error_code BrowserStorage::SyncFolder(const Path&) {
    return {};
}

void BrowserStorage::Remove(const Path& path) {
    // Only the unfinished text goes; a stored file of the same path is left alone.
    if (unfinished.erase(path.string()))
        return;
    if (auto slot = Get(path.string())) {
        // The pointer goes first, so the file is missing from then on. A slot left behind by an
        // interruption would not be listed, as its key holds a "#".
        StorageRemove(path.string().c_str());
        StorageRemove(Slot(path.string(), *slot).c_str());
    }
}

// No lock is recorded. The handle 0 can't be mistaken for an open file's, as those count up from
// 1.
int BrowserStorage::Lock(const Path&, std::error_code& error) {
    error.clear();
    return 0;
}

bool BrowserStorage::StillLocks(int, const Path&) {
    return true;
}

void BrowserStorage::Unlock(int) {}

}  // namespace wr
