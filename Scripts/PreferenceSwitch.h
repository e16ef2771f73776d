#pragma once
// An on/off setting kept in the preferences: on unless its key holds something other than 1. It is read
// once per run and every change is written through and saved at once.
#include <optional>
#include <string>

#include "storage/Preferences.h"

namespace wr {

class PreferenceSwitch {
public:
    explicit PreferenceSwitch(std::string preferenceKey) : key(std::move(preferenceKey)) {}

    bool IsOn() {
        if (!cached)
            cached = Preferences::GetInt(key, 1) == 1;
        return *cached;
    }
    void Set(bool on) {
        cached = on;
        Preferences::SetInt(key, on ? 1 : 0);
        Preferences::Save();
    }

private:
    std::string key;
    std::optional<bool> cached;
};

}  // namespace wr
