#pragma once
// AppSignals: what the device tells the game besides the pointer: the keys it answers (Escape on a
// desktop, Back on Android), the mouse wheel and the app's trips to the background and back. Backends and
// scripted input raise them; the game subscribes. One set per engine, which also remembers whether the app is
// away and whether the game has asked to quit (the runners end their loop then).
#include <optional>
#include <string_view>

#include "core/Engine.h"
#include "core/Event.h"

namespace wr {

enum class AppKey { Escape, Back };

class AppSignals : public IService {
public:
    Event<AppKey> KeyPressed;
    /// The mouse wheel turned by that many notches, positive towards the player (what lies further down).
    Event<float> WheelTurned;
    Event<> WentToBackground;
    Event<> CameToForeground;

    static AppSignals& Current() { return Engine::Current().Service<AppSignals>(); }

    /// Whether the app is in the background: nobody sees it, or it has not the player's attention.
    bool InBackground() const { return inBackground; }
    /// Raises WentToBackground or CameToForeground when that changes whether the app is in the background.
    void SetInBackground(bool away) {
        if (away == inBackground)
            return;
        inBackground = away;
        (away ? WentToBackground : CameToForeground).Raise();
    }

    /// Asks the runner to end the program after this frame, as closing its window does.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    /// "Escape" or "Back"; nothing for any other name.
    static std::optional<AppKey> KeyNamed(std::string_view name) {
        if (name == "Escape")
            return AppKey::Escape;
        if (name == "Back")
            return AppKey::Back;
        return std::nullopt;
    }

private:
    bool inBackground = false;
    bool quitRequested = false;
};

}  // namespace wr
