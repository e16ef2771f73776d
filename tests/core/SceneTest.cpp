/*
 * Checks when a requested scene replaces the current one and what survives the change. The fixture
 * registers two small scenes and records each finished load. A load asked for outside a frame
 * happens inside the call, while one asked for during a frame or another load waits its turn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Engine.h"
#include "core/Log.h"

namespace wr {
namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene(0, "Menu", [this] {
            ++menuBuilds;
            SceneObject::Create("MenuRoot");
        });
        engine.RegisterScene(1, "Level", [] {
            SceneObject& board = SceneObject::Create("Board");
            SceneObject::Create("Tiles", &board);
        });
        engine.AddSceneLoadedListener([this](int index) { loaded.push_back(index); });
    }
    Engine engine;
    int menuBuilds = 0;
    std::vector<int> loaded;
};

TEST_F(SceneTest, LoadOutsideAFrameHappensAtOnce) {
    engine.LoadScene(0);
    EXPECT_EQ(engine.ActiveSceneIndex(), 0);
    EXPECT_EQ(engine.ActiveSceneName(), "Menu");
    EXPECT_NE(engine.FindObject("MenuRoot"), nullptr);
    EXPECT_EQ(loaded, std::vector<int>{0});
    EXPECT_EQ(engine.SceneCount(), 2);
}

TEST_F(SceneTest, LoadDuringAFrameReplacesTheSceneAtItsEndKeepingPersistentObjects) {
    engine.LoadScene(0);
    SceneObject& sound = SceneObject::Create("Sound");
    sound.KeepAcrossLoads();
    SceneObject::Create("Child", &sound);
    // Held weakly because the load at the end of the step destroys this object.
    WeakRef<SceneObject> menuRoot(engine.FindObject("MenuRoot"));

    struct Loader : Component {
        void OnFrame() override {
            Engine::Current().LoadScene(1);
            EXPECT_EQ(Engine::Current().ActiveSceneIndex(), 0) << "deferred to the end of the frame";
        }
    };
    menuRoot->AddComponent<Loader>();
    engine.Step();

    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_FALSE(menuRoot);
    EXPECT_NE(engine.FindObject("Board"), nullptr);
    EXPECT_NE(engine.FindObject("Tiles"), nullptr);
    ASSERT_NE(engine.FindObject("Sound"), nullptr);
    // The child was never marked as kept itself; it stays because its parent does.
    EXPECT_NE(engine.FindObject("Sound")->Find("Child"), nullptr);
    EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
}

TEST_F(SceneTest, ReloadingTheSameSceneBuildsItAfresh) {
    engine.LoadScene(0);
    WeakRef<SceneObject> first(engine.FindObject("MenuRoot"));
    engine.LoadScene(0);
    EXPECT_FALSE(first);
    EXPECT_EQ(menuBuilds, 2);
    // One object, not two: the old root is gone by the time LoadScene returns.
    EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST_F(SceneTest, UnknownSceneWarnsAndChangesNothing) {
    engine.LoadScene(0);
    // Opened after the valid load, so it holds what the failed one logs.
    LogCapture log;
    engine.LoadScene(7);
    EXPECT_EQ(engine.ActiveSceneIndex(), 0);
    EXPECT_TRUE(log.Contains("Scene 7"));
}

class LoadsOnDestroy : public Component {
public:
    int buildIndex = 0;

protected:
    // Asks for a load at the moment when the engine is itself tearing objects down.
    void OnDestroy() override { Engine::Current().LoadScene(buildIndex); }
};

TEST_F(SceneTest, LoadRequestedDuringALoadFollowsItInsteadOfMixingScenes) {
    engine.LoadScene(0);
    engine.FindObject("MenuRoot")->AddComponent<LoadsOnDestroy>();
    // Removing MenuRoot for this load makes its component ask for scene 0 again. That request
    // waits until the Level scene is complete.
    engine.LoadScene(1);
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    EXPECT_EQ(engine.FindObject("MenuRoot"), nullptr) << "nothing of the requested scene is built yet";
    // Board and Tiles; a MenuRoot built in between would make it three.
    EXPECT_EQ(engine.ObjectCount(), 2u);
    engine.Step();
    EXPECT_EQ(engine.ActiveSceneIndex(), 0);
    EXPECT_EQ(engine.FindObject("Board"), nullptr);
    // The waiting load is carried out by the step, so the listener hears 0 for the second time
    // after 1.
    EXPECT_EQ(loaded, (std::vector<int>{0, 1, 0}));
}

TEST(SceneShutdown, LoadRequestedWhileTheEngineGoesBuildsNothing) {
    // Lives outside the engine's block so that it can be read after the engine has gone.
    int builds = 0;
    {
        Engine engine;
        engine.RegisterScene(0, "Menu", [&] { ++builds; });
        SceneObject::Create("Keeper").AddComponent<LoadsOnDestroy>();
    }
    EXPECT_EQ(builds, 0);
}

}  // namespace
}  // namespace wr
