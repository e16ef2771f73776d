#include "JuicyButton.h"

#include <gtest/gtest.h>

#include "UIJuice.h"
#include "UiBuilder.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "support/MathPrinters.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace wr {
namespace {

class JuicyButtonTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(Scale(), 1);
}

TEST_F(JuicyButtonTest, APressDuringTheSlideInLetsItArrive) {
    auto& rect = *button->GetComponent<RectTransform>();
    const Vector2 home = rect.AnchoredPosition();
    UIJuice::EnterFrom(rect, {0, 300}, 0, 0.5f);
    engine.RunSeconds(0.1f);
    juicy->OnPointerDown({});
    juicy->OnPointerUp({});
    engine.RunSeconds(0.6f);
    EXPECT_EQ(rect.AnchoredPosition(), home);
}

}  // namespace
}  // namespace wr
