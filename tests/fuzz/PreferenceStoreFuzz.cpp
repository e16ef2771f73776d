// Any bytes as a preference file: the store never crashes, whatever it makes of them a save then a load
// gives the same values and members, and nothing the store wrote is refused on reading.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzTarget.h"
#include "storage/MemoryFileSystem.h"
#include "storage/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wr::QuietLog();
    const std::filesystem::path file = "/profile/prefs.json";
    const std::string input(reinterpret_cast<const char*>(data), size);
    wr::MemoryFileSystem files;
    files.MakeFolders(file.parent_path());
    files.Put(file, input);
    std::map<std::string, int> values;
    std::optional<std::string> saved;
    {
        // A regular file always backs the store: one it cannot use is set aside.
        auto store = wr::PreferenceStore::OpenFile(file, files);
        store.SetInt("CurrentLevel", 3);
        values = store.Values();
        if (!store.IsFileBacked() || !store.Save())
            std::abort();
        saved = files.Get(file);
    }
    // Read back, the saved file is neither set aside nor stood in for, and holds what the store held.
    auto names = files.List(file.parent_path());
    auto reopened = wr::PreferenceStore::OpenFile(file, files);
    if (!reopened.IsFileBacked() || files.List(file.parent_path()) != names || reopened.Values() != values)
        std::abort();
    // The members it does not read come back as written: a second save writes the same bytes, and a file
    // that was used holds what it held, with the one value changed.
    if (!reopened.Save() || files.Get(file) != saved)
        std::abort();
    bool setAside =
        std::ranges::any_of(names, [](const auto& name) { return name.starts_with("prefs.json.corrupt-"); });
    if (!setAside) {
        auto original = nlohmann::json::parse(input);  // the store read it
        original["CurrentLevel"] = 3;
        if (nlohmann::json::parse(*saved) != original)
            std::abort();
    }
    return 0;
}
