#pragma once
// Tween: a small value handle to a running tween or sequence, with the settings every tween shares.
//
// Handles never dangle: they hold an id into the tween service, not a pointer. Once the tween has
// completed, been killed or been added to a sequence, its handle goes quiet: the setters do nothing and
// IsActive is false. Settings take effect on the next step, so set them right after creating the tween.
#include <cstdint>
#include <functional>
#include <string>

#include "tween/Ease.h"

namespace wr {

class EngineObject;
struct TweenState;

/// Restart jumps back to the start at every loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

class Tween {
public:
    /// An empty handle: inactive, and every call on it does nothing.
    Tween() = default;

    /// True while the tween waits for its delay or plays.
    bool IsActive() const;

    Tween& SetEase(Ease ease);
    /// Time before the tween starts; its start values are read when the delay is over.
    Tween& SetDelay(float seconds);
    /// Plays count times (a count below 0 loops forever).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Real time that ignores the time scale, so the tween also plays while the game is paused.
    Tween& SetUnscaled(bool unscaled = true);
    /// Ties the tween to another object: it dies with that one too, and killing that object's tweens
    /// finds it. The animated object still ends the tween quietly when it goes.
    Tween& SetTarget(EngineObject& target);
    /// An identifier to kill the tween by (Tweens::KillId); a new one replaces the old.
    Tween& SetId(int id);
    Tween& SetId(std::string id);
    /// Runs once when the tween ends by itself or is killed with completing, never when its target is gone.
    Tween& OnComplete(std::function<void()> callback);
    /// Runs after every step that showed new values.
    Tween& OnUpdate(std::function<void()> callback);

    /// Stops the tween. Completing jumps to the end values (for loops, the end of the final loop; for an
    /// endless one, the end of the current loop) and runs OnComplete; otherwise values stay where they are.
    void Kill(bool complete = false);

protected:
    explicit Tween(std::uint64_t tweenId) : id(tweenId) {}
    TweenState* State() const;

    std::uint64_t id = 0;

    friend class Tweens;
    friend class Sequence;
};

}  // namespace wr
