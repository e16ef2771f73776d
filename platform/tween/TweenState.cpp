#include "tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr {
namespace {
// Frame times are floats that do not add up exactly; a tween this close to its end has reached it.
constexpr float EndToleranceSeconds = 1e-5f;
}  // namespace

TweenState::TweenState(EngineObject& subject, float seconds, std::unique_ptr<ITrack> motion, Ease easing)
    : target(&subject), track(std::move(motion)), durationSeconds(Seconds(seconds)), ease(easing) {}

TweenState::~TweenState() = default;

bool TweenState::Alive() const {
    return target && (!track || track->Alive());
}

float TweenState::SpanSeconds() const {
    return loops < 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(loops) * durationSeconds;
}

void TweenState::Advance(float deltaSeconds) {
    if (deltaSeconds <= 0 && Started())
        return;  // a stopped clock leaves the values alone
    elapsedSeconds += deltaSeconds;
    float seconds = elapsedSeconds - delaySeconds;
    if (seconds < 0)
        return;
    bool finished = seconds + EndToleranceSeconds >= SpanSeconds();
    auto [index, f] = SplitTime(finished ? SpanSeconds() : seconds);
    Show(index, f, true);
    if (!finished || killed)
        return;
    bool alive = Alive();
    MarkKilled();
    if (alive && onComplete)
        onComplete();
}

void TweenState::Kill(bool complete) {
    if (killed)
        return;
    bool alive = Alive();
    MarkKilled();
    if (!complete || !alive)
        return;
    Show(loops < 0 ? std::max(loop, 0) : loops - 1, 1, false);
    if (onComplete)
        onComplete();
}

void TweenState::AddItem(float startSeconds, std::unique_ptr<TweenState> tween,
                         std::function<void()> callback) {
    startSeconds = Seconds(startSeconds);
    float endSeconds = startSeconds;
    if (tween) {
        if (tween->loops < 0)
            tween->loops = 1;  // an endless tween would keep the timeline from ending
        endSeconds += tween->SpanSeconds();
    }
    durationSeconds = std::max(durationSeconds, endSeconds);
    auto later =
        std::upper_bound(items.begin(), items.end(), startSeconds,
                         [](float start, const SequenceItem& item) { return start < item.startSeconds; });
    items.insert(later, SequenceItem{startSeconds, std::move(tween), std::move(callback), {}});
}

std::pair<int, float> TweenState::SplitTime(float seconds) const {
    if (durationSeconds <= 0)
        return {std::max(loops - 1, 0), 1};
    float cycles = seconds / durationSeconds;
    if (std::isnan(cycles))
        return {0, 0};
    if (loops >= 0 && cycles >= static_cast<float>(loops))
        return {loops - 1, 1};
    // An endless tween of a tiny loop, or a time from out of range, counts its loops up to a number an int
    // holds; float has lost the fraction long before.
    constexpr float MaxCycles = 1 << 30;
    cycles = std::clamp(cycles, -MaxCycles, MaxCycles);
    int index = static_cast<int>(cycles);
    return {index, cycles - static_cast<float>(index)};
}

float TweenState::Seconds(float seconds) {
    return seconds > 0 ? seconds : 0;
}

void TweenState::ShowAt(float localSeconds, bool events) {
    auto [index, f] = SplitTime(localSeconds);
    Show(index, f, events);
}

void TweenState::Show(int loopIndex, float f, bool events) {
    if (!Alive())
        return;
    if (!track && loopIndex != loop) {
        if (loop >= 0 && loopIndex > loop) {  // finish the pass that ended, so its last callbacks run
            ShowTimeline(IsForward(loop) ? durationSeconds : 0, events);
            if (events && killed)
                return;
        }
        if (IsForward(loopIndex)) {
            playhead = -1;
            for (auto& item : items)
                if (item.tween)
                    item.tween->loop = -1;  // nested sequences start a fresh pass too
        }
    }
    loop = loopIndex;
    float progress = ApplyEase(ease, IsForward(loopIndex) ? f : 1 - f);
    if (track)
        track->Apply(progress);
    else
        ShowTimeline(progress * durationSeconds, events);
    if (!events || killed || !onUpdate)
        return;
    auto run = onUpdate;  // it may replace itself through its handle while it runs
    run();
}

void TweenState::ShowTimeline(float position, bool events) {
    // Tweens not reached yet go back to their start, latest first, so that on a shared property the
    // earliest one's start wins. That only sets values: their callbacks wait until they are reached.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!item->tween || item->startSeconds <= position || !item->shownAt || *item->shownAt == 0)
            continue;
        item->tween->ShowAt(0, false);
        item->tween->loop = -1;
        item->shownAt = 0;
    }
    // Then the reached items in timeline order, so the latest tween on a property wins and a callback
    // that kills the sequence stops what comes after it.
    bool forward = events && position > playhead;
    auto passes = [&](float at) { return forward && playhead < at && at <= position; };
    for (auto& item : items) {
        if (item.startSeconds > position)
            break;
        if (!item.tween) {
            if (item.callback && passes(item.startSeconds))
                item.callback();
        } else {
            float local = std::min(position - item.startSeconds, item.tween->SpanSeconds());
            if (item.shownAt != local || !item.tween->Started()) {
                item.tween->ShowAt(local, events);
                item.shownAt = local;
            }
            const auto& onEnd = item.tween->onComplete;
            if (onEnd && passes(item.startSeconds + item.tween->SpanSeconds()) && item.tween->Alive())
                onEnd();
        }
        if (events && killed)
            return;
    }
    playhead = position;
}

void TweenState::MarkKilled() {
    killed = true;
    for (auto& item : items)
        if (item.tween)
            item.tween->MarkKilled();
}

}  // namespace wr
