/*
 * Checks how an object's placement and activity follow from its parent, and how lookups walk the
 * tree. The fixture puts a child at local x 1 under a parent that is moved, turned by 90 degrees
 * and doubled in x and y. The tests then move, reparent or search from there. Composed placements
 * are compared with a tolerance, as rotation leaves rounding errors.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Engine.h"
#include "support/ExpectNear.h"

namespace wr {
namespace {

class TransformTest : public ::testing::Test {
protected:
    // Declared first because the two objects below are created in it.
    Engine engine;
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = SceneObject::Create("Child", &parent);
    void SetUp() override {
        parent.SetLocalPosition({10, 5, 1});
        parent.SetLocalRotation(90);
        parent.SetLocalScale({2, 2, 1});
        child.SetLocalPosition({1, 0, 0});
    }
};

TEST_F(TransformTest, WorldPlacementComposesScaleRotationAndTranslation) {
    // Local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved by (10, 5, 1).
    ExpectNear(child.Position(), {10, 7, 1}, 1e-4f);
    EXPECT_FLOAT_EQ(child.Rotation(), 90);
    ExpectNear(child.WorldScale(), {2, 2, 1}, 1e-4f);
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({0.3f, -0.2f, 0})), {0.3f, -0.2f, 0}, 1e-4f);
}

TEST_F(TransformTest, SetPositionWritesTheLocalValueThatLandsThere) {
    child.SetPosition({8, 5, 1});
    // The way back: (8, 5) less (10, 5) is (-2, 0), turned back by 90 degrees (0, 2), and halved
    // (0, 1).
    ExpectNear(child.LocalPosition(), {0, 1, 0}, 1e-4f);
    ExpectNear(child.Position(), {8, 5, 1}, 1e-4f);
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacement) {
    SceneObject& other = SceneObject::Create("Other");
    other.SetLocalPosition({-3, 0, 0});

    // Keeping the world placement rewrites the local one: x becomes 10 - (-3) = 13, which the
    // second reparenting then carries over unchanged.
    child.SetParent(&other, true);
    ExpectNear(child.Position(), {10, 7, 1}, 1e-4f);
    ExpectNear(child.WorldScale(), {2, 2, 1}, 1e-4f);
    EXPECT_FLOAT_EQ(child.Rotation(), 90);

    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {13, 7, 1}, 1e-4f);
    EXPECT_EQ(parent.Children().size(), 1u);
    EXPECT_TRUE(other.Children().empty());
}

TEST_F(TransformTest, PlacementVersionChangesOnlyWithThePlacement) {
    ExpectNear(child.TransformPoint({}), {10, 7, 1}, 1e-4f);
    const std::uint64_t placed = child.PlacementVersion();
    // Both setters repeat values already in place, so neither may count as a change.
    child.SetLocalPosition({1, 0, 0});
    parent.SetLocalRotation(90);
    EXPECT_EQ(child.PlacementVersion(), placed) << "the values it already had";

    parent.SetLocalScale({3, 2, 1});
    // The child's offset of 1 along x is now tripled, and the turn makes it 3 along y: 5 + 3 = 8.
    ExpectNear(child.TransformPoint({}), {10, 8, 1}, 1e-4f);
    const std::uint64_t scaled = child.PlacementVersion();
    EXPECT_NE(scaled, placed) << "a parent's change";
    child.SetParent(nullptr, false);
    EXPECT_NE(child.PlacementVersion(), scaled) << "a new parent";
}

TEST_F(TransformTest, ReparentingUnderADescendantIsRefused) {
    // Accepting this would make a loop of parents, so both links must stay as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.SetActive(false);
    child.SetParent(&hidden);
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    SceneObject& second = SceneObject::Create("Second", &parent);
    SceneObject::Create("Leaf", &second);
    EXPECT_EQ(second.SiblingIndex(), 1);
    second.SetAsFirstSibling();
    EXPECT_EQ(parent.Children().front(), &second);
    // The path is followed one name per level, and a missing name gives null instead of the last
    // object found.
    EXPECT_EQ(parent.Find("Second/Leaf")->Name(), "Leaf");
    EXPECT_EQ(parent.Find("Second/Missing"), nullptr);
}

TEST_F(TransformTest, ComponentLookupWalksTheTree) {
    struct Probe : Component {};
    Probe& onParent = parent.AddComponent<Probe>();
    EXPECT_EQ(child.GetComponentInParent<Probe>(), &onParent);
    EXPECT_EQ(child.GetComponent<Probe>(), nullptr);
    Probe& onChild = child.AddComponent<Probe>();
    EXPECT_EQ(parent.GetComponentsInChildren<Probe>().size(), 2u);
    child.SetActive(false);
    // Inactive objects are left out unless asked for with true. The child's probe then comes last,
    // after the parent's own.
    EXPECT_EQ(parent.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(parent.GetComponentsInChildren<Probe>(true).back(), &onChild);
}

}  // namespace
}  // namespace wr
