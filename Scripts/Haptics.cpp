/*
 * Requests for touch feedback pass the player's switch first and then go down a ladder of
 * vibration calls until one is accepted. Play raises its event and picks a pattern by kind, while
 * Vibrate goes straight to a one-shot. The helpers below them fetch the vibrator through
 * InitAndroid, which opens it on first use and remembers a failure. That state lives in one engine
 * service, so a new engine run starts with an unopened vibrator.
 */
#include "Haptics.h"

#include <utility>

#include "PreferenceSwitch.h"
#include "core/Engine.h"
#include "core/Log.h"

#ifdef __ANDROID__
#include "android/AndroidVibratorBridge.h"
#endif

namespace wr {
namespace {

// Handed on by Vibrate in place of a strength; below SdkVibrationEffects it is dropped, since
// VibrateTimed takes no amplitude.
constexpr int DefaultAmplitude = -1;

IVibratorBridge::Opening OpenPlatformVibrator() {
#ifdef __ANDROID__
    return AndroidVibratorBridge::Open();
#else
    return {};  // no vibrator to miss: nothing to say
#endif
}

}  // namespace

// Kept in a service of the running engine, so the switch cache, the vibrator and the listeners last
// exactly one run.
struct Haptics::Shared : IService {
    PreferenceSwitch enabled{EnabledPrefKey};
    IVibratorBridge::Opener openVibrator = OpenPlatformVibrator;
    std::unique_ptr<IVibratorBridge> vibrator;
    // Tells "tried and failed" from "not tried yet", as vibrator is null in both cases.
    bool androidInitFailed = false;
    Event<HapticType> played;
};

Haptics::Shared& Haptics::State() {
    return Engine::Current().Service<Shared>();
}

Event<HapticType>& Haptics::Played() {
    return State().played;
}

bool Haptics::Enabled() {
    return State().enabled.IsOn();
}

void Haptics::SetEnabled(bool value) {
    State().enabled.Set(value);
}

void Haptics::Play(HapticType type) {
    if (!Enabled())
        return;
    // Listeners run before the device is asked, so they hear of the haptic even where no vibrator
    // can be opened.
    Played().Raise(type);
    PlayAndroid(type);
}

void Haptics::Vibrate(int milliseconds) {
    if (Enabled())
        VibrateAndroid(milliseconds, DefaultAmplitude);
}

void Haptics::UseVibrator(IVibratorBridge::Opener opener) {
    Shared& shared = State();
    shared.openVibrator = std::move(opener);
    shared.vibrator = nullptr;
    // Without this reset, InitAndroid would go on returning null after an earlier failure and
    // never call the new opener.
    shared.androidInitFailed = false;
}

IVibratorBridge* Haptics::InitAndroid() {
    Shared& shared = State();
    if (shared.vibrator || shared.androidInitFailed)
        return shared.vibrator.get();
    IVibratorBridge::Opening opening = shared.openVibrator();
    if (!opening.error.empty()) {
        Log::Warning("Haptics: Android vibrator unavailable - " + opening.error);
        opening.bridge = nullptr;  // a half-opened vibrator is no vibrator
    }
    shared.vibrator = std::move(opening.bridge);
    // An opening with neither a bridge nor an error also counts as failed, but without a warning.
    shared.androidInitFailed = !shared.vibrator;
    return shared.vibrator.get();
}

void Haptics::PlayAndroid(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            PredefinedOrOneShot(EffectTick, 10, 60);
            break;
        case HapticType::Light:
            PredefinedOrOneShot(EffectClick, 20, 100);
            break;
        case HapticType::Medium:
            PredefinedOrOneShot(EffectHeavyClick, 35, 180);
            break;
        case HapticType::Heavy:
            VibrateAndroid(55, 255);
            break;
        case HapticType::Success:
            // Timings alternate between pause and pulse, each with the amplitude below it: no
            // wait, 30 ms at 120, 70 ms still, 45 ms at 255, so 145 ms in all.
            Waveform({0, 30, 70, 45}, {0, 120, 0, 255});
            break;
        case HapticType::Warning:
            Waveform({0, 45, 90, 30}, {0, 220, 0, 120});
            break;
        case HapticType::Failure:
            Waveform({0, 40, 50, 40, 50, 60}, {0, 200, 0, 200, 0, 255});
            break;
    }
}

void Haptics::PredefinedOrOneShot(int effectId, std::int64_t fallbackMs, int fallbackAmplitude) {
    IVibratorBridge* vibrator = InitAndroid();
    if (!vibrator)
        return;
    // The system effect is tried only from its SDK level on; a refusal there leads to the same
    // fallback as an older version.
    if (vibrator->SdkLevel() < IVibratorBridge::SdkPredefinedEffects ||
        !vibrator->VibratePredefined(effectId))
        VibrateAndroid(fallbackMs, fallbackAmplitude);
}

void Haptics::VibrateAndroid(std::int64_t milliseconds, int amplitude) {
    IVibratorBridge* vibrator = InitAndroid();
    if (!vibrator)
        return;
    bool played = vibrator->SdkLevel() < IVibratorBridge::SdkVibrationEffects
                      ? vibrator->VibrateTimed(milliseconds)
                      : vibrator->VibrateOneShot(milliseconds, amplitude);
    if (!played)
        vibrator->VibrateDevice();
}

void Haptics::Waveform(std::initializer_list<std::int64_t> timings, std::initializer_list<int> amplitudes) {
    IVibratorBridge* vibrator = InitAndroid();
    if (!vibrator)
        return;
    // Older versions get the same timings without the amplitudes, so the rhythm stays and the
    // strengths are lost.
    bool played = vibrator->SdkLevel() < IVibratorBridge::SdkVibrationEffects
                      ? vibrator->VibratePattern(timings)
                      : vibrator->VibrateWaveform(timings, amplitudes);
    if (!played)
        vibrator->VibrateDevice();
}

}  // namespace wr
