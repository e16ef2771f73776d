/*
 * Keeps named whole numbers in memory, loading them from a JSON file and writing them back on
 * Save. Load follows links to the target, takes a lock file beside it, reads, and turns to the
 * .previous copy when the target is missing or damaged. A key is either in values or, when its
 * member is not a number AsInt accepts, in keptMembers as raw text that Save writes back. When the
 * file cannot be used or locked, UseMemory drops files and lock, and the values go on in memory
 * alone.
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
#include "storage/JsonText.h"

namespace wr {
namespace {

// Whole numbers in int's range; a hand-written 7.0 is a whole number too.
std::optional<int> AsInt(const nlohmann::json& value) {
    constexpr double Lowest = std::numeric_limits<int>::min(), Highest = std::numeric_limits<int>::max();
    // Tested first because is_number_integer is true for unsigned numbers too, and one above long
    // long's range would come out wrong there.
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
        // 7.5 and NaN fail the first test. The range is checked before the cast, since converting
        // a double outside int's range is undefined.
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
    auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32], fraction[16];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    // Six digits with leading zeros keep text order the same as time order: 42 microseconds become
    // .000042Z.
    std::snprintf(fraction, sizeof fraction, ".%06dZ", static_cast<int>(micros));
    return std::string(text) + fraction;
}

// What UtcStamp makes, with the "-N" that tells copies of one moment apart: no other file of the folder
// is taken for a corrupt copy (and removed as one of too many).
bool IsStamp(std::string_view text) {
    // A # stands for a digit. After this shape, nothing or -2 passes, while a lone - or -2a does
    // not.
    constexpr std::string_view Shape = "########T######.######Z";
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() < Shape.size())
        return false;
    for (std::size_t i = 0; i < Shape.size(); ++i)
        if (Shape[i] == '#' ? !digit(text[i]) : text[i] != Shape[i])
            return false;
    std::string_view copy = text.substr(Shape.size());
    return copy.empty() ||
           (copy.size() > 1 && copy[0] == '-' && std::all_of(copy.begin() + 1, copy.end(), digit));
}

std::filesystem::path Beside(const std::filesystem::path& file, const std::string& suffix) {
    // Appended to the whole name, not put in place of the extension: prefs.json gives
    // prefs.json.lock.
    return file.parent_path() / (file.filename().string() + suffix);
}

std::string Quoted(const std::string& key) {
    // The replace handler swaps bytes that are not valid UTF-8 for a replacement character, where
    // dump would otherwise throw.
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

PreferenceStore PreferenceStore::OpenFile(std::filesystem::path path, IFileSystem& files) {
    PreferenceStore store;
    store.path = std::move(path);
    // Load needs path and files in place first. Only the address of files is kept, so it has to
    // outlive the store's use of it.
    store.files = &files;
    store.Load();
    return store;
}

// The source is left with no files and a lock of -1, so its destructor does not release the lock
// that moved here.
PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept
    : path(std::move(other.path)),
      target(std::move(other.target)),
      files(std::exchange(other.files, nullptr)),
      lock(std::exchange(other.lock, -1)),
      values(std::move(other.values)),
      keptMembers(std::move(other.keptMembers)) {}

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
    if (this != &other) {
        // Our own lock is released through our own files, so this comes before either is
        // overwritten.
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
    // Releases the lock without saving, so changes made since the last Save are lost.
    UseMemory();
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    // A name found only in keptMembers counts as absent here and in HasKey, so the default is
    // returned.
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    values[key] = value;
    // Otherwise Save would write the name twice, once with the number and once with its old text.
    keptMembers.erase(key);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
    keptMembers.erase(key);
}

bool PreferenceStore::Save() {
    if (!IsFileBacked())
        return true;
    if (!HoldsLock())
        return false;
    // All on one line is never longer than the file that was read, but for the game's own values.
    std::string text = Text(false);
    if (text.size() > MaxFileBytes)
        text = Text(true);
    if (text.size() > MaxFileBytes || values.size() + keptMembers.size() > MaxMembers) {
        Log::Warning("Could not save '" + path.string() + "': it would be longer than " +
                     std::to_string(MaxFileBytes) + " bytes or hold more than " + std::to_string(MaxMembers) +
                     " members, and would not be read again; the file is left as it was");
        return false;
    }
    // Writing to target rather than path keeps a symbolic link in place. LoadPrevious looks for
    // the same .previous name.
    return WriteFileAtomically(target, text, *files,
                               {.keepPreviousAs = Beside(target, ".previous").filename()});
}

std::string PreferenceStore::Text(bool oneLine) const {
    const std::string before = oneLine ? "" : "\n    ", colon = oneLine ? ":" : ": ";
    std::string text = "{";
    auto add = [&](const std::string& key, std::string_view value) {
        text += (text.size() > 1 ? "," : "") + before + Quoted(key) + colon;
        text += value;
    };
    for (const auto& [key, value] : values)
        add(key, std::to_string(value));
    // Raw text goes out unchanged: 2.50 stays 2.50.
    for (const auto& [key, value] : keptMembers)
        add(key, value);
    return text + (oneLine ? "}\n" : "\n}\n");
}

// The order matters: the lock's name comes from the resolved target, the lock is taken before the
// file is read or stale temporaries are removed, and UseMemory comes last because it clears the
// files that reading needs.
void PreferenceStore::Load() {
    auto inMemory = [&](const std::string& why) {
        Log::Warning("Preferences file '" + path.string() + "' " + why + "; preferences are kept in memory");
        UseMemory();
    };
    std::error_code error;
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
    if ((error = files->MakeFolders(target.parent_path())))
        return inMemory("cannot be saved: its folder cannot be made (" + error.message() + ")");

    std::filesystem::path lockPath = Beside(target, ".lock");
    lock = files->Lock(lockPath, error);
    bool shared = lock < 0;
    if (shared)
        Log::Warning("Preferences file '" + path.string() + "' " +
                     (error == std::errc::resource_unavailable_try_again
                          ? "is in use by another copy of the game"
                      : error == std::errc::invalid_argument
                          ? "cannot be locked: its lock file '" + lockPath.string() +
                                "' is not a regular file; remove it to save again"
                          : "cannot be locked: its lock file '" + lockPath.string() + "' cannot be opened (" +
                                error.message() + ")") +
                     "; this copy reads it but keeps its changes in memory");
    else
        RemoveStaleTemporaries();

    std::string problem;
    if (kind == FileKind::Regular) {
        auto text = files->Read(target, MaxFileBytes, error);
        if (text)
            problem = LoadText(*text, path);
        else if (error == std::errc::file_too_large)
            problem = "it is larger than " + std::to_string(MaxFileBytes) + " bytes";
        else
            return inMemory("could not be read (" + error.message() +
                            "); it is not written over in this run");
        // Without the lock the damaged file is only reported; moving it is left to the copy that
        // holds the lock.
        if (!problem.empty() && shared)
            Log::Warning("Preferences file '" + path.string() + "' is corrupt (" + problem + ")");
        else if (!problem.empty())
            SetCorruptFileAside(problem);
    }
    // A run that set a damaged file aside may have ended before its first save.
    if (kind == FileKind::Missing || !problem.empty())
        LoadPrevious();
    if (shared)
        UseMemory();
}

void PreferenceStore::LoadPrevious() {
    std::filesystem::path previous = Beside(target, ".previous");
    std::error_code error;
    auto earlier = files->Read(previous, MaxFileBytes, error);
    if (earlier && LoadText(*earlier, previous).empty())
        Log::Warning("Preferences restored from '" + previous.string() + "'");
}

// Returns an empty string on success, or what is wrong with the text. The maps are cleared only
// after every check has passed, so a refused text leaves them as they were.
std::string PreferenceStore::LoadText(const std::string& text, const std::filesystem::path& from) {
    if (JsonText::TooDeepAt(text))
        return "it is " + JsonText::DepthProblem();
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        return "it is not valid JSON";
    if (!document.is_object())
        return "it does not hold a JSON object";
    if (document.size() > MaxMembers)
        return "it holds more than " + std::to_string(MaxMembers) + " members";
    values.clear();
    keptMembers.clear();
    // A name given twice keeps its last value, as in the parsed document.
    for (const auto& [name, written] : JsonText::Members(text)) {
        // Parsing the quoted name undoes its escapes, so that it matches the document's key: a\/b
        // in the text is the key a/b.
        auto key = nlohmann::json::parse(name).get<std::string>();  // a name of the document: a text
        // at gives the last value for a repeated name: with a given as 1 and then 2, both turns
        // store 2.
        if (auto number = AsInt(document.at(key)))
            values[key] = *number;
        else
            keptMembers[key] = written;
    }
    std::string unread;
    for (const auto& [key, written] : keptMembers)
        unread += (unread.empty() ? "'" : ", '") + key + "'";
    if (!unread.empty())
        Log::Warning("Preferences file '" + from.string() +
                     "': " + (keptMembers.size() == 1 ? "member " : "members ") + unread +
                     (keptMembers.size() == 1 ? " is" : " are") +
                     " not a whole number the game reads; kept as written");
    return "";
}

void PreferenceStore::SetCorruptFileAside(const std::string& reason) {
    std::string prefix = target.filename().string() + ".corrupt-";
    std::filesystem::path aside = target.parent_path() / (prefix + UtcStamp());
    std::error_code error;
    // Rename would replace a copy already under this name, so a taken name gets a fresh stamp and
    // a number from -2 up to -99.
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
    // Other files that merely begin like a corrupt copy are dropped from the list, so the loop
    // below does not delete them.
    std::erase_if(copies, [&](const std::string& name) {
        return !name.starts_with(prefix) || !IsStamp(std::string_view(name).substr(prefix.size()));
    });
    std::sort(copies.begin(), copies.end());  // oldest first: the stamps sort as text
    // Adding to i avoids an unsigned subtraction that would wrap when there are few copies. If the
    // limit were 3, five copies would lose the two oldest.
    for (std::size_t i = 0; i + KeptCorruptCopies < copies.size(); ++i)
        files->Remove(target.parent_path() / copies[i]);
}

// Left by saves cut short; only a copy that holds the lock saves, so none is in use.
void PreferenceStore::RemoveStaleTemporaries() {
    // Must match the names CreateTemporary makes. The .previous links that a save makes from them
    // start the same way and go too.
    std::string prefix = target.filename().string() + ".tmp-";
    for (const std::string& name : files->List(target.parent_path()))
        if (name.starts_with(prefix))
            files->Remove(target.parent_path() / name);
}

// A lock file removed while the game runs is taken again, unless another copy has made one of its own
// since: that copy read the file after this one and may have saved over it already.
bool PreferenceStore::HoldsLock() {
    std::filesystem::path lockPath = Beside(target, ".lock");
    if (files->StillLocks(lock, lockPath))
        return true;
    std::error_code error;
    int again = files->KindOf(lockPath, error) == FileKind::Missing ? files->Lock(lockPath, error) : -1;
    if (again >= 0) {
        files->Unlock(lock);
        lock = again;
        return true;
    }
    Log::Warning("Could not save '" + path.string() + "': its lock file '" + lockPath.string() +
                 "' was replaced while the game ran, so another copy may be using the file; this copy keeps "
                 "its changes in memory");
    UseMemory();
    return false;
}

// Leaves the values alone and may be called again: the second call finds lock at -1 and releases
// nothing. Unlock has to run before files is cleared.
void PreferenceStore::UseMemory() {
    if (lock >= 0)
        files->Unlock(lock);
    lock = -1;
    files = nullptr;
}

}  // namespace wr
