/*
 * Checks when components hear of their creation, activation, frames and teardown, and in what
 * order. Recorder components write each moment into a journal shared by the file, and the tests
 * compare it with the expected list after stepping the engine or changing objects.
 * SceneObject::Create is given no engine, so one must be alive before objects are made. Most tests
 * clear the journal just before the part they look at, so that setup moments stay out of the
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Engine.h"

namespace wr {
namespace {

// Records every lifecycle moment of every Recorder into one shared journal.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    std::string label = "r";
    // Lets a test act from inside the frame moment, after the frame has been written to the
    // journal.
    std::function<void(Recorder&)> onFrame;

protected:
    void OnCreate() override { journal.push_back(label + ".create"); }
    void OnActivate() override { journal.push_back(label + ".activate"); }
    void OnFirstFrame() override { journal.push_back(label + ".first"); }
    void OnFrame() override {
        journal.push_back(label + ".frame");
        if (onFrame)
            onFrame(*this);
    }
    void OnAfterFrame() override { journal.push_back(label + ".after"); }
    void OnDeactivate() override { journal.push_back(label + ".deactivate"); }
    void OnDestroy() override { journal.push_back(label + ".destroy"); }
};

Recorder& AddRecorder(SceneObject& object, std::string label) {
    // The label is set in the configure callback, which runs before OnCreate; set on the returned
    // reference, it would come too late for the create and activate entries.
    return object.AddComponent<Recorder>([&](Recorder& r) { r.label = std::move(label); });
}

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives each test, and an engine going away adds teardown entries for the
    // objects it still holds, so leftovers must be dropped here.
    void SetUp() override { journal.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, MomentsRunInTheDocumentedOrder) {
    SceneObject& object = SceneObject::Create("A");
    Recorder& a = AddRecorder(object, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.activate"}));

    journal.clear();
    engine.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.first", "a.frame", "a.after"}));

    journal.clear();
    a.Destroy();
    EXPECT_TRUE(journal.empty()) << "destruction is deferred to the end of the frame";
    engine.Step();
    // The step that carries out the destruction gives the component no further frame: only its two
    // teardown moments appear.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.deactivate", "a.destroy"}));
}

TEST_F(LifecycleTest, ConfigureRunsBeforeCreationAndInactiveObjectsDelayIt) {
    SceneObject& object = SceneObject::Create("A");
    object.SetActive(false);
    AddRecorder(object, "late");
    // On an inactive object even OnCreate is held back, unlike for a disabled component, which is
    // created but not activated.
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.activate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotActivated) {
    SceneObject& object = SceneObject::Create("A");
    Recorder& r = object.AddComponent<Recorder>([](Recorder& c) {
        c.label = "d";
        // Disabling has to happen in the configure callback, since a component on an active object
        // is otherwise activated before AddComponent returns.
        c.SetEnabled(false);
    });
    engine.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"d.create"}));
    journal.clear();
    r.SetEnabled(true);
    engine.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"d.activate", "d.first", "d.frame", "d.after"}));
}

TEST_F(LifecycleTest, ActivityPropagatesThroughTheHierarchy) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child", &parent);
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"p.deactivate", "c.deactivate"}));

    journal.clear();
    // The child's own flag is switched off while the parent is already inactive. That causes no
    // moment by itself, but it must keep the parent's return from reaching the child.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.activate"})) << "a child inactive itself stays inactive";
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartWithTheNextOne) {
    SceneObject& spawner = SceneObject::Create("Spawner");
    Recorder& s = AddRecorder(spawner, "s");
    s.onFrame = [](Recorder& self) {
        // Cleared on its first call, so that the spawner makes one object and not another in each
        // later frame.
        self.onFrame = nullptr;
        AddRecorder(SceneObject::Create("Spawned"), "n");
    };
    journal.clear();
    engine.Step();
    // Creation and activation happen at once, inside the spawner's frame, but the new object gets
    // neither a frame nor an after-frame moment in this step.
    EXPECT_EQ(journal, (std::vector<std::string>{"s.first", "s.frame", "n.create", "n.activate", "s.after"}));
    journal.clear();
    engine.Step();
    // First-frame moments run for all components before any frame moment, which puts n.first ahead
    // of s.frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"n.first", "s.frame", "n.frame", "s.after", "n.after"}));
}

TEST_F(LifecycleTest, FrameOrderHoldsWhileComponentsComeAndGo) {
    // One with nothing to do in a moment leaves that moment's list; the rest keep the order they were added.
    struct Quiet : Component {};
    SceneObject& object = SceneObject::Create("A");
    Recorder& a = AddRecorder(object, "a");
    Quiet& quiet = object.AddComponent<Quiet>();
    Recorder& b = AddRecorder(object, "b");
    engine.Step();
    a.Destroy();
    quiet.Destroy();
    // By the next step a and quiet are going, b is out for a while and c is new, so the lists
    // shrink and grow together.
    b.SetEnabled(false);
    AddRecorder(object, "c");
    engine.Step();
    b.SetEnabled(true);
    // SetEnabled writes b.activate at once, so clearing here drops it.
    journal.clear();
    engine.Step();
    // b comes back ahead of c, as it was added earlier, and gets no second first-frame moment
    // because it had that in the first step.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.frame", "c.frame", "b.after", "c.after"}));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateStillSkipsItsRemainingMoments) {
    SceneObject& killer = SceneObject::Create("Killer");
    SceneObject& victim = SceneObject::Create("Victim");
    // The callback is set after the component was created, which is early enough because it is
    // first read in the step below.
    AddRecorder(killer, "k").onFrame = [&](Recorder&) { victim.Destroy(); };
    AddRecorder(victim, "v");
    engine.Step();
    // The victim still gets v.first, since first frames precede the killer's frame. Once destroyed
    // it misses v.frame and v.after, and its teardown follows at the end of the same step.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"k.create", "k.activate", "v.create", "v.activate", "k.first",
                                        "v.first", "k.frame", "k.after", "v.deactivate", "v.destroy"}));
}

TEST_F(LifecycleTest, ChildrenGoWithTheirParentParentsFirst) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child", &parent);
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    // A weak reference turns false as soon as Destroy is called, while the teardown moments wait
    // for the end of the step.
    WeakRef<SceneObject> childRef(&child);
    journal.clear();
    parent.Destroy();
    EXPECT_FALSE(childRef) << "children read destroyed at once";
    engine.Step();
    // Teardown takes two passes over the tree: everything is deactivated, parents first, and only
    // then destroyed in the same order.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.deactivate", "c.deactivate", "p.destroy", "c.destroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject& object = SceneObject::Create("A");
    Recorder& a = AddRecorder(object, "a");
    AddRecorder(object, "b");
    a.Destroy();
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u) << "a destroyed component is no longer found";
    engine.Step();
    // Components() is read after the step because the flush is what removes the destroyed
    // component from the object.
    ASSERT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(object.GetComponent<Recorder>()->label, "b");
}

TEST_F(LifecycleTest, DestroyDuringOnDestroyIsFlushedInTheSameFrame) {
    SceneObject& first = SceneObject::Create("First");
    SceneObject& second = SceneObject::Create("Second");
    struct Chain : Component {
        WeakRef<SceneObject> next;
        // The second object is destroyed while the first is being flushed, so the flush has to go
        // on until nothing is waiting. A single step must leave no object behind.
        void OnDestroy() override {
            if (next)
                next->Destroy();
        }
    };
    first.AddComponent<Chain>().next = &second;
    first.Destroy();
    engine.Step();
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

// Moves its object to the back of its siblings at one teardown moment, as UI code may.
class MovesToBack : public Component {
public:
    bool onDestroy = false;  // otherwise on deactivation

protected:
    void OnDeactivate() override {
        if (!onDestroy)
            Object().SetAsLastSibling();
    }
    void OnDestroy() override {
        if (onDestroy)
            Object().SetAsLastSibling();
    }
};

struct ReorderCase {
    const char* name;
    bool onDestroy;
    std::vector<std::string> journal;

    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const ReorderCase& c, std::ostream* out) { *out << c.name; }
};

class TeardownReorderTest : public LifecycleTest, public ::testing::WithParamInterface<ReorderCase> {};

// The first child moves itself behind its siblings while the parent's children are being told. A
// walk by position over the changing list would then skip b and reach a twice.
TEST_P(TeardownReorderTest, EveryChildIsToldOnceWhenSiblingsMoveDuringTeardown) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& first = SceneObject::Create("First", &parent);
    first.AddComponent<MovesToBack>([](MovesToBack& m) { m.onDestroy = GetParam().onDestroy; });
    AddRecorder(first, "a");
    AddRecorder(SceneObject::Create("Second", &parent), "b");
    AddRecorder(SceneObject::Create("Third", &parent), "c");
    journal.clear();
    parent.Destroy();
    engine.Step();
    EXPECT_EQ(journal, GetParam().journal);
}

// When the move happens on deactivation, the destroy pass sees the new order b, c, a. When it
// happens on destruction, that pass already has its order and stays with a, b, c.
INSTANTIATE_TEST_SUITE_P(Moments, TeardownReorderTest,
                         ::testing::Values(ReorderCase{"OnDeactivate",
                                                       false,
                                                       {"a.deactivate", "b.deactivate", "c.deactivate",
                                                        "b.destroy", "c.destroy", "a.destroy"}},
                                           ReorderCase{"OnDestroy",
                                                       true,
                                                       {"a.deactivate", "b.deactivate", "c.deactivate",
                                                        "a.destroy", "b.destroy", "c.destroy"}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(EngineShutdown, DestroysEverythingIncludingKeptObjects) {
    journal.clear();
    {
        Engine engine;
        SceneObject& object = SceneObject::Create("A");
        // Being kept protects an object from scene loads, not from the end of its engine.
        object.KeepAcrossLoads();
        AddRecorder(object, "a");
        journal.clear();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a.deactivate", "a.destroy"}));
}

}  // namespace
}  // namespace wr
