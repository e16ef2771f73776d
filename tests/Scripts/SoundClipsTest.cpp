// The synthesised clips: one per slot, audible, clean at both ends, short and below full scale, the same
// samples on every render and in every slot they are loaded into; and the level scene's player plays them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "SoundManager.h"
#include "SoundRecipes.h"
#include "audio/AudioService.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "support/HeadlessRun.h"

namespace wr {
namespace {

class SoundClip : public ::testing::TestWithParam<SoundManager::Slot> {};

TEST_P(SoundClip, IsAShortAudibleClipThatStartsAndEndsAtRestBelowFullScale) {
    const std::string_view slot = GetParam().name;
    auto clip =
        AudioClip::FromSamples(std::string(slot), SoundRecipes::SampleRate, SoundRecipes::Render(slot));
    ASSERT_FALSE(clip->Empty()) << slot;
    const std::vector<float>& samples = clip->Samples();

    float peak = 0;
    double energy = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
        energy += double(s) * s;
    }
    EXPECT_LT(peak, 0.95f) << slot;
    EXPECT_GT(std::sqrt(energy / double(samples.size())), 0.02) << slot << " is all but silent";
    EXPECT_LE(std::abs(samples.front()), 1.0f / 256) << slot;
    EXPECT_LE(std::abs(samples.back()), 1.0f / 256) << slot;
    EXPECT_LE(clip->LengthSeconds(), 1.2f) << slot;
    if (slot == "blockMove") {
        EXPECT_LE(clip->LengthSeconds(), 0.045f) << "it may play every 45 ms";
    }
}

INSTANTIATE_TEST_SUITE_P(, SoundClip, ::testing::ValuesIn(SoundManager::Slots),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

bool AllMade(const SoundManager& player) {
    return std::all_of(SoundManager::Slots.begin(), SoundManager::Slots.end(),
                       [&](const SoundManager::Slot& slot) { return player.*slot.clip != nullptr; });
}

// Made over the first frames on the engine's helpers, each slot must still get its own recipe's samples,
// every time.
TEST(SoundClips, EverySlotHoldsTheSamplesOfItsRecipeOnEveryLoad) {
    Engine engine;
    auto& player = SceneObject::Create("Sound").AddComponent<SoundManager>();
    for (int load = 0; load < 2; ++load) {
        player.LoadClips();
        // The frames pass far faster than the helpers make the clips here: a real frame's length apart.
        for (int frame = 0; frame < 600 && !AllMade(player); ++frame) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        for (const SoundManager::Slot& slot : SoundManager::Slots) {
            const auto& clip = player.*slot.clip;
            ASSERT_TRUE(clip) << slot.name;
            EXPECT_EQ(clip->Name(), slot.name);
            EXPECT_EQ(clip->SampleRate(), SoundRecipes::SampleRate);
            EXPECT_EQ(clip->Samples(), SoundRecipes::Render(slot.name)) << slot.name;
        }
    }
}

struct EarlyPlay {
    std::string name;
    int framesAfterLoad;  // the first slot's recipe starts in the first frame, the last one's in the 13th
    void (*play)();
    std::string slot;
};

class SoundClipsEarlyPlay : public ::testing::TestWithParam<EarlyPlay> {};

// A clip asked for before the frames have made it is made there and then, and plays.
TEST_P(SoundClipsEarlyPlay, PlaysTheRecipesSamples) {
    Engine engine;
    SceneObject& object = SceneObject::Create("SoundManager");
    object.AddComponent<AudioSource>();
    object.AddComponent<SoundManager>([](SoundManager& player) { player.LoadClips(); });
    for (int frame = 0; frame < GetParam().framesAfterLoad; ++frame)
        engine.Step();
    GetParam().play();

    const auto& played = AudioService::Current().Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clipName, GetParam().slot);
    const auto& clip =
        object.GetComponent<SoundManager>()
            ->*std::find_if(SoundManager::Slots.begin(), SoundManager::Slots.end(),
                            [](const SoundManager::Slot& s) { return s.name == GetParam().slot; })
            ->clip;
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), SoundRecipes::Render(GetParam().slot));
}

INSTANTIATE_TEST_SUITE_P(
    , SoundClipsEarlyPlay,
    ::testing::Values(EarlyPlay{"BeforeAnyFrame", 0, SoundManager::PlayButtonClick, "buttonClick"},
                      EarlyPlay{"WhileItsRecipeRuns", 1, SoundManager::PlayButtonClick, "buttonClick"},
                      EarlyPlay{"BeforeItsRecipeStarts", 1, SoundManager::PlayChainUnlock, "chainUnlock"},
                      EarlyPlay{"BeforeItsTurnAfterOthersWereMade", 5, SoundManager::PlayFireworks,
                                "fireworks"}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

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
