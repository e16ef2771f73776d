/*
 * Checks audio clips as data: built from samples, encoded as WAV, read back from bytes or from a
 * file. Most tests make a round trip and compare rate, length and samples within a rounding
 * tolerance. Others feed bytes the class did not write itself, a hand-built 8-bit stereo file and
 * a broken one.
 */
#include "audio/AudioClip.h"

#include <gtest/gtest.h>

#include "core/Log.h"
#include "storage/Files.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

struct LengthCase {
    int sampleRate;
    std::size_t frames;
    float seconds;
};

class ClipLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ClipLengthTest, SurvivesAWavRoundTrip) {
    const LengthCase& c = GetParam();
    std::vector<float> samples(c.frames);
    // Repeats seven levels from -1 to 1 in steps of a third, so both ends of the range are stored
    // and read back.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i % 7) / 3.0f - 1.0f;
    auto clip = AudioClip::FromSamples("tone", c.sampleRate, samples);
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), c.seconds);

    auto loaded = AudioClip::FromWav("tone", clip->EncodeWav());

    EXPECT_EQ(loaded->SampleRate(), c.sampleRate);
    EXPECT_EQ(loaded->Channels(), 1);
    EXPECT_FLOAT_EQ(loaded->LengthSeconds(), c.seconds);
    ASSERT_EQ(loaded->Samples().size(), samples.size());
    // The clamp takes off what float rounding may add beyond the range. The tolerance equals two
    // steps of a 16-bit sample.
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_NEAR(loaded->Samples()[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0 / 16384) << i;
}

INSTANTIATE_TEST_SUITE_P(Rates, ClipLengthTest,
                         ::testing::Values(LengthCase{44100, 4410, 0.1f}, LengthCase{22050, 22050, 1.0f},
                                           LengthCase{8000, 2000, 0.25f}));

// An 8-bit stereo WAV as another tool would write it: unsigned samples, 128 is silence.
std::vector<std::uint8_t> StereoEightBitWav(const std::vector<std::uint8_t>& frames) {
    // Appends the low byte first, as WAV requires: 11025 in two bytes becomes 0x11, 0x2B.
    auto word = [](std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F'};
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    word(wav, static_cast<std::uint32_t>(36 + frames.size()), 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    word(wav, 16, 4);
    word(wav, 1, 2);
    word(wav, 2, 2);
    word(wav, 11025, 4);
    // Bytes per second: two channels of one byte each make 2 bytes per frame, the value that
    // follows.
    word(wav, 11025 * 2, 4);
    word(wav, 2, 2);
    word(wav, 8, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    word(wav, static_cast<std::uint32_t>(frames.size()), 4);
    wav.insert(wav.end(), frames.begin(), frames.end());
    return wav;
}

TEST(AudioClipTest, ReadsOtherSampleFormatsAsFloats) {
    // Six bytes in two channels are three frames. A byte v stands for (v - 128) / 128, so 192
    // gives 0.5 and 64 gives -0.5. 255 gives 0.992, which the tolerance of 0.01 accepts as 1.
    auto clip = AudioClip::FromWav("click", StereoEightBitWav({128, 255, 0, 128, 192, 64}));

    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 11025);
    ASSERT_EQ(clip->Samples().size(), 6u);
    std::vector<float> expected = {0, 1, -1, 0, 0.5f, -0.5f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(clip->Samples()[i], expected[i], 0.01) << i;
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 3.0f / 11025);
}

TEST(AudioClipTest, UnreadableWavGivesAnEmptyClipAndAWarningNamingIt) {
    LogCapture log;
    // Starts like a WAV file and breaks off before the header is complete.
    std::vector<std::uint8_t> garbage = {'R', 'I', 'F', 'F', 1, 2, 3};

    auto clip = AudioClip::FromWav("Sounds/pop", garbage);

    EXPECT_TRUE(clip->Empty());
    EXPECT_EQ(clip->Name(), "Sounds/pop");
    EXPECT_TRUE(log.Contains("'Sounds/pop'"));
    // No bytes at all also give an empty clip and not a null pointer.
    EXPECT_TRUE(AudioClip::FromWav("none", {})->Empty());
}

TEST(AudioClipTest, WriteWavSavesAReadableFile) {
    TempFolder temp;
    auto clip = AudioClip::FromSamples("beep", 16000, {0.0f, 0.5f, -0.5f, 2.0f});
    // The folder "out" does not exist in the fresh temporary folder, so the write has to create
    // it.
    ASSERT_TRUE(WriteWav(temp / "out" / "beep.wav", *clip));

    auto bytes = ReadFileBytes(temp / "out" / "beep.wav");
    ASSERT_TRUE(bytes);
    auto loaded = AudioClip::FromWav("beep", *bytes);
    ASSERT_EQ(loaded->Samples().size(), 4u);
    EXPECT_NEAR(loaded->Samples()[3], 1.0f, 1e-4) << "out-of-range samples are clipped";
}

}  // namespace
}  // namespace wr
