/*
 * Presses a button made by UiBuilder and reads its scale as the engine runs, to check that the
 * squeeze gets along with other tweens on the same object. Most tests call the pointer handlers
 * directly; the last sends pointer events through the engine so that a real click results.
 */
#include "JuicyButton.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "UIJuice.h"
#include "UiBuilder.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Screen.h"
#include "support/MathPrinters.h"
#include "tween/Tweens.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace wr {
namespace {

class JuicyButtonTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the engine already exists when the scene
    // objects are created. IconButton itself attaches the JuicyButton fetched here.
    JuicyButtonTest() {
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        button = &UiBuilder::IconButton(canvas, "Button", {0.5f, 0.5f}, {0, 0}, 200, Color::White(),
                                        UiIcon::Pause);
        juicy = button->GetComponent<JuicyButton>();
        engine.Step();
    }
    float Scale() const { return button->Object().LocalScale().x; }

    Engine engine;
    Button* button = nullptr;
    JuicyButton* juicy = nullptr;
};

TEST_F(JuicyButtonTest, SqueezesWhilePressedAndSpringsBack) {
    juicy->OnPointerDown({});
    engine.RunSeconds(0.1f);
    EXPECT_NEAR(Scale(), juicy->pressedScale, 1e-4);
    juicy->OnPointerUp({});
    engine.RunSeconds(0.3f);
    EXPECT_NEAR(Scale(), 1, 1e-4);
}

TEST_F(JuicyButtonTest, ADisabledButtonNeitherSqueezesNorSprings) {
    button->interactable = false;
    juicy->OnPointerDown({});
    engine.RunSeconds(0.1f);
    // Compared exactly, since no tween may have touched the scale.
    EXPECT_EQ(Scale(), 1);
}

TEST_F(JuicyButtonTest, APressDuringTheSlideInLetsItArrive) {
    auto& rect = *button->GetComponent<RectTransform>();
    // Read before EnterFrom, which displaces the button.
    const Vector2 home = rect.AnchoredPosition();
    UIJuice::EnterFrom(rect, {0, 300}, 0, 0.5f);
    engine.RunSeconds(0.1f);
    juicy->OnPointerDown({});
    juicy->OnPointerUp({});
    // The press comes 0.1 s into a slide of 0.5 s, so 0.6 s is ample for the rest. A press that
    // stopped every tween of the button would leave it short of home.
    engine.RunSeconds(0.6f);
    EXPECT_EQ(rect.AnchoredPosition(), home);
}

TEST_F(JuicyButtonTest, AHeldButtonStaysSqueezedThroughItsBreathing) {
    // As the menu's play button breathes: a loop of its own on the button's scale.
    Tweens::Scale(button->Object(), Vector3::One() * 1.05f, 0.8f).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
    juicy->OnPointerDown({});
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(Scale(), juicy->pressedScale, 1e-4);
    juicy->OnPointerUp({});
    engine.RunSeconds(1.0f);
    EXPECT_GT(Scale(), 1) << "it breathes again once released";
}

TEST_F(JuicyButtonTest, WhatAClickStartsOutlivesTheSpringBack) {
    // As a settings switch does: its click punches the button's scale.
    button->AddClickListener([this] {
        Tweens::Kill(button->Object(), true);
        Tweens::PunchScale(button->Object(), {0.12f, 0.12f, 0.12f}, 0.25f, 6, 1).SetUnscaled();
    });
    const Vector2 centre{static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2};
    engine.PushPointer(centre, true);
    // Both events are pushed before the first step.
    engine.PushPointer(centre, false);
    float peak = 0;
    // Thirty steps of 0.01 s outlast the 0.25 s punch. The peak is kept because the punch swings
    // back before the loop ends.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step(0.01);
        peak = std::max(peak, Scale());
    }
    EXPECT_GT(peak, 1.09f) << "the punch shows";
}

}  // namespace
}  // namespace wr
