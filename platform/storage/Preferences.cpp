/*
 * Passes each static call on to the one PreferenceStore held in the running engine's service.
 * Current() looks that service up on each call, so a change of engine changes the store in use.
 * UseFile and UseMemory assign into the same store object, so a reference from Current() sees the
 * new contents.
 */
#include "storage/Preferences.h"

#include <cstdlib>

#include "core/Engine.h"

namespace wr {
namespace {

struct PreferencesService : IService {
    PreferenceStore store;
};

}  // namespace

PreferenceStore& Preferences::Current() {
    return Engine::Current().Service<PreferencesService>().store;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}
void Preferences::SetInt(const std::string& key, int value) {
    Current().SetInt(key, value);
}
bool Preferences::HasKey(const std::string& key) {
    return Current().HasKey(key);
}
void Preferences::DeleteKey(const std::string& key) {
    Current().DeleteKey(key);
}
bool Preferences::Save() {
    return Current().Save();
}

void Preferences::UseFile(const std::filesystem::path& path, IFileSystem& files) {
    Current() = PreferenceStore();  // lets go of the file first: it may be the same one, still locked
    Current() = PreferenceStore::OpenFile(path, files);
}
void Preferences::UseMemory() {
    Current() = PreferenceStore();
}

std::filesystem::path Preferences::DefaultFilePath() {
    std::filesystem::path dataFolder;
    // A variable set to nothing counts as unset: with XDG_DATA_HOME empty and HOME at /home/a, the
    // folder is /home/a/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        dataFolder = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        dataFolder = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return dataFolder / "WriggleRoom" / "prefs.json";
}

}  // namespace wr
