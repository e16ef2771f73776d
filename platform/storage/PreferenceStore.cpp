/*
 * Holds whole-number preferences in memory and, where possible, backs them with a JSON file. Load
 * settles the real path, takes a lock, reads the file and falls back on the previous copy when it
 * is corrupt; Save writes both maps back through WriteFileAtomically. When the file cannot be
 * used, or another holder has the lock, UseMemory detaches the store, and later changes last only
 * as long as the object. The destructor does not save, so changes need a call to Save.
 */
#include "storage/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "core/Log.h"
#include "storage/Files.h"

namespace wr {
namespace {

// Whole numbers in int's range; a hand-written 7.0 is a whole number too.
std::optional<int> AsInt(const nlohmann::json& value) {
    constexpr double Lowest = std::numeric_limits<int>::min(), Highest = std::numeric_limits<int>::max();
    // Tested first because is_number_integer is true for unsigned numbers too, and one beyond long
    // long's range would change its value in the branch below.
    if (value.is_number_unsigned()) {
        auto number = value.get<unsigned long long>();
        return std::in_range<int>(number) ? std::optional(static_cast<int>(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        auto number = value.get<long long>();
        return std::in_range<int>(number) ? std::optional(static_cast<int>(number)) : std::nullopt;
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // 7.0 gives 7, 7.5 fails the floor test and 3e9 fails the range test. The range is checked
        // before the cast, which is undefined for a value int cannot hold.
        return number == std::floor(number) && number >= Lowest && number <= Highest
                   ? std::optional(static_cast<int>(number))
                   : std::nullopt;
    }
    return std::nullopt;
}

// To the microsecond, so that copies set aside one after another sort in the order they were made.
std::string UtcStamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps only the part within the second: 5042000 microseconds leave 42000, printed as
    // .042000Z. The zero padding is what makes text order follow time order.
    auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32], fraction[16];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    std::snprintf(fraction, sizeof fraction, ".%06dZ", static_cast<int>(micros));
    return std::string(text) + fraction;
}

// Appends to the whole name, extension included: saves/a.json with .lock gives saves/a.json.lock.
std::filesystem::path Beside(const std::filesystem::path& file, const std::string& suffix) {
    return file.parent_path() / (file.filename().string() + suffix);
}

}  // namespace

// Only the address of files is kept, so it must outlive the store. Both path and files have to be
// set before Load uses them.
PreferenceStore PreferenceStore::OpenFile(std::filesystem::path path, IFileSystem& files) {
    PreferenceStore store;
    store.path = std::move(path);
    store.files = &files;
    store.Load();
    return store;
}

// Ownership of the lock moves too: other is left with -1 and no files, so its destructor cannot
// release the handle now held here.
PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept
    : path(std::move(other.path)),
      target(std::move(other.target)),
      files(std::exchange(other.files, nullptr)),
      lock(std::exchange(other.lock, -1)),
      values(std::move(other.values)),
      keptMembers(std::move(other.keptMembers)) {}

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released first, while files still points to the system that
        // issued it. Without the self-check above, a self-move would drop the store's own lock.
        UseMemory();
        path = std::move(other.path);
        target = std::move(other.target);
        files = std::exchange(other.files, nullptr);
        lock = std::exchange(other.lock, -1);
        values = std::move(other.values);
        keptMembers = std::move(other.keptMembers);
    }
    return *this;
}

PreferenceStore::~PreferenceStore() {
    UseMemory();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

// A key lives in at most one of the two maps. Setting a number therefore discards a kept member of
// that name, such as a text value found in the file.
void PreferenceStore::SetInt(const std::string& key, int value) {
    values[key] = value;
    keptMembers.erase(key);
}

// A member kept only because it is not an int counts as absent, and GetInt likewise returns the
// default for it.
bool PreferenceStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
    keptMembers.erase(key);
}

bool PreferenceStore::Save() const {
    // With no file behind the store there is nothing to write, and that counts as success.
    if (!IsFileBacked())
        return true;
    nlohmann::json document = nlohmann::json::object();
    // Members that could not be read as numbers go back into the document, so a save does not lose
    // them.
    for (const auto& [key, text] : keptMembers)
        document[key] = nlohmann::json::parse(text);  // written by dump(), so it parses
    for (const auto& [key, value] : values)
        document[key] = value;
    // Bytes in a key that are not valid UTF-8 are replaced; by default dump would throw on them.
    std::string text = document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return WriteFileAtomically(target, text, *files,
                               {.keepPreviousAs = Beside(target, ".previous").filename()});
}

void PreferenceStore::Load() {
    // Values already loaded stay usable after this; only the link to the file is given up.
    auto inMemory = [&](const std::string& why) {
        Log::Warning("Preferences file '" + path.string() + "' " + why + "; preferences are kept in memory");
        UseMemory();
    };
    std::error_code error;
    // Resolved once, so the lock, temporaries and backups sit beside the real file, and two links
    // to one file compete for the same lock.
    target = files->Resolve(path, error);
    if (error)
        return inMemory("cannot be followed (" + error.message() + ")");
    if (target.parent_path().empty())
        target = "." / target;
    FileKind kind = files->KindOf(target, error);
    if (error)
        return inMemory("cannot be examined (" + error.message() + ")");
    if (kind != FileKind::Missing && kind != FileKind::Regular)
        return inMemory("is not a regular file; it is left as it is");
    // Must come before the lock, whose file lives in this folder.
    if ((error = files->MakeFolders(target.parent_path())))
        return inMemory("cannot be saved: its folder cannot be made (" + error.message() + ")");

    // The lock is on a file of its own because each save renames a new file over target, and a
    // lock on target would stay with the replaced one.
    lock = files->Lock(Beside(target, ".lock"), error);
    bool shared = lock < 0;
    if (shared)
        Log::Warning("Preferences file '" + path.string() + "' " +
                     (error == std::errc::resource_unavailable_try_again
                          ? "is in use by another copy of the game"
                          : "cannot be locked (" + error.message() + ")") +
                     "; this copy reads it but keeps its changes in memory");
    else
        RemoveStaleTemporaries();

    // A missing file is no error: the store starts empty and the first Save creates it.
    if (kind == FileKind::Regular) {
        auto text = files->Read(target, MaxFileBytes, error);
        if (!text)
            return inMemory("could not be read (" + error.message() +
                            "); it is not written over in this run");
        std::string problem = LoadText(*text, path);
        if (!problem.empty()) {
            if (shared)
                Log::Warning("Preferences file '" + path.string() + "' is corrupt (" + problem + ")");
            else
                SetCorruptFileAside(problem);
            std::filesystem::path previous = Beside(target, ".previous");
            // A missing or unusable previous copy is passed over, leaving the defaults. Once the
            // corrupt file is moved away, the next save finds no target to keep and so does not
            // replace this copy.
            auto earlier = files->Read(previous, MaxFileBytes, error);
            if (earlier && LoadText(*earlier, previous).empty())
                Log::Warning("Preferences restored from '" + previous.string() + "'");
        }
    }
    // Left until the end because the reads above still need files.
    if (shared)
        UseMemory();
}

// Returns an empty string on success, otherwise a phrase for the caller's warning. All checks come
// before the maps are cleared, so a refused text leaves them unchanged.
std::string PreferenceStore::LoadText(const std::string& text, const std::filesystem::path& from) {
    // The false turns exceptions off: bad input gives a discarded value instead.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        return "it is not valid JSON";
    if (!document.is_object())
        return "it does not hold a JSON object";
    if (document.size() > MaxMembers)
        return "it holds more than " + std::to_string(MaxMembers) + " members";
    values.clear();
    keptMembers.clear();
    std::string unread;
    std::size_t unreadCount = 0;
    for (const auto& [key, value] : document.items()) {
        if (auto number = AsInt(value)) {
            values[key] = *number;
        } else {
            // Stored as JSON text, so 7.5 stays 7.5 and a string keeps its quotes, ready for Save
            // to parse again.
            keptMembers[key] = value.dump();
            unread += (unread.empty() ? "'" : ", '") + key + "'";
            ++unreadCount;
        }
    }
    if (!unread.empty())
        Log::Warning("Preferences file '" + from.string() +
                     "': " + (unreadCount == 1 ? "member " : "members ") + unread +
                     (unreadCount == 1 ? " is" : " are") +
                     " not a whole number the game reads; kept as written");
    return "";
}

void PreferenceStore::SetCorruptFileAside(const std::string& reason) {
    std::string prefix = target.filename().string() + ".corrupt-";
    std::filesystem::path aside = target.parent_path() / (prefix + UtcStamp());
    std::error_code error;
    // Renaming would replace a file already there, so a taken name is followed by ones ending in
    // -2, -3 and so on up to -99, each with a fresh stamp.
    for (int copy = 2; files->KindOf(aside, error) != FileKind::Missing && copy < 100; ++copy)
        aside = target.parent_path() / (prefix + UtcStamp() + "-" + std::to_string(copy));
    if ((error = files->Rename(target, aside))) {
        Log::Warning("Preferences file '" + path.string() + "' is corrupt (" + reason +
                     ") and could not be moved aside (" + error.message() + "); using defaults");
        return;
    }
    Log::Warning("Preferences file '" + path.string() + "' is corrupt (" + reason + "); moved to '" +
                 aside.string() + "'");

    std::vector<std::string> copies = files->List(target.parent_path());
    std::erase_if(copies, [&](const std::string& name) { return !name.starts_with(prefix); });
    std::ranges::sort(copies);  // oldest first: the stamps sort as text
    // Removes all but the newest KeptCorruptCopies: with 5 copies and a limit of 3, indexes 0 and
    // 1 go. Written as a sum because size() minus the limit would wrap around when there are fewer
    // copies.
    for (std::size_t i = 0; i + KeptCorruptCopies < copies.size(); ++i)
        files->Remove(target.parent_path() / copies[i]);
}

// Left by saves cut short; only a copy that holds the lock saves, so none is in use.
void PreferenceStore::RemoveStaleTemporaries() {
    // Must match the names CreateTemporary builds in Files.cpp; the prefix also covers the
    // .previous links made from them.
    std::string prefix = target.filename().string() + ".tmp-";
    for (const std::string& name : files->List(target.parent_path()))
        if (name.starts_with(prefix))
            files->Remove(target.parent_path() / name);
}

// Can be called repeatedly, since a lock of -1 skips Unlock. The unlock has to come before files
// is cleared, and the values are left alone.
void PreferenceStore::UseMemory() {
    if (lock >= 0)
        files->Unlock(lock);
    lock = -1;
    files = nullptr;
}

}  // namespace wr
