/*
 * Plays clips through an AudioSource and reads back what AudioService recorded in Played(), so the
 * tests need no ears and mostly no device. The fixture writes one small WAV file into a temporary
 * resource root, and clips come either from there through LoadClip or straight from samples. The
 * last two tests switch to the device backend under a chosen SDL driver, one that works and one
 * that does not exist.
 */
#include "audio/AudioService.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "storage/Resources.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

class AudioServiceTest : public ::testing::Test {
protected:
    // The click has 2205 frames at 22050 Hz, which makes it 0.1 s long. The root is set before any
    // test loads a clip.
    void SetUp() override {
        Resources::SetRoot(temp.Path());
        ASSERT_TRUE(
            WriteWav(temp / "Sounds" / "click.wav", *AudioClip::FromSamples("click", 22050, Tone(2205))));
        source = &SceneObject::Create("SoundPlayer").AddComponent<AudioSource>();
    }

    static std::vector<float> Tone(std::size_t frames) { return std::vector<float>(frames, 0.25f); }
    AudioService& Audio() { return AudioService::Current(); }

    // Members are destroyed in reverse order, so the engine goes before the folder its resources
    // come from.
    TempFolder temp;
    Engine engine;
    LogCapture log;
    WeakRef<AudioSource> source;
};

TEST_F(AudioServiceTest, ClipsLoadByResourcePathOnceForTheRun) {
    auto clip = Audio().LoadClip("Sounds/click");

    EXPECT_EQ(clip->Name(), "Sounds/click");
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 0.1f);
    // The second load must hand back the same clip, not an equal copy.
    EXPECT_EQ(Audio().LoadClip("Sounds/click"), clip);
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(AudioServiceTest, MissingClipWarnsAndPlaysNothing) {
    auto clip = Audio().LoadClip("Sounds/missing");

    // A missing file gives an empty clip rather than null, so callers may pass it on without a
    // check.
    EXPECT_TRUE(clip->Empty());
    EXPECT_TRUE(log.Contains("'Sounds/missing'"));
    source->PlayOneShot(clip);
    EXPECT_TRUE(Audio().Played().empty());
}

TEST_F(AudioServiceTest, OneShotsOverlapAndRecordNameVolumeAndTime) {
    auto click = Audio().LoadClip("Sounds/click");
    auto chime = AudioClip::FromSamples("chime", 44100, Tone(441));

    source->PlayOneShot(click, 0.8f);
    engine.Step(0.02f);
    // Volumes are clamped to 0..1: 1.5 is recorded as 1 and -1 as 0. The silent play still gets
    // its entry.
    source->PlayOneShot(chime, 1.5f);
    source->PlayOneShot(click, -1.0f);

    const auto& played = Audio().Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clipName, "Sounds/click");
    EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
    EXPECT_DOUBLE_EQ(played[0].seconds, 0.0);
    EXPECT_EQ(played[1].clipName, "chime");
    EXPECT_FLOAT_EQ(played[1].volume, 1.0f);
    // The step of 0.02 s between the plays shows up as the second one's time.
    EXPECT_NEAR(played[1].seconds, 0.02, 1e-6);
    EXPECT_FLOAT_EQ(played[2].volume, 0.0f);
}

TEST_F(AudioServiceTest, TheRecordKeepsOnlyTheMostRecentPlays) {
    auto click = Audio().LoadClip("Sounds/click");
    // Five plays too many push out indices 0 to 4. Index 5 alone has volume 0.5, which marks it at
    // the front.
    for (std::size_t i = 0; i < AudioService::PlayedKept + 5; ++i)
        source->PlayOneShot(click, i == 5 ? 0.5f : 1.0f);

    ASSERT_EQ(Audio().Played().size(), AudioService::PlayedKept);
    EXPECT_FLOAT_EQ(Audio().Played().front().volume, 0.5f);  // the sixth play is now the oldest
}

TEST_F(AudioServiceTest, NoClipOrADisabledSourcePlaysNothing) {
    // A null clip is ignored without an entry, and so is a real clip on a disabled source.
    source->PlayOneShot(nullptr);
    source->SetEnabled(false);
    source->PlayOneShot(Audio().LoadClip("Sounds/click"));
    EXPECT_TRUE(Audio().Played().empty());
}

// Sets the SDL audio driver for the life of the object.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
    ~ScopedAudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioServiceTest, DeviceBackendPlaysOverlappingClipsOnTheDevice) {
    // Set before the switch to the device backend, because SDL reads the variable when it opens
    // its audio.
    ScopedAudioDriver driver("dummy");  // a real mixer without sound hardware
    Audio().UseBackend(AudioBackend::Device);
    ASSERT_EQ(Audio().Backend(), AudioBackend::Device) << (log.Warnings().empty() ? "" : log.Warnings()[0]);

    auto click = Audio().LoadClip("Sounds/click");
    for (int i = 0; i < 20; ++i)
        source->PlayOneShot(click, 0.5f);  // more than the first channel count
    // Another sample rate than the click's 22050 Hz, so the device also has to take a clip of 8000
    // Hz. It brings the count to 20 + 1 = 21.
    source->PlayOneShot(AudioClip::FromSamples("low-rate", 8000, Tone(80)));

    EXPECT_EQ(Audio().Played().size(), 21u);
    EXPECT_TRUE(log.Warnings().empty());
    Audio().UseBackend(AudioBackend::Silent);
    EXPECT_EQ(Audio().Backend(), AudioBackend::Silent);
}

TEST_F(AudioServiceTest, DeviceBackendWithoutADeviceFallsBackToSilentWithOneWarning) {
    ScopedAudioDriver driver("no-such-driver");
    Audio().UseBackend(AudioBackend::Device);
    source->PlayOneShot(Audio().LoadClip("Sounds/click"));  // the device may still be opening

    EXPECT_EQ(Audio().Backend(), AudioBackend::Silent);
    Audio().TakeOpenedDevice();
    // The failure is reported once, however often the backend is asked or the result taken.
    EXPECT_EQ(log.Warnings().size(), 1u);
    source->PlayOneShot(Audio().LoadClip("Sounds/click"));
    // Both plays are in the record: the one made around the failed opening and the one after the
    // fallback.
    EXPECT_EQ(Audio().Played().size(), 2u);
}

}  // namespace
}  // namespace wr
