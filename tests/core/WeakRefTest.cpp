/*
 * Checks that a weak reference reads empty from the moment its target is destroyed, whether it
 * refers to an object, a component or an interface the component implements. One test also
 * compares handles, an index plus a generation, to show the slot changing hands once the engine
 * has stepped. Each test declares its Engine before it creates objects, though Create is not
 * handed it.
 */
#include <gtest/gtest.h>

#include "core/Engine.h"

namespace wr {
namespace {

class Marker : public Component {};
class ITouchable {
public:
    virtual ~ITouchable() = default;
    virtual int Touch() = 0;
};
class Touchable : public Component, public ITouchable {
public:
    int Touch() override { return 7; }
};

TEST(WeakRefTest, ReadsEmptyFromDestroyOnAndAfterTheSlotIsReused) {
    Engine engine;
    SceneObject& first = SceneObject::Create("First");
    WeakRef<SceneObject> ref(&first);
    Handle oldHandle = first.GetHandle();
    ASSERT_TRUE(ref);

    first.Destroy();
    EXPECT_FALSE(ref) << "empty at once, before the memory is freed";
    engine.Step();
    EXPECT_FALSE(ref);

    SceneObject& second = SceneObject::Create("Second");
    // The index alone would match the old handle here, so the generation has to tell the two
    // occupants apart.
    EXPECT_EQ(second.GetHandle().index, oldHandle.index) << "the freed slot is reused";
    EXPECT_NE(second.GetHandle().generation, oldHandle.generation);
    EXPECT_FALSE(ref) << "a stale handle never answers for the new occupant";
}

TEST(WeakRefTest, ComponentAndInterfaceReferencesFollowTheComponent) {
    Engine engine;
    SceneObject& object = SceneObject::Create("A");
    Touchable& touchable = object.AddComponent<Touchable>();
    WeakRef<Touchable> component(&touchable);
    WeakRef<ITouchable> asInterface(&touchable);
    ASSERT_TRUE(asInterface);
    EXPECT_EQ(asInterface->Touch(), 7);

    // Destroying the owning object must empty both references at once, with no Step in between.
    object.Destroy();
    EXPECT_FALSE(component);
    EXPECT_FALSE(asInterface);
}

TEST(WeakRefTest, NullAndIs) {
    Engine engine;
    WeakRef<SceneObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Get(), nullptr);
    SceneObject& object = SceneObject::Create("A");
    WeakRef<SceneObject> ref(&object);
    EXPECT_TRUE(ref.Is(&object));
    EXPECT_FALSE(empty.Is(&object));
}

}  // namespace
}  // namespace wr
