#pragma once
// Only Android builds have a vibrator service to talk to.
#ifdef __ANDROID__

#include <jni.h>

#include "android/IVibratorBridge.h"

namespace wr {

/// The vibrator service of the running activity, reached through JNI on the game thread.
class AndroidVibratorBridge : public IVibratorBridge {
public:
    /// Reads the SDK level and takes the activity's vibrator. A device without one gives no bridge and
    /// no error; a Java call that throws gives the exception's text.
    static Opening Open();
    ~AndroidVibratorBridge() override;
    AndroidVibratorBridge(const AndroidVibratorBridge&) = delete;
    AndroidVibratorBridge& operator=(const AndroidVibratorBridge&) = delete;

    int SdkLevel() const override { return sdkInt; }
    bool VibratePredefined(int effectId) override;
    bool VibrateOneShot(std::int64_t milliseconds, int amplitude) override;
    bool VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes) override;
    bool VibrateTimed(std::int64_t milliseconds) override;
    bool VibratePattern(std::span<const std::int64_t> timings) override;
    void VibrateDevice() override;

private:
    /// A Java method found on first use; one the device lacks stays null for the run.
    struct Method {
        const char* name;
        const char* signature;
        bool onEffect;  // a static method of VibrationEffect, else a method of the vibrator
        bool lookedUp = false;
        jmethodID id = nullptr;
    };

    AndroidVibratorBridge() = default;
    jmethodID Resolve(JNIEnv* env, Method& method);
    /// Hands a freshly made effect to the vibrator and releases it at once.
    bool Deliver(JNIEnv* env, jobject effect);

    int sdkInt = 0;
    jobject vibrator = nullptr;        // global reference to android.os.Vibrator
    jclass vibratorClass = nullptr;    // global reference to the vibrator's class
    jclass vibrationEffect = nullptr;  // global reference to android.os.VibrationEffect, SDK 26 on
    Method vibrateTimed{"vibrate", "(J)V", false};
    Method vibratePattern{"vibrate", "([JI)V", false};
    Method vibrateEffect{"vibrate", "(Landroid/os/VibrationEffect;)V", false};  // SDK 26 on
    Method createOneShot{"createOneShot", "(JI)Landroid/os/VibrationEffect;", true};
    Method createWaveform{"createWaveform", "([J[II)Landroid/os/VibrationEffect;", true};
    Method createPredefined{"createPredefined", "(I)Landroid/os/VibrationEffect;", true};  // SDK 29 on
};

}  // namespace wr

#endif
