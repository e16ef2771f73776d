/*
 * Checks how pages slide, pop and fade in and out while the game is paused. The fixture builds one
 * hidden page whose window has an active and an inactive child, then sets the time scale to zero,
 * so the animations pass only if they run on unscaled time. The tests show and hide that page,
 * step the engine and compare the window's position, the scales and the group's alpha with their
 * resting values.
 */
#include "UIJuice.h"

#include <gtest/gtest.h>

#include "UiBuilder.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "support/MathPrinters.h"
#include "ui/Canvas.h"

namespace wr {
namespace {

class UIJuiceTest : public ::testing::Test {
protected:
    UIJuiceTest() {
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        page = &UiBuilder::Page(canvas, "Page", {600, 400}, Color::White());
        window = page->Find("Window")->GetComponent<RectTransform>();
        SceneObject& hidden = SceneObject::Create("Hidden", &window->Object());
        UiBuilder::Place(hidden, {0.5f, 0.5f}, {0, 0}, {10, 10});
        hidden.SetActive(false);
        SceneObject& shown = SceneObject::Create("Shown", &window->Object());
        UiBuilder::Place(shown, {0.5f, 0.5f}, {0, 0}, {10, 10});
        engine.Step();
        Time::SetScale(0);  // pages move while the game is paused
    }
    // The scale is set through a static call, so it is put back for whatever runs next.
    ~UIJuiceTest() override { Time::SetScale(1); }

    Engine engine;
    SceneObject* page = nullptr;
    RectTransform* window = nullptr;
};

TEST_F(UIJuiceTest, ShowingTwiceRestartsFromBelowTheSameHome) {
    const Vector2 home = window->AnchoredPosition();
    UIJuice::ShowPage(page);
    engine.RunSeconds(0.2f);
    // The window is still on its way up here. Its home must be the remembered one, not the place
    // it has reached, or each restart would sink the page further.
    UIJuice::ShowPage(page);
    EXPECT_EQ(window->AnchoredPosition(), home + Vector2(0, -260));
    EXPECT_EQ(page->Find("Window")->Find("Hidden")->LocalScale(), Vector3::One());  // not popped
    EXPECT_EQ(page->Find("Window")->Find("Shown")->LocalScale(), Vector3());
    engine.RunSeconds(1);
    EXPECT_EQ(window->AnchoredPosition(), home);
    EXPECT_FLOAT_EQ(UIJuice::Group(*page).alpha, 1);
}

TEST_F(UIJuiceTest, HidingLeavesThePageReadyAndCallsDoneOnceFaded) {
    int done = 0;
    UIJuice::HidePage(page, [&] { ++done; });
    EXPECT_EQ(done, 1);  // already hidden: at once
    UIJuice::ShowPage(page);
    engine.RunSeconds(1);
    UIJuice::HidePage(page, [&] { ++done; });
    // The fade ends between 0.2 and 0.3 s, and done must wait for it.
    engine.RunSeconds(0.2f);
    EXPECT_EQ(done, 1);
    engine.RunSeconds(0.1f);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(page->ActiveSelf());
    // Although the page faded out, its alpha and the window's scale are back at 1 for the next
    // show.
    EXPECT_FLOAT_EQ(UIJuice::Group(*page).alpha, 1);
    EXPECT_EQ(window->Object().LocalScale(), Vector3::One());
}

// Every scene load makes its pages anew: a run that reloads for hours keeps the homes of the living ones
// only.
TEST_F(UIJuiceTest, ForgetsTheHomesOfRectsThatAreGone) {
    UIJuice::ShowPage(page);
    for (int load = 0; load < 20; ++load) {
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        UIJuice::ShowPage(&UiBuilder::Page(canvas, "Page", {600, 400}, Color::White()));
        // One home for the fixture's page and one for this load's; if none were forgotten, the
        // last load would count 21.
        ASSERT_EQ(UIJuice::HomesKept(), 2u) << "load " << load;
        canvas.Destroy();
        engine.Step();
    }
}

}  // namespace
}  // namespace wr
