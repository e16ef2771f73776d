#include "UIManager.h"

#include <gtest/gtest.h>

#include <string>

#include "FailReason.h"
#include "GameEvents.h"
#include "LevelHud.h"
#include "UiBuilder.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "support/MathPrinters.h"
#include "ui/Button.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {
namespace {

struct TimeCase {
    int seconds;
    const char* shown;
};

class TimerFormat : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimerFormat, ShowsTwoDigitMinutesAndSeconds) {
    EXPECT_EQ(UIManager::FormatTime(GetParam().seconds), GetParam().shown);
}

// Minutes do not carry over into hours: 3600 s read 60:00, and 6000 s need a third digit, 100:00.
INSTANTIATE_TEST_SUITE_P(, TimerFormat,
                         ::testing::Values(TimeCase{0, "00:00"}, TimeCase{5, "00:05"}, TimeCase{59, "00:59"},
                                           TimeCase{60, "01:00"}, TimeCase{75, "01:15"},
                                           TimeCase{3599, "59:59"}, TimeCase{3600, "60:00"},
                                           TimeCase{6000, "100:00"}));

class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() {
        // The engine is a member and thus already exists when this body runs. The step lets the
        // new HUD start before a test raises events.
        ui = LevelHud::Build().GetComponent<UIManager>();
        engine.Step();
    }
    const UiText& Timer() const { return *ui->timerText.Get(); }

    Engine engine;
    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, FrozenTintWinsOverTheWarningAndThawingRestoresIt) {
    // Read before the first timer event, as the colour to which the timer must return at the end.
    const Color normal = Timer().color;
    GameEvents::RaiseTimerChanged(9, true);
    EXPECT_EQ(Timer().text, "00:09");
    EXPECT_EQ(Timer().color, ui->timerWarningColor);
    GameEvents::SetTimerFrozen(true);
    EXPECT_EQ(Timer().color, ui->timerFrozenColor);
    // A tick during the freeze must not paint the warning colour over the frozen one.
    GameEvents::RaiseTimerChanged(8, true);
    EXPECT_EQ(Timer().color, ui->timerFrozenColor);
    GameEvents::SetTimerFrozen(false);
    // Thawing goes back to the warning and not to the normal colour, because the last tick at 8 s
    // carried the warning flag.
    EXPECT_EQ(Timer().color, ui->timerWarningColor);
    GameEvents::RaiseTimerChanged(61, false);
    EXPECT_EQ(Timer().color, normal);
    GameEvents::BeginLevel(false);
}

TEST_F(UIManagerTest, CompletePanelFillsTheEarnedStarsAndThrowsConfetti) {
    ui->ShowLevelComplete(2);
    SceneObject* panel = ui->levelCompletePanel.Get();
    ASSERT_TRUE(panel && panel->ActiveSelf());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ui->stars[static_cast<std::size_t>(i)]->color,
                  i < 2 ? ui->starFilledColor : ui->starEmptyColor);
    SceneObject* card = panel->Find(UiBuilder::CardPath);
    SceneObject* layer = card->Find("ConfettiLayer");
    ASSERT_NE(layer, nullptr);
    int confetti = 0, sparkles = 0;
    for (SceneObject* child : layer->Children())
        confetti += child->Name() == "Confetti";
    for (SceneObject* child : card->Children())
        sparkles += child->Name() == "Sparkle";
    EXPECT_EQ(confetti, 165);
    EXPECT_EQ(sparkles, 2 * 14);
    // Drawn before everything else on the card: the pieces never cover the stars or the buttons.
    EXPECT_EQ(layer->SiblingIndex(), 0);
    engine.RunSeconds(4.6f);  // every piece is gone by the end of its flight
    EXPECT_EQ(layer->Find("Confetti"), nullptr);
    EXPECT_EQ(card->Find("Sparkle"), nullptr);
}

TEST_F(UIManagerTest, TheFailIconPopsOnItsOwnTimeAfterThePageHasShown) {
    ui->ShowLevelFail(FailReason::TimeUp);
    const SceneObject& icon = ui->failIcon->Object();
    double grewAt = -1;
    for (double at = 0.01; at < 0.8; at += 0.01) {
        engine.Step(0.01);
        if (grewAt < 0 && icon.LocalScale().x > 0)
            grewAt = at;
    }
    // Its own pop waits 0.3 s and lasts 0.4 s; the page's pop of its card would start it at 0.24 s.
    EXPECT_NEAR(grewAt, 0.31, 0.015);
    EXPECT_EQ(icon.LocalScale().x, 1);
}

// A panel's card is its window's one child and holds its title and buttons: nothing of the card shows
// before its content does, and the content grows with it.
TEST_F(UIManagerTest, ThePanelsCardComesWithItsContent) {
    for (bool complete : {true, false}) {
        SceneObject* panel = complete ? ui->levelCompletePanel.Get() : ui->levelFailPanel.Get();
        complete ? ui->ShowLevelComplete(3) : ui->ShowLevelFail(FailReason::TimeUp);
        const SceneObject& card = *panel->Find(UiBuilder::CardPath);
        ASSERT_EQ(panel->Find("Window")->Children().size(), 1u);
        const SceneObject& button = (complete ? ui->nextLevelButton : ui->failRetryButton)->Object();
        EXPECT_EQ(button.Parent(), &card);
        engine.Step(0.1f);  // the backdrop fades in, the card waits for its pop
        EXPECT_EQ(card.LocalScale().x, 0);
        engine.Step(0.15f);
        EXPECT_GT(card.LocalScale().x, 0.2f);
        EXPECT_EQ(button.LocalScale().x, 1);  // it grows as part of the card, never after it
        panel->SetActive(false);
    }
}

}  // namespace
}  // namespace wr
