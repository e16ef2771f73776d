/*
 * Drives Haptics against a fake vibrator that writes each call as a line of text, so a request is
 * checked as a list of strings. A test installs an opener with UseFake or UseFailingOpening, calls
 * Play or Vibrate, then compares calls, openings and the captured log. Installing an opener opens
 * nothing: openings stays 0 until a request passes the on/off switch. The parameterised suites
 * cover the form chosen for an SDK level, the fallbacks after a failed call and the stored switch.
 */
#include "Haptics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"
#include "storage/Preferences.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

// Gives the values with commas and no spaces: {0, 30, 70} becomes "0,30,70", and no values give an
// empty text. An empty text marks the first value, which is why no comma leads.
std::string Join(const auto& values) {
    std::string text;
    for (auto value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

/// Records every call as text; the calls named in throwing fail as a throwing Java call would.
class FakeVibrator : public IVibratorBridge {
public:
    // Keeps a reference to callLog, which must outlive the fake. The records therefore stay
    // readable in the fixture, and a second fake adds to the same list.
    FakeVibrator(int sdkLevel, std::vector<std::string>& callLog, std::set<std::string> throwingCalls)
        : sdk(sdkLevel), calls(callLog), throwing(std::move(throwingCalls)) {}

    int SdkLevel() const override { return sdk; }
    bool VibratePredefined(int effectId) override { return Call("predefined", std::to_string(effectId)); }
    bool VibrateOneShot(std::int64_t milliseconds, int amplitude) override {
        return Call("oneShot", std::to_string(milliseconds) + " at " + std::to_string(amplitude));
    }
    bool VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes) override {
        return Call("waveform", Join(timings) + " at " + Join(amplitudes));
    }
    bool VibrateTimed(std::int64_t milliseconds) override {
        return Call("timed", std::to_string(milliseconds));
    }
    bool VibratePattern(std::span<const std::int64_t> timings) override {
        return Call("pattern", Join(timings));
    }
    // There is no result to return, so naming "device" in the throwing set would change nothing;
    // the call is only recorded.
    void VibrateDevice() override { Call("device", ""); }

private:
    // Records first and decides the outcome after, so a failing call is still in the list and the
    // fallback tests see each attempt. Failure is a false result, not a C++ exception. A call
    // without arguments is recorded as its bare name, with no trailing space.
    bool Call(const std::string& name, const std::string& arguments) {
        calls.push_back(arguments.empty() ? name : name + " " + arguments);
        return !throwing.contains(name);
    }

    int sdk;
    std::vector<std::string>& calls;
    std::set<std::string> throwing;
};

// The opener captures this and the fakes refer to calls. Members are destroyed in reverse order,
// so calls and openings are still alive while the engine and the log capture go away.
class HapticsTest : public ::testing::Test {
protected:
    // sdk and throwing are captured by value because the opener runs after this method has
    // returned. The empty error beside the vibrator means that opening succeeded.
    void UseFake(int sdk, std::set<std::string> throwing = {}) {
        Haptics::UseVibrator([this, sdk, throwing] {
            ++openings;
            return IVibratorBridge::Opening{std::make_unique<FakeVibrator>(sdk, calls, throwing), {}};
        });
    }
    // Opens to no vibrator. An empty error stands for a device that has none, any other text for
    // an opening that threw.
    void UseFailingOpening(std::string error) {
        Haptics::UseVibrator([this, error] {
            ++openings;
            return IVibratorBridge::Opening{nullptr, error};
        });
    }

    std::vector<std::string> calls;
    int openings = 0;
    Engine engine;
    LogCapture log;
};

struct PatternCase {
    int sdk;
    HapticType type;
    std::string call;
};

class HapticsPatternTest : public HapticsTest, public ::testing::WithParamInterface<PatternCase> {};

// Comparing with a list of one also proves that no fallback call follows a successful one.
TEST_P(HapticsPatternTest, EachTypeTakesTheRichestFormTheSdkOffers) {
    UseFake(GetParam().sdk);
    Haptics::Play(GetParam().type);
    EXPECT_EQ(calls, std::vector<std::string>{GetParam().call});
}

// Timings alternate between rest and vibration, starting with a rest: "0,30,70,45 at 0,120,0,255"
// buzzes 30 ms at 120, rests 70 ms, then buzzes 45 ms at 255. At 29 only the three lightest types
// have a predefined effect. At 27 they become one-shots with an amplitude, and at 25 the same
// durations remain but the amplitudes are gone.
INSTANTIATE_TEST_SUITE_P(
    BySdk, HapticsPatternTest,
    ::testing::Values(PatternCase{29, HapticType::Selection, "predefined 2"},
                      PatternCase{29, HapticType::Light, "predefined 0"},
                      PatternCase{29, HapticType::Medium, "predefined 5"},
                      PatternCase{29, HapticType::Heavy, "oneShot 55 at 255"},
                      PatternCase{29, HapticType::Success, "waveform 0,30,70,45 at 0,120,0,255"},
                      PatternCase{29, HapticType::Warning, "waveform 0,45,90,30 at 0,220,0,120"},
                      PatternCase{29, HapticType::Failure, "waveform 0,40,50,40,50,60 at 0,200,0,200,0,255"},
                      PatternCase{27, HapticType::Selection, "oneShot 10 at 60"},
                      PatternCase{27, HapticType::Light, "oneShot 20 at 100"},
                      PatternCase{27, HapticType::Medium, "oneShot 35 at 180"},
                      PatternCase{27, HapticType::Heavy, "oneShot 55 at 255"},
                      PatternCase{27, HapticType::Success, "waveform 0,30,70,45 at 0,120,0,255"},
                      PatternCase{27, HapticType::Warning, "waveform 0,45,90,30 at 0,220,0,120"},
                      PatternCase{27, HapticType::Failure, "waveform 0,40,50,40,50,60 at 0,200,0,200,0,255"},
                      PatternCase{25, HapticType::Selection, "timed 10"},
                      PatternCase{25, HapticType::Light, "timed 20"},
                      PatternCase{25, HapticType::Medium, "timed 35"},
                      PatternCase{25, HapticType::Heavy, "timed 55"},
                      PatternCase{25, HapticType::Success, "pattern 0,30,70,45"},
                      PatternCase{25, HapticType::Warning, "pattern 0,45,90,30"},
                      PatternCase{25, HapticType::Failure, "pattern 0,40,50,40,50,60"}),
    [](const auto& caseInfo) {
        // The level is part of the name because each type occurs under three levels and GoogleTest
        // needs unique names within a suite.
        return "Sdk" + std::to_string(caseInfo.param.sdk) + std::string(ToName(caseInfo.param.type));
    });

// The expected calls list the attempts in order, the failed ones included.
struct FallbackCase {
    int sdk;
    HapticType type;
    std::set<std::string> throwing;
    std::vector<std::string> calls;
};

class HapticsFallbackTest : public HapticsTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(HapticsFallbackTest, AThrowingCallFallsBackWithoutDisablingLaterRequests) {
    UseFake(GetParam().sdk, GetParam().throwing);
    Haptics::Play(GetParam().type);
    EXPECT_EQ(calls, GetParam().calls);

    // Clearing lets the second play be compared on its own. The same list again shows that the
    // preferred form is tried anew, not skipped because it failed before.
    calls.clear();
    Haptics::Play(GetParam().type);
    EXPECT_EQ(calls, GetParam().calls) << "a failed play is no reason to stop trying";
    EXPECT_TRUE(log.Entries().empty());
}

// The plain device vibration is the last resort. Selection at 29 with two failing forms makes
// three attempts: predefined, one-shot, device. A failed waveform or pattern goes straight to the
// device.
INSTANTIATE_TEST_SUITE_P(
    Cases, HapticsFallbackTest,
    ::testing::Values(
        FallbackCase{29, HapticType::Light, {"predefined"}, {"predefined 0", "oneShot 20 at 100"}},
        FallbackCase{29,
                     HapticType::Selection,
                     {"predefined", "oneShot"},
                     {"predefined 2", "oneShot 10 at 60", "device"}},
        FallbackCase{27, HapticType::Heavy, {"oneShot"}, {"oneShot 55 at 255", "device"}},
        FallbackCase{27, HapticType::Success, {"waveform"}, {"waveform 0,30,70,45 at 0,120,0,255", "device"}},
        FallbackCase{25, HapticType::Medium, {"timed"}, {"timed 35", "device"}},
        FallbackCase{25, HapticType::Warning, {"pattern"}, {"pattern 0,45,90,30", "device"}}));

TEST_F(HapticsTest, VibrateIsAOneShotAtTheDefaultAmplitude) {
    UseFake(27);
    Haptics::Vibrate(80);
    // Replaces a vibrator that has already been opened; the next request must go to the new one.
    // Both write to calls, so one list shows both levels. Android reads the amplitude -1 as its
    // default.
    UseFake(25);
    Haptics::Vibrate(80);
    EXPECT_EQ(calls, (std::vector<std::string>{"oneShot 80 at -1", "timed 80"}));
}

TEST_F(HapticsTest, ATypeOutsideTheVocabularyPlaysNothing) {
    UseFake(29);
    Haptics::Play(static_cast<HapticType>(7));
    // An empty list means that not even the device fallback runs for an unknown type.
    EXPECT_TRUE(calls.empty());
}

TEST_F(HapticsTest, TheVibratorOpensOnTheFirstRequestAndStaysOpen) {
    UseFake(29);
    EXPECT_EQ(openings, 0) << "nothing opens before a request";
    Haptics::Play(HapticType::Light);
    Haptics::Play(HapticType::Heavy);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(HapticsTest, ADeviceWithoutVibratorFailsQuietlyAndIsNeverAskedAgain) {
    UseFailingOpening("");
    Haptics::Play(HapticType::Light);
    Haptics::Play(HapticType::Success);
    Haptics::Vibrate(50);
    // Three requests, one opening: the failure is remembered and shared by Play and Vibrate.
    EXPECT_EQ(openings, 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(HapticsTest, AThrowingOpeningWarnsOnceAndIsNeverRetried) {
    UseFailingOpening("java.lang.SecurityException: no permission");
    Haptics::Play(HapticType::Light);
    Haptics::Play(HapticType::Medium);
    EXPECT_EQ(openings, 1);
    // Comparing the whole list shows both the wording and that the second play adds no further
    // warning.
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{
                  "Haptics: Android vibrator unavailable - java.lang.SecurityException: no permission"});
}

// The opening carries a working vibrator and an error at once. The error decides, so the vibrator
// must stay unused.
TEST_F(HapticsTest, AVibratorObtainedBeforeALaterStepThrewIsNotUsed) {
    Haptics::UseVibrator([this] {
        ++openings;
        return IVibratorBridge::Opening{std::make_unique<FakeVibrator>(29, calls, std::set<std::string>{}),
                                        "java.lang.NoSuchMethodError: createOneShot"};
    });
    Haptics::Play(HapticType::Light);
    Haptics::Play(HapticType::Light);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// No opener is installed here, so the requests meet what the build provides by itself.
TEST_F(HapticsTest, OnDesktopThereIsNoVibratorAndNothingIsSaid) {
    Haptics::Play(HapticType::Light);
    Haptics::Play(HapticType::Success);
    Haptics::Vibrate(30);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(HapticsTest, PlayedReportsEveryPlayThatPassesTheSwitch) {
    std::vector<HapticType> played;
    // The callback writes to played, which is declared first and so outlives the subscription.
    Subscription subscription(Haptics::Played(), [&](HapticType type) { played.push_back(type); });
    // With no vibrator to open, Played must still report Warning: it follows the request, not the
    // vibration.
    UseFailingOpening("");
    Haptics::Play(HapticType::Warning);
    Haptics::SetEnabled(false);
    Haptics::Play(HapticType::Heavy);
    EXPECT_EQ(played, std::vector<HapticType>{HapticType::Warning});
}

TEST_F(HapticsTest, SwitchedOffNothingReachesTheVibratorAndNothingOpens) {
    UseFake(29);
    Haptics::SetEnabled(false);
    Haptics::Play(HapticType::Heavy);
    Haptics::Vibrate(40);
    // The switch is checked before the opener, so requests made while off do not even open the
    // vibrator.
    EXPECT_EQ(openings, 0);
    EXPECT_TRUE(calls.empty());

    Haptics::SetEnabled(true);
    Haptics::Play(HapticType::Selection);
    // Only Selection is listed: what was asked for while off is dropped, not played later.
    EXPECT_EQ(calls, std::vector<std::string>{"predefined 2"}) << "switching on takes effect at once";
}

class HapticsStoredSwitchTest : public HapticsTest,
                                public ::testing::WithParamInterface<std::pair<int, bool>> {};

// Each pair holds the stored number and the expected answer. The value 2 reads as off, so the test
// is for exactly one, not for anything but zero.
TEST_P(HapticsStoredSwitchTest, OnlyAStoredOneMeansOn) {
    Preferences::SetInt("HapticsEnabled", GetParam().first);
    EXPECT_EQ(Haptics::Enabled(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Values, HapticsStoredSwitchTest,
                         ::testing::Values(std::pair{1, true}, std::pair{0, false}, std::pair{2, false}));

TEST_F(HapticsTest, OnWhenNothingIsStored) {
    EXPECT_TRUE(Haptics::Enabled());
    // Checked after Enabled, to show that reading the default does not store it.
    EXPECT_FALSE(Preferences::HasKey("HapticsEnabled"));
}

// Uses no fixture because it needs two engines in turn. The inner scope ends the first run before
// the second begins, and temp outlives both so that the file is still there to read.
TEST(HapticsSwitchTest, TheSwitchIsSavedAtOnceAndReadByTheNextRun) {
    TempFolder temp;
    {
        Engine run;
        Preferences::UseFile(temp / "prefs.json");
        Haptics::SetEnabled(false);
    }
    Engine nextRun;
    Preferences::UseFile(temp / "prefs.json");
    EXPECT_FALSE(Haptics::Enabled());
}

}  // namespace
}  // namespace wr
