#pragma once
// The phone's vibrator as Haptics sees it: the calls of the Android vibrator service, one per form of
// vibration. Each play call answers false when the Java call threw, so Haptics can fall back.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace wr {

class IVibratorBridge {
public:
    /// What opening the vibrator gave: a bridge, or none. A reason is set when a call threw; a device
    /// that simply cannot vibrate gives neither.
    struct Opening {
        std::unique_ptr<IVibratorBridge> bridge;
        std::string error;
    };
    using Opener = std::function<Opening()>;

    /// The first Android versions with VibrationEffect and with its predefined effects.
    static constexpr int SdkVibrationEffects = 26;
    static constexpr int SdkPredefinedEffects = 29;

    virtual ~IVibratorBridge() = default;

    /// The device's android.os.Build.VERSION.SDK_INT.
    virtual int SdkLevel() const = 0;
    /// A system effect (VibrationEffect.createPredefined); SDK 29 on.
    virtual bool VibratePredefined(int effectId) = 0;
    /// VibrationEffect.createOneShot; amplitude 1 to 255, or -1 for the device's default. SDK 26 on.
    virtual bool VibrateOneShot(std::int64_t milliseconds, int amplitude) = 0;
    /// VibrationEffect.createWaveform played once: timings alternate off and on, starting with off, and
    /// pair with the amplitudes of the same index. SDK 26 on.
    virtual bool VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes) = 0;
    /// vibrate(long): a buzz at the default strength, for any SDK.
    virtual bool VibrateTimed(std::int64_t milliseconds) = 0;
    /// vibrate(long[], -1): the timings played once at the default strength, for any SDK.
    virtual bool VibratePattern(std::span<const std::int64_t> timings) = 0;
    /// The platform's plain device vibration, the last resort when a call above threw.
    virtual void VibrateDevice() = 0;
};

}  // namespace wr
