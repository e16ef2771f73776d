/*
 * Checks who hears a pointer press: canvases are asked before world colliders, higher sorting
 * order and later place in the tree come first, and one object keeps the press until release. The
 * fixture places elements by screen point, feeds the engine pointer states, and runs a frame after
 * each so that the routing takes place. Buttons and recorders write to one shared journal, so a
 * test compares both who was reached and in what order. The recorders also keep the events
 * themselves for checks of phase and position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Engine.h"
#include "physics/BoxCollider.h"
#include "picking/WorldPicker.h"
#include "render/Camera.h"
#include "support/MathPrinters.h"
#include "ui/AlphaGroup.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/PointerHandler.h"
#include "ui/PointerRouter.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/UiImage.h"

namespace wr {
namespace {

// Writes every pointer moment it hears into a journal, and keeps the events.
class PointerRecorder : public Component {
public:
    // Borrowed, not owned. It has to be set before the first pointer event, since Note writes
    // through it unchecked.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    // Copies in order of arrival, which lets a test look at phases and points after the frames
    // have passed.
    std::vector<PointerEvent> heard;

    void OnPointerDown(const PointerEvent& event) override { Note(".down", event); }
    void OnPointerHeld(const PointerEvent& event) override { Note(".held", event); }
    void OnPointerUp(const PointerEvent& event) override { Note(".up", event); }

private:
    // A cancelled press also arrives through OnPointerUp and is noted as ".up"; just the stored
    // event's phase tells the two apart.
    void Note(const char* moment, const PointerEvent& event) {
        journal->push_back(label + moment);
        heard.push_back(event);
    }
};

// The screen is the 1080 x 1920 reference, so canvas units are pixels. The camera shows the world
// with its origin at the screen's centre (540, 960).
class PointerRoutingTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the engine and the canvas object already
    // exist here.
    PointerRoutingTest() {
        WorldPicker::Install();
        SceneObject::Create("Camera").AddComponent<Camera>();
        canvas.AddComponent<Canvas>();
    }

    // An image element of `size` centred on the screen point `center`, anchored at the parent's
    // lower-left corner.
    SceneObject& AddElement(SceneObject& parent, const char* name, Vector2 center, Vector2 size) {
        SceneObject& object = SceneObject::Create(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        // With both anchors at the parent's lower-left corner, the position is the offset from
        // that corner. A 600 x 800 parent centred on (540, 960) has it at (240, 560), so a child
        // centred on the same point gets (300, 400). The parent must have a RectTransform.
        rect.SetAnchoredPosition(center - parent.GetComponent<RectTransform>()->WorldCorners()[0]);
        rect.SetSizeDelta(size);
        object.AddComponent<UiImage>();
        return object;
    }

    // The button covers 100 pixels to each side of the centre and 50 up and down. The listener
    // keeps the name pointer, not a copy of the text, so pass a string literal or something else
    // that outlives the button.
    Button& AddButton(SceneObject& parent, const char* name, Vector2 center) {
        Button& button = AddElement(parent, name, center, {200, 100}).AddComponent<Button>();
        button.AddClickListener([this, name] { journal.push_back(std::string(name) + ".click"); });
        return button;
    }

    // World (0, 0) lies under screen point (540, 960), so a collider placed there sits right
    // behind an element centred on the screen.
    SceneObject& AddWorldCollider(const char* name, Vector2 worldCenter) {
        SceneObject& object = SceneObject::Create(name);
        object.SetPosition({worldCenter, 0});
        object.AddComponent<BoxCollider>();
        object.AddComponent<PointerRecorder>([&](PointerRecorder& r) {
            r.journal = &journal;
            r.label = name;
        });
        engine.Step();  // the physics world takes up new transforms at the end of a frame
        return object;
    }

    // Runs one frame per pointer state, so that in Tap the press and the release are seen in
    // separate frames.
    void Press(Vector2 at) {
        engine.PushPointer(at, true);
        engine.Step();
    }
    void Release(Vector2 at) {
        engine.PushPointer(at, false);
        engine.Step();
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }

    // Declared before canvas, whose initialiser already creates a scene object; members are built
    // in this order.
    Engine engine;
    SceneObject& canvas = SceneObject::Create("Canvas");
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(PointerRoutingTest, LaterSiblingIsOnTopAndTakesTheClick) {
    Button& first = AddButton(canvas, "First", {540, 960});
    AddButton(canvas, "Second", {540, 960});
    Tap({540, 960});
    EXPECT_EQ(journal, Journal{"Second.click"});

    journal.clear();
    // Moving the first button to the end of its siblings puts it on top, so the same tap now
    // reaches the other button.
    first.Object().SetAsLastSibling();
    Tap({540, 960});
    EXPECT_EQ(journal, Journal{"First.click"});
}

TEST_F(PointerRoutingTest, CanvasWithHigherSortingOrderIsAskedFirst) {
    SceneObject& overlay = SceneObject::Create("Overlay");
    // This canvas comes before "Later" in the tree, so tree order alone would favour the other
    // one; the sorting order has to outweigh it.
    overlay.AddComponent<Canvas>().sortingOrder = 1;
    AddButton(overlay, "Overlay button", {540, 960});
    SceneObject& later = SceneObject::Create("Later");
    later.AddComponent<Canvas>();
    AddButton(later, "Later button", {540, 960});
    Tap({540, 960});
    EXPECT_EQ(journal, Journal{"Overlay button.click"});
}

TEST_F(PointerRoutingTest, OfCanvasesAlikeTheLaterInTheTreeIsAskedFirstAndAnInactiveOneNever) {
    SceneObject& later = SceneObject::Create("Later");
    later.AddComponent<Canvas>();
    AddButton(canvas, "Earlier button", {540, 960});
    AddButton(later, "Later button", {540, 960});
    canvas.SetActive(false);
    canvas.SetActive(true);  // back on after the later one: the tree, not the order of switching, counts
    Tap({540, 960});
    EXPECT_EQ(journal, Journal{"Later button.click"});

    journal.clear();
    // With the later canvas off, the tap has to fall through to the earlier one.
    later.SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(journal, Journal{"Earlier button.click"});
}

TEST_F(PointerRoutingTest, PressOnAButtonsChildClicksTheButton) {
    Button& button = AddButton(canvas, "Play", {540, 960});
    // The icon lies on top of the button and takes no clicks itself, so the press has to go up to
    // its parent.
    AddElement(button.Object(), "Icon", {540, 960}, {50, 50});
    Tap({540, 960});
    EXPECT_EQ(journal, Journal{"Play.click"});
}

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOnTheSameButton) {
    AddButton(canvas, "Left", {300, 960});
    AddButton(canvas, "Right", {800, 960});
    Press({300, 960});
    Release({800, 960});
    // Right spans y 910 to 1010, so the second release, at y 1500, is outside it and over no
    // button at all.
    Press({800, 960});
    Release({800, 1500});
    EXPECT_TRUE(journal.empty());
}

// One pointer path over a button inside a scroll, with the moments it should leave in the journal.
struct ScrollPressCase {
    const char* name;
    float move;       // how far the pointer goes up while held, before it comes back and lets go
    Journal moments;  // the frames held left out
};

class PointerRoutingScrollTest : public PointerRoutingTest,
                                 public ::testing::WithParamInterface<ScrollPressCase> {};

// A press on a button inside a scroll stays the button's until it moves DragThreshold; then the button
// hears its press cancelled (no click, even when let go over it) and the scroll hears a press from
// where the finger went down.
TEST_P(PointerRoutingScrollTest, APressThatMovesFarEnoughBecomesTheScrollsDrag) {
    SceneObject& view = AddElement(canvas, "View", {540, 960}, {600, 800});
    view.AddComponent<ScrollRect>();
    SceneObject& item = AddButton(view, "Item", {540, 960}).Object();
    // Index 0 is the view's recorder and index 1 the item's, as the loop below visits them in that
    // order.
    PointerRecorder* heard[2] = {};
    int index = 0;
    for (SceneObject* object : {&view, &item})
        heard[index++] = &object->AddComponent<PointerRecorder>([&](PointerRecorder& r) {
            r.journal = &journal;
            r.label = object->Name();
        });
    Press({540, 960});
    // Moves in a single frame and stays down. The release afterwards is back at the starting
    // point, over the button, so a missing click can't be put down to where the finger was lifted.
    engine.PushPointer({540, 960 + GetParam().move}, true);
    engine.Step();
    Release({540, 960});

    std::erase_if(journal, [](const std::string& moment) { return moment.ends_with(".held"); });
    EXPECT_EQ(journal, GetParam().moments);
    // In the Jitter case the view hears nothing, and front() on an empty vector would be
    // undefined.
    if (heard[0]->heard.empty())
        return;
    EXPECT_EQ(heard[0]->heard.front().screen, (Vector2{540, 960}));
    // Entry 0 is the item's down. The move is handed over in the very next frame, so the item gets
    // its cancel without a held event first.
    EXPECT_EQ(heard[1]->heard[1].phase, PointerPhase::Cancel);
}

// The two cases lie 4 pixels below and above the threshold, so they keep testing both sides if
// DragThreshold changes.
INSTANTIATE_TEST_SUITE_P(, PointerRoutingScrollTest,
                         ::testing::Values(ScrollPressCase{"Jitter",
                                                           ScrollRect::DragThreshold - 4,
                                                           {"Item.down", "Item.up", "Item.click"}},
                                           ScrollPressCase{"Drag",
                                                           ScrollRect::DragThreshold + 4,
                                                           {"Item.down", "Item.up", "View.down", "View.up"}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PointerRoutingTest, AClickComesAfterEveryComponentOfTheButtonHeardTheRelease) {
    Button& button = AddButton(canvas, "Play", {540, 960});
    // The recorder is added after the Button but still notes its up before the click, so the click
    // can't simply be raised when the Button itself hears the release.
    button.Object().AddComponent<PointerRecorder>([&](PointerRecorder& r) {
        r.journal = &journal;
        r.label = "Feedback";
    });
    Tap({540, 960});
    EXPECT_EQ(journal, (Journal{"Feedback.down", "Feedback.up", "Play.click"}));
}

// Own flag, group flag and the expected outcome; a click needs both flags on.
struct InteractableCase {
    const char* name;
    bool button;
    bool group;
    bool clicks;
};

class ButtonInteractableTest : public PointerRoutingTest,
                               public ::testing::WithParamInterface<InteractableCase> {};

TEST_P(ButtonInteractableTest, OnlyAnInteractableButtonInAnInteractableGroupClicks) {
    SceneObject& page = AddElement(canvas, "Page", {540, 960}, {1080, 1920});
    // The group sits on the parent page, so its flag has to reach the button from above.
    page.AddComponent<AlphaGroup>().interactable = GetParam().group;
    Button& button = AddButton(page, "Ok", {540, 960});
    button.interactable = GetParam().button;
    Tap({540, 960});
    EXPECT_EQ(journal.size(), GetParam().clicks ? 1u : 0u);
    // In the GroupOff case the button's own flag stays true, so IsInteractable has to take the
    // group into account as well.
    EXPECT_EQ(button.IsInteractable(), GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(States, ButtonInteractableTest,
                         ::testing::Values(InteractableCase{"Both", true, true, true},
                                           InteractableCase{"ButtonOff", false, true, false},
                                           InteractableCase{"GroupOff", true, false, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PointerRoutingTest, NonInteractableButtonStillKeepsThePressFromTheWorld) {
    AddWorldCollider("Block", {0, 0});
    // Switched off, the button gives no click but still takes the press, so the recorder on the
    // block behind it must stay silent too.
    AddButton(canvas, "Off", {540, 960}).interactable = false;
    Tap({540, 960});
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerRoutingTest, GroupThatBlocksInputStopsClicksUnderneath) {
    AddButton(canvas, "Below", {540, 960});
    // Added after the button and as large as the screen, so it lies on top of it everywhere.
    SceneObject& cover = AddElement(canvas, "Cover", {540, 960}, {1080, 1920});
    AlphaGroup& group = cover.AddComponent<AlphaGroup>();
    group.alpha = 0;  // invisible does not mean transparent to the pointer
    Tap({540, 960});
    EXPECT_TRUE(journal.empty());

    // The cover's image is still there; the group's flag alone now lets the tap through to the
    // button.
    group.blocksInput = false;
    Tap({540, 960});
    EXPECT_EQ(journal, Journal{"Below.click"});
}

TEST_F(PointerRoutingTest, ImageThatIgnoresInputLetsThePressThrough) {
    AddButton(canvas, "Below", {540, 960});
    // At 400 x 400 the image hides the whole 200 x 100 button, so the click can arrive just by
    // passing through it.
    AddElement(canvas, "Confetti", {540, 960}, {400, 400}).GetComponent<UiImage>()->raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(journal, Journal{"Below.click"});
}

TEST_F(PointerRoutingTest, ButtonOverAWorldColliderTakesThePressAlone) {
    AddWorldCollider("Block", {0, 0});
    AddButton(canvas, "Hammer", {540, 960});
    Tap({540, 960});
    EXPECT_EQ(journal, Journal{"Hammer.click"});
}

TEST_F(PointerRoutingTest, WorldColliderHearsDownHeldEveryFrameAndUpWhereverThePointerIs) {
    AddWorldCollider("Block", {0, 0});
    Press({540, 960});
    engine.PushPointer({900, 100}, true);  // dragged off the collider
    // One pushed state lasts for both frames, and each of them gives a held moment although the
    // pointer has left the collider.
    engine.RunFrames(2);
    Release({900, 100});
    EXPECT_EQ(journal, (Journal{"Block.down", "Block.held", "Block.held", "Block.up"}));
    // The release has to clear the pressed object, or later frames would go on sending it moments.
    EXPECT_EQ(engine.Service<PointerRouter>().PressedObject(), nullptr);
}

TEST_F(PointerRoutingTest, EachMomentCarriesItsFramesScreenAndWorldPointAndPhase) {
    // The camera is centred on the world's origin and shows 10 world units across the screen's height.
    Camera::Main()->orthographicSize = 5;
    auto& block = *AddWorldCollider("Block", {0, 0}).GetComponent<PointerRecorder>();
    Press({540, 960});
    engine.PushPointer({540 + 192, 960}, true);
    engine.Step();
    Release({540, 960 - 384});
    // Stops the test here on a wrong count, as the loop below indexes three events.
    ASSERT_EQ(block.heard.size(), 3u);
    const PointerPhase phases[] = {PointerPhase::Down, PointerPhase::Held, PointerPhase::Up};
    const Vector2 screens[] = {{540, 960}, {732, 960}, {540, 576}};
    // 1920 pixels show 10 units, so a unit is 192 pixels. 732 - 540 = 192 gives x = 1, and 576 -
    // 960 = -384 gives y = -2.
    const Vector3 worlds[] = {{0, 0, 0}, {1, 0, 0}, {0, -2, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(block.heard[i].phase, phases[i]) << i;
        EXPECT_EQ(block.heard[i].screen, screens[i]) << i;
        EXPECT_NEAR(block.heard[i].world.x, worlds[i].x, 1e-4f) << i;
        EXPECT_NEAR(block.heard[i].world.y, worlds[i].y, 1e-4f) << i;
        EXPECT_EQ(block.heard[i].world.z, 0) << i;
    }
}

TEST_F(PointerRoutingTest, PressOnNothingReachesNoOne) {
    AddWorldCollider("Block", {0, 0});
    Press({100, 100});
    EXPECT_EQ(engine.Service<PointerRouter>().PressedObject(), nullptr);
    // The pointer stays down with no object pressed, and the held frames must find no one to tell.
    engine.RunFrames(2);
    Release({540, 960});  // releasing over the collider is not a press on it
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerRoutingTest, PressedObjectDestroyedWhileHeldHearsNothingMore) {
    SceneObject& block = AddWorldCollider("Block", {0, 0});
    Press({540, 960});
    // Destroyed between press and release: neither the next held frame nor the release may reach
    // it any more.
    block.Destroy();
    engine.Step();
    Release({540, 960});
    EXPECT_EQ(journal, Journal{"Block.down"});
}

TEST_F(PointerRoutingTest, PointerHandlerHearsDownAndUpWhileItsGroupIsInteractable) {
    SceneObject& hand = AddElement(canvas, "Hand", {540, 960}, {300, 300});
    auto& handler = hand.AddComponent<PointerHandler>();
    handler.onPointerDown = [this] { journal.push_back("down"); };
    handler.onPointerUp = [this] { journal.push_back("up"); };
    Tap({540, 960});
    EXPECT_EQ(journal, (Journal{"down", "up"}));

    journal.clear();
    // The group is on the handler's own object here, not on a parent, and must silence it all the
    // same.
    hand.AddComponent<AlphaGroup>().interactable = false;
    Tap({540, 960});
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerRoutingTest, ButtonTintShowsPressedAndDisabled) {
    Button& button = AddButton(canvas, "Ok", {540, 960});
    // A reference to the live component, so each check below reads the tint as it stands after the
    // latest frame.
    const UiImage& image = *button.GetComponent<UiImage>();
    Press({540, 960});
    EXPECT_EQ(image.stateTint, button.pressedTint);
    Release({540, 960});
    EXPECT_EQ(image.stateTint, Color::White());
    button.interactable = false;
    // Lets a frame pass without pointer input, so the disabled tint must come from the changed
    // flag and not from a press.
    engine.Step();
    EXPECT_EQ(image.stateTint, button.disabledTint);
}

TEST_F(PointerRoutingTest, ClickListenersAreRemovedById) {
    Button& button = AddButton(canvas, "Ok", {540, 960});
    int extra = button.AddClickListener([this] { journal.push_back("extra"); });
    button.RemoveClickListener(extra);
    // Added after the listener from AddButton, which has already noted its click when this one
    // destroys the button in the middle of the notification.
    button.AddClickListener([&] { button.Object().Destroy(); });  // a listener may end the button
    Tap({540, 960});
    EXPECT_EQ(journal, Journal{"Ok.click"});
}

}  // namespace
}  // namespace wr
