#pragma once
// TweenState: the settings and playback of one tween or sequence. The tween service owns the running
// ones; a sequence owns the tweens added to it.
//
// A tween with a track animates one value; one without is a sequence (a delayed call is an empty
// sequence as long as its delay). Playback is a pure function of the time since the start, except that
// a track reads its start value when first shown and a sequence remembers what it last showed, so that
// it shows only what changed and fires each callback once per pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/WeakRef.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace wr {

/// What a tween animates: one value of one object.
class ITrack {
public:
    virtual ~ITrack() = default;
    /// False once the animated object is gone.
    virtual bool Alive() const = 0;
    /// Shows the value at eased progress t; the first call reads the start value.
    virtual void Apply(float t) = 0;
};

struct SequenceItem {
    float startSeconds = 0;
    std::unique_ptr<TweenState> tween;  // null for a callback
    std::function<void()> callback;
    std::optional<float> shownAt;  // the tween's local time when it was last shown
};

struct TweenState {
    TweenState(EngineObject& target, float durationSeconds, std::unique_ptr<ITrack> track, Ease ease);
    ~TweenState();

    /// The target and the animated object both still exist.
    bool Alive() const;
    /// The time all loops take, without the delay; infinite for endless loops.
    float SpanSeconds() const;
    bool Started() const { return loop >= 0; }

    /// Moves a running tween on by this much time; it completes (and is marked killed) at its end.
    void Advance(float deltaSeconds);
    void Kill(bool complete);
    /// Lays a tween or (without one) a callback onto this sequence's timeline.
    void AddItem(float startSeconds, std::unique_ptr<TweenState> tween, std::function<void()> callback);

    std::uint64_t id = 0;
    WeakRef<EngineObject> target;
    std::variant<std::monostate, int, std::string> tag;
    std::unique_ptr<ITrack> track;
    std::vector<SequenceItem> items;  // sorted by start
    float lastStartSeconds = 0;       // where the last item added starts (Join places there)

    float delaySeconds = 0;
    float durationSeconds = 0;  // of one loop
    int loops = 1;              // below 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease;
    bool unscaled = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    float elapsedSeconds = 0;  // since the tween was created, delay included
    int loop = -1;             // the loop last shown; -1 before the start (or a rewind)
    float playhead = -1;       // sequences: the timeline position last shown; below 0 before the start
    bool killed = false;

    /// A time setting: below zero, and not a number, count as none.
    static float Seconds(float seconds);

private:
    std::pair<int, float> SplitTime(float seconds) const;
    bool IsForward(int loopIndex) const { return loopType != LoopType::Yoyo || loopIndex % 2 == 0; }
    /// Shows the values at fraction f of loop loopIndex. With events, callbacks run; without, it only
    /// sets values (killing with completing jumps that way, so no user code runs in the middle of it).
    void Show(int loopIndex, float f, bool events);
    void ShowAt(float localSeconds, bool events);
    void ShowTimeline(float position, bool events);
    void MarkKilled();
};

}  // namespace wr
