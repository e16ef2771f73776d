// The main menu's layout on the screens the game is played on.
#include "MainMenuScene.h"

#include <gtest/gtest.h>

#include <optional>

#include "MainMenuUI.h"
#include "MenuSnake.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Screen.h"
#include "render/Camera.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiText.h"

namespace wr {
namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    std::optional<Rect> safeArea;
};

class MainMenuSceneTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    /// The menu on the case's screen, after its first frame.
    MainMenuUI& Open() {
        Screen::SetSize(GetParam().width, GetParam().height);
        engine.Screen().safeAreaOverride = GetParam().safeArea;
        MainMenuUI& menu = MainMenuScene::Build();
        engine.Step();
        return menu;
    }

    Engine engine;
};

// The open settings card stays below the title, and both stay inside the safe area.
TEST_P(MainMenuSceneTest, SettingsCardLeavesTheTitleInView) {
    MainMenuUI& menu = Open();
    menu.OpenSettings();
    engine.RunSeconds(2);  // the title has dropped in and the card has sprung up

    const auto title =
        menu.playButton->Object().Parent()->Find("Title")->GetComponent<RectTransform>()->WorldCorners();
    const auto card = menu.settingsWindow->WorldCorners();
    const Rect safe = Screen::SafeArea();
    EXPECT_LT(card[1].y, title[0].y);  // the card's top under the title's bottom
    EXPECT_LE(title[1].y, safe.y + safe.height);
    EXPECT_GE(card[0].y, safe.y);
}

// The open settings card hides the tagline under it, its first and last letters too.
TEST_P(MainMenuSceneTest, SettingsCardHidesTheTagline) {
    MainMenuUI& menu = Open();
    menu.OpenSettings();
    engine.RunSeconds(2);

    const auto tagline =
        menu.playButton->Object().Parent()->Find("Tagline")->GetComponent<RectTransform>()->WorldCorners();
    const auto card = menu.settingsWindow->WorldCorners();
    EXPECT_LE(card[0].x, tagline[0].x);
    EXPECT_GE(card[2].x, tagline[2].x);
    EXPECT_LE(card[0].y, tagline[0].y);
    EXPECT_GE(card[2].y, tagline[2].y);
}

// Title, tagline, stars, PLAY with its level and the settings button stand apart, top to bottom, on screen.
TEST_P(MainMenuSceneTest, ColumnItemsDoNotOverlap) {
    MainMenuUI& menu = Open();
    engine.RunSeconds(2);  // everything has popped in

    SceneObject& column = *menu.playButton->Object().Parent();
    const char* order[] = {"Title", "Tagline", "StarsTotal", "PlayButton", "SettingsButton"};
    std::optional<float> above;
    for (const char* name : order) {
        const auto corners = column.Find(name)->GetComponent<RectTransform>()->WorldCorners();
        if (above) {
            EXPECT_LE(corners[1].y, *above) << name << " reaches into the item above";
        }
        above = corners[0].y;
    }
    const auto play = menu.playButton->Object().GetComponent<RectTransform>()->WorldCorners();
    const auto level = menu.playLevelText->Object().GetComponent<RectTransform>()->WorldCorners();
    const auto label = menu.playButton->Object().Find("Label")->GetComponent<RectTransform>()->WorldCorners();
    EXPECT_GE(level[0].y, play[0].y) << "the level stays inside PLAY";
    EXPECT_LE(level[1].y, label[0].y) << "under the word PLAY";
}

// The idle snake, head included, lies between the settings button and the safe area's bottom edge.
TEST_P(MainMenuSceneTest, IdleSnakeLiesBelowTheButtons) {
    MainMenuUI& menu = Open();
    engine.RunSeconds(2);

    const MenuSnake* snake = engine.FindObject("MenuSnake")->GetComponent<MenuSnake>();
    ASSERT_NE(snake, nullptr);
    const Camera& camera = *Camera::Main();
    const float pixelsPerUnit = static_cast<float>(GetParam().height) / (2 * camera.orthographicSize);
    // Half the head's length, the longest reach of the head (1.55 body thicknesses) from the line.
    const float reach = snake->thickness * 1.55f / 2 * pixelsPerUnit;
    const float buttonsEnd = menu.settingsButton->Object().GetComponent<RectTransform>()->WorldCorners()[0].y;
    const Rect safe = Screen::SafeArea();
    for (const Vector3& point : snake->points) {
        const Vector3 screen = camera.WorldToScreen(point);
        EXPECT_LT(screen.y + reach, buttonsEnd);
        EXPECT_GT(screen.y - reach, safe.y);
        EXPECT_GT(screen.x - reach, safe.x);
        EXPECT_LT(screen.x + reach, safe.x + safe.width);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuSceneTest,
                         ::testing::Values(ScreenCase{"phone", 1080, 1920, {}},
                                           ScreenCase{"notched", 1170, 2532, Rect{0, 102, 1170, 2289}},
                                           ScreenCase{"tablet", 2048, 1536, {}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace wr
