#pragma once
// AppSignals: what the device tells the game besides the pointer: the keys it answers (Escape on a
// desktop, Back on Android) and the app's trips to the background and back. Backends and scripted input
// raise them; the game subscribes. One set per engine.
#include <optional>
#include <string_view>

#include "core/Engine.h"
#include "core/Event.h"

namespace wr {

enum class AppKey { Escape, Back };

class AppSignals : public IService {
public:
    Event<AppKey> KeyPressed;
    Event<> WentToBackground;
    Event<> CameToForeground;

    static AppSignals& Current() { return Engine::Current().Service<AppSignals>(); }

    /// "Escape" or "Back"; nothing for any other name.
    static std::optional<AppKey> KeyNamed(std::string_view name) {
        if (name == "Escape")
            return AppKey::Escape;
        if (name == "Back")
            return AppKey::Back;
        return std::nullopt;
    }
};

}  // namespace wr
