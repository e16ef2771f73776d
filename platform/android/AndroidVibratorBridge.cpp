// Only Android builds have a vibrator service to talk to.
#ifdef __ANDROID__

#include "android/AndroidVibratorBridge.h"

#include <SDL_system.h>

#include <memory>
#include <string>

namespace wr {
namespace {

// Vibration requests reach Android's vibrator service through JNI. Open walks from the activity to
// the service, checks that the hardware can vibrate, and hands over a bridge holding global
// references, which the destructor releases. Each request then looks up its Java method on first
// use and returns false when the method is missing or the call throws, so a caller can try another
// kind of request. Requests that build an effect object first pass it on through Deliver.
constexpr jint PlayOnce = -1;
constexpr jlong DeviceBuzzMilliseconds = 400;  // the length of the platform's plain buzz

// A JNI environment belongs to one thread, so it is fetched for each request and not stored in the
// bridge.
JNIEnv* Env() {
    return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

/// A local reference released when it goes out of scope, so early returns leak nothing.
template <class T>
class LocalRef {
public:
    LocalRef(JNIEnv* jni, T local) : env(jni), ref(local) {}
    ~LocalRef() {
        if (ref)
            env->DeleteLocalRef(ref);
    }
    // A copy would release the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T Get() const { return ref; }
    explicit operator bool() const { return ref != nullptr; }

private:
    JNIEnv* env;
    T ref;
};

/// Clears a pending Java exception and returns its text; empty when none was pending.
std::string TakeException(JNIEnv* env) {
    // The reference must be taken before ExceptionClear, which forgets the throwable, and the
    // clear must come before toString is looked up and called, since those calls may not run with
    // an exception pending.
    LocalRef thrown(env, env->ExceptionOccurred());
    if (!thrown)
        return {};
    env->ExceptionClear();
    std::string text = "Java exception";
    LocalRef type(env, env->GetObjectClass(thrown.Get()));
    jmethodID toString = env->GetMethodID(type.Get(), "toString", "()Ljava/lang/String;");
    LocalRef description(env, static_cast<jstring>(env->CallObjectMethod(thrown.Get(), toString)));
    // toString can itself throw. That second exception is cleared too, and the generic text is
    // returned.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (description) {
        if (const char* chars = env->GetStringUTFChars(description.Get(), nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(description.Get(), chars);
        }
    }
    return text;
}

// Tests and clears in one step, so asking twice about the same exception gives true, then false.
// The text is dropped; TakeException is the variant that keeps it.
bool Threw(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// Returns null with a Java exception pending when the allocation fails. The copy is skipped then,
// and the caller must call Threw before its next JNI call. The caller also owns the returned local
// reference.
jlongArray LongArray(JNIEnv* env, std::span<const std::int64_t> values) {
    jlongArray array = env->NewLongArray(static_cast<jsize>(values.size()));
    if (array)
        env->SetLongArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return array;
}

jintArray IntArray(JNIEnv* env, std::span<const int> values) {
    jintArray array = env->NewIntArray(static_cast<jsize>(values.size()));
    if (array)
        env->SetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    return array;
}

}  // namespace

// Has three outcomes: a bridge, no bridge with an error text, or no bridge and no text when the
// device simply has no vibrator.
IVibratorBridge::Opening AndroidVibratorBridge::Open() {
    JNIEnv* env = Env();
    if (!env)
        return {nullptr, "no Java environment on the game thread"};
    std::string error;
    // Every JNI call below is followed by this check: no JNI call may run while an exception is pending.
    auto threw = [&] {
        error = TakeException(env);
        return !error.empty();
    };
    std::unique_ptr<AndroidVibratorBridge> bridge(new AndroidVibratorBridge());

    {
        LocalRef version(env, env->FindClass("android/os/Build$VERSION"));
        if (threw())
            return {nullptr, error};
        jfieldID sdkField = env->GetStaticFieldID(version.Get(), "SDK_INT", "I");
        if (threw())
            return {nullptr, error};
        bridge->sdkInt = env->GetStaticIntField(version.Get(), sdkField);
    }

    LocalRef activity(env, static_cast<jobject>(SDL_AndroidGetActivity()));
    if (threw())
        return {nullptr, error};
    if (!activity)
        return {nullptr, "no current activity"};
    LocalRef activityClass(env, env->GetObjectClass(activity.Get()));
    jmethodID getSystemService =
        env->GetMethodID(activityClass.Get(), "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    if (threw())
        return {nullptr, error};
    LocalRef serviceName(env, env->NewStringUTF("vibrator"));
    if (threw())
        return {nullptr, error};
    LocalRef vibrator(env, env->CallObjectMethod(activity.Get(), getSystemService, serviceName.Get()));
    if (threw())
        return {nullptr, error};
    if (!vibrator)
        return {};

    // The class comes from the object itself, so the method lookups run against the service's
    // actual class.
    LocalRef vibratorClass(env, env->GetObjectClass(vibrator.Get()));
    jmethodID hasVibrator = env->GetMethodID(vibratorClass.Get(), "hasVibrator", "()Z");
    if (threw())
        return {nullptr, error};
    jboolean canVibrate = env->CallBooleanMethod(vibrator.Get(), hasVibrator);
    if (threw())
        return {nullptr, error};
    if (!canVibrate)
        return {};

    // The vibration calls are looked up where they are used: one that a device lacks only sends that
    // request to its fallback.
    if (bridge->sdkInt >= SdkVibrationEffects) {
        // Failing to find this class does not fail Open. The exception is cleared, the global
        // reference is not made, and Resolve then skips lookups on the effect class.
        LocalRef effectClass(env, env->FindClass("android/os/VibrationEffect"));
        if (!Threw(env))
            bridge->vibrationEffect = static_cast<jclass>(env->NewGlobalRef(effectClass.Get()));
    }
    // Local references end with this function's scope, while the bridge outlives it. Holding the
    // class globally also keeps the method ids looked up on it valid.
    bridge->vibratorClass = static_cast<jclass>(env->NewGlobalRef(vibratorClass.Get()));
    bridge->vibrator = env->NewGlobalRef(vibrator.Get());
    return {std::move(bridge), {}};
}

AndroidVibratorBridge::~AndroidVibratorBridge() {
    JNIEnv* env = Env();
    if (!env)
        return;
    // The effect class is set only on devices that have it, and an early return from Open destroys
    // a bridge before any of the three is set, hence the test.
    for (jobject ref : {vibrator, static_cast<jobject>(vibratorClass), static_cast<jobject>(vibrationEffect)})
        if (ref)
            env->DeleteGlobalRef(ref);
}

// Looks a method up at most once and remembers a failure as a null id. Effect methods are static
// factories on the effect class, the others are instance methods of the vibrator. With no owner
// class nothing is looked up or marked.
jmethodID AndroidVibratorBridge::Resolve(JNIEnv* env, Method& method) {
    jclass owner = method.onEffect ? vibrationEffect : vibratorClass;
    if (!method.lookedUp && owner) {
        method.lookedUp = true;  // a method the device lacks stays missing for the run
        method.id = method.onEffect ? env->GetStaticMethodID(owner, method.name, method.signature)
                                    : env->GetMethodID(owner, method.name, method.signature);
        // A failed lookup leaves a NoSuchMethodError pending, which would make the caller's next
        // JNI call illegal.
        if (Threw(env))
            method.id = nullptr;
    }
    return method.id;
}

bool AndroidVibratorBridge::VibratePredefined(int effectId) {
    JNIEnv* env = Env();
    jmethodID create = Resolve(env, createPredefined);
    // The factory call runs before Deliver is entered, so an exception it throws is still pending
    // there and is handled by Deliver's first check.
    return create &&
           Deliver(env, env->CallStaticObjectMethod(vibrationEffect, create, static_cast<jint>(effectId)));
}

bool AndroidVibratorBridge::VibrateOneShot(std::int64_t milliseconds, int amplitude) {
    JNIEnv* env = Env();
    jmethodID create = Resolve(env, createOneShot);
    return create &&
           Deliver(env, env->CallStaticObjectMethod(vibrationEffect, create, static_cast<jlong>(milliseconds),
                                                    static_cast<jint>(amplitude)));
}

// Both arrays describe the same segments and must have equal length. Java rejects a mismatch with
// an exception, which comes back as false.
bool AndroidVibratorBridge::VibrateWaveform(std::span<const std::int64_t> timings,
                                            std::span<const int> amplitudes) {
    JNIEnv* env = Env();
    jmethodID create = Resolve(env, createWaveform);
    if (!create)
        return false;
    LocalRef timingArray(env, LongArray(env, timings));
    if (Threw(env))
        return false;
    LocalRef amplitudeArray(env, IntArray(env, amplitudes));
    if (Threw(env))
        return false;
    // A repeat index of -1 plays the waveform through once; an index of 0 or more would loop from
    // that entry until cancelled.
    return Deliver(env, env->CallStaticObjectMethod(vibrationEffect, create, timingArray.Get(),
                                                    amplitudeArray.Get(), PlayOnce));
}

// True means that the call raised no exception, not that the device was felt to buzz.
bool AndroidVibratorBridge::VibrateTimed(std::int64_t milliseconds) {
    JNIEnv* env = Env();
    jmethodID vibrate = Resolve(env, vibrateTimed);
    if (!vibrate)
        return false;
    env->CallVoidMethod(vibrator, vibrate, static_cast<jlong>(milliseconds));
    return !Threw(env);
}

// Timings alternate between pause and buzz, starting with a pause: {0, 30, 50, 30} buzzes at once
// for 30 ms, rests for 50 and buzzes for 30 again.
bool AndroidVibratorBridge::VibratePattern(std::span<const std::int64_t> timings) {
    JNIEnv* env = Env();
    jmethodID vibrate = Resolve(env, vibratePattern);
    if (!vibrate)
        return false;
    LocalRef timingArray(env, LongArray(env, timings));
    if (Threw(env))
        return false;
    env->CallVoidMethod(vibrator, vibrate, timingArray.Get(), PlayOnce);
    return !Threw(env);
}

void AndroidVibratorBridge::VibrateDevice() {
    VibrateTimed(DeviceBuzzMilliseconds);  // nothing is left to fall back on
}

// Takes over the local reference to the effect and releases it on every path. It must be called
// straight after the factory call, because its first check also covers that call's exception.
bool AndroidVibratorBridge::Deliver(JNIEnv* env, jobject effect) {
    LocalRef heldEffect(env, effect);
    if (Threw(env) || !heldEffect)
        return false;
    jmethodID vibrate = Resolve(env, vibrateEffect);
    if (!vibrate)
        return false;
    env->CallVoidMethod(vibrator, vibrate, heldEffect.Get());
    return !Threw(env);
}

}  // namespace wr

#endif
