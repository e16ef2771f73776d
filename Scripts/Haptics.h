#pragma once
// Touch feedback: turns a HapticType into the richest vibration the phone's Android version offers
// (a predefined system effect, a one-shot with an amplitude, or a timed waveform), degrading to simpler
// forms on older versions or when a call fails. Off the phone there is no vibrator: every request does
// nothing, and nothing is logged, as on a phone without one.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "HapticType.h"
#include "android/IVibratorBridge.h"
#include "core/Event.h"

namespace wr {

class Haptics {
public:
    static inline const std::string EnabledPrefKey = "HapticsEnabled";
    static constexpr int EffectClick = 0;
    static constexpr int EffectTick = 2;
    static constexpr int EffectHeavyClick = 5;

    /// The player's switch: on unless "HapticsEnabled" holds something other than 1.
    static bool Enabled();
    /// Stores the switch and saves the preferences at once.
    static void SetEnabled(bool value);

    /// Plays the pattern of type when haptics are on; a value outside HapticType plays nothing.
    static void Play(HapticType type);
    /// A one-shot vibration at the device's default amplitude when haptics are on.
    static void Vibrate(int milliseconds);

    /// Every Play that passed the switch, whatever the device made of it.
    static Event<HapticType>& Played();

    /// Replaces how the vibrator is opened (tests use a fake); the next request opens it afresh.
    static void UseVibrator(IVibratorBridge::Opener opener);

private:
    struct Shared;
    static Shared& State();

    /// Opens the vibrator on the first request; a failed opening is final for the run.
    static IVibratorBridge* InitAndroid();
    static void PlayAndroid(HapticType type);
    static void PredefinedOrOneShot(int effectId, std::int64_t fallbackMs, int fallbackAmplitude);
    static void VibrateAndroid(std::int64_t milliseconds, int amplitude);
    static void Waveform(std::initializer_list<std::int64_t> timings, std::initializer_list<int> amplitudes);
};

}  // namespace wr
