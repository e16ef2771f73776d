#include "storage/PreferenceStore.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/Log.h"

namespace wr {
namespace {

std::optional<int> AsInt(const nlohmann::json& value) {
    constexpr long long Lowest = std::numeric_limits<int>::min(), Highest = std::numeric_limits<int>::max();
    if (!value.is_number_integer())
        return std::nullopt;
    if (value.is_number_unsigned() && value.get<unsigned long long>() > Highest)
        return std::nullopt;
    auto number = value.get<long long>();
    return number >= Lowest && number <= Highest ? std::optional(static_cast<int>(number)) : std::nullopt;
}

}  // namespace

PreferenceStore PreferenceStore::OpenFile(std::filesystem::path path) {
    PreferenceStore store;
    store.path = std::move(path);
    store.Load();
    return store;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    values[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
}

bool PreferenceStore::Save(const BeforeReplaceHook& beforeReplace) const {
    if (!IsFileBacked())
        return true;
    return WriteFileAtomically(path, nlohmann::json(values).dump(4) + "\n", beforeReplace);
}

void PreferenceStore::Load() {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        Log::Warning("Preferences file '" + path.string() + "' could not be read; using defaults");
        return;
    }
    nlohmann::json document = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (document.is_discarded())
        return SetCorruptFileAside("it is not valid JSON");
    if (!document.is_object())
        return SetCorruptFileAside("it does not hold a JSON object");

    for (const auto& [key, value] : document.items()) {
        if (auto number = AsInt(value))
            values[key] = *number;
        else
            Log::Warning("Preferences file '" + path.string() + "': key '" + key +
                         "' is not an integer and is ignored");
    }
}

void PreferenceStore::SetCorruptFileAside(const std::string& reason) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
        Log::Warning("Preferences file '" + path.string() + "' is corrupt (" + reason +
                     ") and could not be moved aside; using defaults");
    else
        Log::Warning("Preferences file '" + path.string() + "' is corrupt (" + reason + "); moved to '" +
                     aside.string() + "', using defaults");
}

}  // namespace wr
