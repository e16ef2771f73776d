// Any bytes as a preference file: the store never crashes, and what it saves reads back as what it held.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzTarget.h"
#include "storage/MemoryFileSystem.h"
#include "storage/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wr::QuietLog();
    const std::filesystem::path file = "/profile/prefs.json";
    wr::MemoryFileSystem files;
    files.MakeFolders(file.parent_path());
    files.Put(file, std::string(reinterpret_cast<const char*>(data), size));
    std::map<std::string, int> values;
    std::optional<std::string> saved;
    {
        auto store = wr::PreferenceStore::OpenFile(file, files);
        if (!store.IsFileBacked())  // too large to be a preference file: left alone
            return 0;
        store.SetInt("CurrentLevel", 3);
        values = store.Values();
        if (!store.Save())
            std::abort();
        saved = files.Get(file);
    }
    auto reopened = wr::PreferenceStore::OpenFile(file, files);
    if (reopened.Values() != values)
        std::abort();
    // Members it did not read survive a second save unchanged.
    reopened.Save();
    if (files.Get(file) != saved)
        std::abort();
    return 0;
}
