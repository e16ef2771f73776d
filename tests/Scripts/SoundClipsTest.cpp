// The synthesised clips the build puts into the content: one per slot, audible, clean at both ends,
// short and below full scale; and the level scene's sound player plays them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "SoundManager.h"
#include "audio/AudioClip.h"
#include "support/HeadlessRun.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

// A file that cannot be opened gives an empty vector, not an error. Binary mode keeps the bytes as
// they are on platforms that translate line endings.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::filesystem::path ClipFile(const std::filesystem::path& content, std::string_view slot) {
    return content / SoundManager::ClipFolder / (std::string(slot) + ".wav");
}

class SoundClip : public ::testing::TestWithParam<SoundManager::Slot> {};

TEST_P(SoundClip, IsAShortAudibleClipThatStartsAndEndsAtRestBelowFullScale) {
    const std::string_view slot = GetParam().name;
    auto clip = AudioClip::FromWav(std::string(slot), ReadBytes(ClipFile(WRIGGLE_CONTENT_DIR, slot)));
    // Has to stop the test here, because front() and back() below are undefined on an empty
    // vector.
    ASSERT_FALSE(clip->Empty()) << slot;
    const std::vector<float>& samples = clip->Samples();

    float peak = 0;
    double energy = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
        energy += double(s) * s;
    }
    EXPECT_LT(peak, 0.95f) << slot;
    // Root mean square: the square root of the average squared sample. Peak alone would let a clip
    // pass that is silent but for one spike.
    EXPECT_GT(std::sqrt(energy / double(samples.size())), 0.02) << slot << " is all but silent";
    // A jump from silence to a larger first sample, or from the last one back to silence, is heard
    // as a click.
    EXPECT_LE(std::abs(samples.front()), 1.0f / 256) << slot;
    EXPECT_LE(std::abs(samples.back()), 1.0f / 256) << slot;
    EXPECT_LE(clip->LengthSeconds(), 1.2f) << slot;
    if (slot == "blockMove") {
        // The clip has to fit inside the window between two block moves, so fast dragging does not
        // pile up copies.
        EXPECT_LE(clip->LengthSeconds(), 0.045f) << "it may play every 45 ms";
    }
}

INSTANTIATE_TEST_SUITE_P(, SoundClip, ::testing::ValuesIn(SoundManager::Slots),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SoundClips, AreTheSameBytesEveryTimeTheyAreRendered) {
    TempFolder folder;
    // The tool is expected next to the content folder; the quotes below keep paths with spaces in
    // one piece.
    const auto tool = std::filesystem::path(WRIGGLE_CONTENT_DIR).parent_path() / "synthesizesounds";
    const std::string command = "\"" + tool.string() + "\" \"" + folder.Path().string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Comparing with the built content also fails when those clips came from a different version
    // of the synthesiser.
    for (const SoundManager::Slot& slot : SoundManager::Slots)
        EXPECT_EQ(ReadBytes(ClipFile(folder.Path(), slot.name)),
                  ReadBytes(ClipFile(WRIGGLE_CONTENT_DIR, slot.name)))
            << slot.name;
}

TEST(SoundClips, SoundInPlayThroughTheLevelScenesPlayer) {
    Trace trace = HeadlessRun(TimedLevel(5, 5, 60, {MakeSnake({{0, 2}, {1, 2}})})).Run();

    std::vector<std::string> slots;
    for (const auto& line : trace.Named("Sound"))
        slots.push_back(line["slot"]);
    // A superset, so further sounds and a different order are allowed.
    EXPECT_THAT(slots, ::testing::IsSupersetOf({"snakeMove", "fireworks", "levelComplete"}));
}

}  // namespace
}  // namespace wr
