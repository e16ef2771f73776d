/*
 * Checks the sound player through its static play calls, which find the one live instance and do
 * nothing when there is none. The Actions table ties each slot to its play call and volume share;
 * MakeSoundManager fills the slots from it and the per-action tests run over it. Results are read
 * in two places: the audio service's list of played sounds, and the Started event, which a test
 * must subscribe to before it plays. Later tests cover the stored on/off switch, the 45 ms window
 * for block moves, and a second player arriving with another scene.
 */
#include "SoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioService.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "storage/Preferences.h"
#include "support/TempFolder.h"

namespace wr {
namespace {

// 441 samples at 44100 a second make a 10 ms clip. It must not be empty, because a clip without
// samples counts as silence.
SoundManager::Clip Tone(const std::string& name) {
    return AudioClip::FromSamples(name, 44100, std::vector<float>(441, 0.25f));
}

struct Action {
    std::string slotName;
    // A pointer to the member that holds the clip, so one loop can fill the slots of whichever
    // player it is given.
    SoundManager::Clip SoundManager::*slot;
    void (*play)();
    // Share of the master volume: with the volume at 0.5, a factor of 0.8 plays at 0.4.
    float factor;
};

// An action added to the player needs a row here too; without one, MakeSoundManager leaves its
// slot empty and no test plays it.
const std::vector<Action> Actions = {
    {"buttonClick", &SoundManager::buttonClick, SoundManager::PlayButtonClick, 0.8f},
    {"levelComplete", &SoundManager::levelComplete, SoundManager::PlayLevelComplete, 1.0f},
    {"levelFail", &SoundManager::levelFail, SoundManager::PlayLevelFail, 1.0f},
    {"snakeMove", &SoundManager::snakeMove, SoundManager::PlaySnakeMove, 0.7f},
    {"blockedTap", &SoundManager::blockedTap, SoundManager::PlayBlockedTap, 0.9f},
    {"hammer", &SoundManager::hammer, SoundManager::PlayHammer, 1.0f},
    {"arrowRemove", &SoundManager::arrowRemove, SoundManager::PlayArrowRemove, 0.9f},
    {"freeze", &SoundManager::freeze, SoundManager::PlayFreeze, 0.9f},
    {"blockMove", &SoundManager::blockMove, SoundManager::PlayBlockMove, 0.6f},
    {"iceCrack", &SoundManager::iceCrack, SoundManager::PlayIceCrack, 0.7f},
    {"iceMelt", &SoundManager::iceMelt, SoundManager::PlayIceMelt, 0.9f},
    {"chainUnlock", &SoundManager::chainUnlock, SoundManager::PlayChainUnlock, 0.9f},
    {"fireworks", &SoundManager::fireworks, SoundManager::PlayFireworks, 0.85f},
};

/// A sound player as a scene holds it, every slot filled with a clip named after the slot.
SoundManager& MakeSoundManager(const std::string& clipPrefix = "") {
    SceneObject& object = SceneObject::Create("SoundManager");
    // The player makes no sound without an AudioSource on its object, as the NoAudioSource case
    // shows.
    object.AddComponent<AudioSource>();
    return object.AddComponent<SoundManager>([&](SoundManager& sound) {
        for (const Action& action : Actions)
            sound.*action.slot = Tone(clipPrefix + action.slotName);
    });
}

class SoundManagerTest : public ::testing::Test {
protected:
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> names;
        for (const auto& sound : AudioService::Current().Played())
            names.push_back(sound.clipName);
        return names;
    }
    void RecordStarted() {
        // The callback gets a string_view, so the name is copied into a string that outlasts the
        // call.
        started = Subscription(SoundManager::Started(),
                               [this](std::string_view slot) { startedSlots.emplace_back(slot); });
    }

    Engine engine;
    std::vector<std::string> startedSlots;
    // Declared last and therefore destroyed first: the subscription ends while the vector its
    // callback writes to and the engine still exist.
    Subscription started;
};

class SoundManagerActionTest : public SoundManagerTest, public ::testing::WithParamInterface<Action> {};

TEST_P(SoundManagerActionTest, EachActionPlaysItsSlotAtItsShareOfTheMasterVolume) {
    // The volume is set to something other than 1, so that a play call that ignored the master
    // volume would fail.
    MakeSoundManager().volume = 0.5f;
    RecordStarted();
    GetParam().play();

    const auto& played = AudioService::Current().Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clipName, GetParam().slotName);
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f * GetParam().factor);
    EXPECT_EQ(startedSlots, std::vector<std::string>{GetParam().slotName});
}

INSTANTIATE_TEST_SUITE_P(Actions, SoundManagerActionTest, ::testing::ValuesIn(Actions),
                         [](const auto& caseInfo) { return caseInfo.param.slotName; });

TEST_F(SoundManagerTest, SoundsOverlapInsteadOfReplacingEachOther) {
    MakeSoundManager();
    SoundManager::PlayLevelComplete();
    engine.Step(0.01f);
    SoundManager::PlayButtonClick();
    // Both entries, in order: the later click must not cut off or replace the longer sound already
    // started.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"levelComplete", "buttonClick"}));
}

struct SilenceCase {
    std::string name;
    // Brings the world into the silent state. It runs inside the test, when the fixture's engine
    // already exists, not when the cases are listed.
    std::function<void(Engine&)> arrange;
};

class SoundManagerSilenceTest : public SoundManagerTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(SoundManagerSilenceTest, NothingStartsAndNothingIsReported) {
    GetParam().arrange(engine);
    RecordStarted();
    // An ordinary action and the block move are both tried, since the block move has a time window
    // of its own to pass through.
    SoundManager::PlayButtonClick();
    SoundManager::PlayBlockMove();
    EXPECT_TRUE(AudioService::Current().Played().empty());
    EXPECT_TRUE(startedSlots.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundManagerSilenceTest,
    ::testing::Values(SilenceCase{"NoInstanceYet", [](Engine&) {}},
                      SilenceCase{"InstanceDestroyed",
                                  [](Engine& engine) {
                                      MakeSoundManager().Object().Destroy();
                                      engine.Step();
                                  }},
                      SilenceCase{"EmptySlots",
                                  [](Engine&) {
                                      SceneObject& object = SceneObject::Create("SoundManager");
                                      object.AddComponent<AudioSource>();
                                      object.AddComponent<SoundManager>();
                                  }},
                      SilenceCase{"SlotsHoldingEmptyClips",
                                  [](Engine&) {
                                      SoundManager& sound = MakeSoundManager();
                                      // A clip that exists but has no samples must be treated like
                                      // an empty slot: not played and not reported.
                                      sound.buttonClick = AudioClip::FromSamples("buttonClick", 44100, {});
                                      sound.blockMove = AudioClip::FromSamples("blockMove", 44100, {});
                                  }},
                      SilenceCase{"NoAudioSource",
                                  [](Engine&) {
                                      SceneObject::Create("SoundManager")
                                          .AddComponent<SoundManager>([](SoundManager& sound) {
                                              sound.buttonClick = Tone("buttonClick");
                                              sound.blockMove = Tone("blockMove");
                                          });
                                  }},
                      SilenceCase{"SwitchedOff",
                                  [](Engine&) {
                                      MakeSoundManager();
                                      SoundManager::SetEnabled(false);
                                  }},
                      SilenceCase{"StoredOff",
                                  [](Engine&) {
                                      MakeSoundManager();
                                      // Written straight to the preferences after the player was
                                      // made, so the switch cannot rest on a value read at
                                      // creation. A stored 2 counts as off, which rules out
                                      // reading the number as "not zero means on".
                                      Preferences::SetInt("SoundEnabled", 2);
                                  }}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(SoundManagerTest, TheSwitchTakesEffectAtOnceAndIsWrittenThrough) {
    MakeSoundManager();
    EXPECT_TRUE(SoundManager::Enabled()) << "on when nothing is stored";

    SoundManager::SetEnabled(false);
    SoundManager::PlayHammer();
    // The fallback of -1 tells a stored 0 from nothing stored at all.
    EXPECT_EQ(Preferences::GetInt("SoundEnabled", -1), 0);

    SoundManager::SetEnabled(true);
    SoundManager::PlayHammer();
    EXPECT_EQ(Preferences::GetInt("SoundEnabled", -1), 1);
    // One hammer, not two: the muted call is dropped, not kept until the sound is switched on
    // again.
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"hammer"});
}

TEST(SoundManagerSwitchTest, TheSwitchIsSavedAtOnceAndReadByTheNextRun) {
    // Declared before both engines, so the folder and the preferences file in it outlast the two
    // runs.
    TempFolder temp;
    {
        // The inner block ends the first run before the second engine is created. The preferences
        // file has to be named again for the new run.
        Engine run;
        Preferences::UseFile(temp / "prefs.json");
        SoundManager::SetEnabled(false);
    }
    Engine nextRun;
    Preferences::UseFile(temp / "prefs.json");
    EXPECT_FALSE(SoundManager::Enabled());
}

struct WindowCase {
    std::string name;
    std::vector<float> gapsSeconds;  // real time between consecutive block moves
    // Includes the click of the first move, which is made before the gaps begin.
    int clicks;
};

class SoundManagerBlockMoveTest : public SoundManagerTest,
                                  public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SoundManagerBlockMoveTest, BlockMovesClickAtMostOncePer45Milliseconds) {
    MakeSoundManager();
    SoundManager::PlayBlockMove();
    for (float gap : GetParam().gapsSeconds) {
        engine.Step(gap);
        SoundManager::PlayBlockMove();
    }
    EXPECT_EQ(static_cast<int>(PlayedClips().size()), GetParam().clicks);
}

// Two gaps of 30 ms put moves at 0, 30 and 60 ms. The one at 30 is silent; the one at 60 clicks,
// because the window counts from the click at 0. Had the silent move restarted it, only 30 ms
// would have passed. FastDrag ends at 40 ms, still inside the first window.
INSTANTIATE_TEST_SUITE_P(Gaps, SoundManagerBlockMoveTest,
                         ::testing::Values(WindowCase{"FirstMoveOfTheRun", {}, 1},
                                           WindowCase{"SameFrame", {0}, 1},
                                           WindowCase{"Apart30Ms", {0.03f}, 1},
                                           WindowCase{"Apart50Ms", {0.05f}, 2},
                                           WindowCase{"SilentMovesDoNotExtendTheWindow", {0.03f, 0.03f}, 2},
                                           WindowCase{"FastDrag", {0.01f, 0.01f, 0.01f, 0.01f}, 1}),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(SoundManagerTest, TheBlockMoveWindowRunsOnRealTimeEvenWhilePaused) {
    MakeSoundManager();
    // Scaled time stands still from here on, so a window measured with it would stay closed and
    // swallow the second click.
    Time::SetScale(0);
    SoundManager::PlayBlockMove();
    engine.Step(0.05f);
    SoundManager::PlayBlockMove();
    EXPECT_EQ(PlayedClips().size(), 2u);
}

TEST_F(SoundManagerTest, AMutedBlockMoveStillStartsAWindow) {
    MakeSoundManager();
    SoundManager::SetEnabled(false);
    SoundManager::PlayBlockMove();
    SoundManager::SetEnabled(true);
    // 30 ms after the muted move its window is still open, so the move below stays silent although
    // the sound is on again.
    engine.Step(0.03f);
    SoundManager::PlayBlockMove();
    EXPECT_TRUE(PlayedClips().empty());
}

TEST_F(SoundManagerTest, ACopyArrivingWithALaterSceneRemovesItselfAndTheFirstOneStays) {
    // The prefixes show whose clip is heard at the end, as the two players are otherwise alike.
    engine.RegisterScene(0, "Menu", [] { MakeSoundManager("menu "); });
    engine.RegisterScene(1, "Level", [] { MakeSoundManager("level "); });
    engine.LoadScene(0);
    // A weak reference turns false if the first player is destroyed by the scene change, where a
    // plain one would dangle.
    WeakRef<SoundManager> first = engine.FindObject("SoundManager")->GetComponent<SoundManager>();
    engine.LoadScene(1);
    // One frame passes before the roots are counted, giving the surplus copy time to be removed.
    engine.Step();

    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Object().IsKeptAcrossLoads());
    int copies = 0;
    for (SceneObject* root : engine.Roots())
        copies += root->Name() == "SoundManager";
    EXPECT_EQ(copies, 1);
    SoundManager::PlayButtonClick();
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"menu buttonClick"});
}

TEST_F(SoundManagerTest, PlayReportsTheClipsOwnName) {
    SoundManager& sound = MakeSoundManager();
    RecordStarted();
    // No slot is called "jingle", so the reported name can only come from the clip itself.
    sound.Play(Tone("jingle"), 0.5f);
    EXPECT_EQ(startedSlots, std::vector<std::string>{"jingle"});
    EXPECT_FLOAT_EQ(AudioService::Current().Played().at(0).volume, 0.5f);
}

}  // namespace
}  // namespace wr
