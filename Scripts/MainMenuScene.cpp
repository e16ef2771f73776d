#include "MainMenuScene.h"

#include "GameLook.h"
#include "HandArt.h"
#include "LevelLoader.h"
#include "LevelMapPanel.h"
#include "MainMenuUI.h"
#include "MenuSnake.h"
#include "SceneBackground.h"
#include "UiArt.h"
#include "UiBuilder.h"
#include "core/SceneObject.h"
#include "render/Camera.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {

namespace {

constexpr Color CardColor = Color::FromBytes(255, 248, 236);
constexpr Color Green = Color::FromBytes(76, 196, 90);
constexpr Color Purple = Color::FromBytes(140, 100, 230);
constexpr Color Gold = Color::FromBytes(255, 200, 40);
constexpr float TaglineWidth = 940;
constexpr float SwitchSide = 220;
constexpr float SwitchIconSide = SwitchSide * UiBuilder::IconShare;

/// Where a label sits in its button: its centre and size.
struct Spot {
    Vector2 position, size;
};

/// The smaller line a button carries under its caption.
struct ButtonLine {
    const char* name;
    const char* text;
    float fontSize;
    Spot spot;
};

/// A text button with its caption moved up and a line of its own under it; gives the line's label.
UiText& LinedButton(SceneObject& column, const char* name, Vector2 position, Vector2 size, Color face,
                    const char* caption, Spot captionSpot, const ButtonLine& line) {
    Button& button = UiBuilder::TextButton(column, name, position, size, face, caption);
    UiBuilder::Place(*button.Object().Find("Label"), {0.5f, 0.5f}, captionSpot.position, captionSpot.size);
    SceneObject& object = SceneObject::Create(line.name, &button.Object());
    UiBuilder::Place(object, {0.5f, 0.5f}, line.spot.position, line.spot.size);
    UiText& label = UiBuilder::Label(object, line.text, line.fontSize);
    label.autoSize = true;
    return label;
}

void BuildColumn(SceneObject& canvas, MainMenuUI& menu) {
    SceneObject& column = SceneObject::Create("MenuColumn", &canvas);
    UiBuilder::Place(column, {0.5f, 0.5f}, {0, 0}, {1080, 1600});

    SceneObject& title = SceneObject::Create("Title", &column);
    UiBuilder::Place(title, {0.5f, 0.5f}, {0, 400}, {920, 260});
    UiText& titleText = UiBuilder::Label(title, "Wriggle Room", 150, Gold);
    titleText.outline.width = 0.35f;
    titleText.autoSize = true;

    SceneObject& tagline = SceneObject::Create("Tagline", &column);
    UiBuilder::Place(tagline, {0.5f, 0.5f}, {0, 170}, {TaglineWidth, 90});
    UiBuilder::Label(tagline, "Clear the way. Let them wriggle out!", 54).autoSize = true;

    // The best stars of all levels, between the tagline and PLAY.
    SceneObject& stars = SceneObject::Create("StarsTotal", &column);
    UiBuilder::Place(stars, {0.5f, 0.5f}, {0, 55}, {420, 100});
    SceneObject& star = SceneObject::Create("Star", &stars);
    constexpr float StarSide = 96;
    UiBuilder::Place(star, {0.5f, 0.5f}, {-70, 0}, {StarSide, StarSide});
    UiBuilder::Picture(star, UiArt::Star(StarSide), Gold);
    SceneObject& count = SceneObject::Create("Count", &stars);
    UiBuilder::Place(count, {0.5f, 0.5f}, {70, 0}, {180, 90});
    UiText& countText = UiBuilder::Label(count, "0", 72, Gold);
    countText.horizontalAlignment = HorizontalAlignment::Left;
    countText.autoSize = true;
    menu.starsText = &countText;

    // PLAY with the level it continues under it.
    menu.playLevelText =
        &LinedButton(column, "PlayButton", {0, -140}, {560, 240}, Green, "PLAY", {{0, 30}, {500, 130}},
                     {"LevelLabel", "LEVEL 1", 52, {{0, -68}, {460, 60}}});
    menu.playButton = menu.playLevelText->Object().Parent()->GetComponent<Button>();
    // Today's puzzle, with the streak of days under its name.
    menu.dailyStreakText =
        &LinedButton(column, "DailyButton", {-190, -380}, {330, 170}, Gold, "DAILY", {{0, 22}, {290, 90}},
                     {"StreakLabel", "STREAK 0", 40, {{0, -46}, {290, 50}}});
    menu.dailyButton = menu.dailyStreakText->Object().Parent()->GetComponent<Button>();
    // White on the light gold face reads only by a heavy outline, as the gold title's does.
    menu.dailyStreakText->outline.width = 0.35f;
    menu.dailyButton->Object().Find("Label")->GetComponent<UiText>()->outline.width = 0.35f;
    menu.levelsButton = &UiBuilder::IconButton(column, "LevelsButton", {0.5f, 0.5f}, {90, -380}, 150,
                                               GameLook::MapLevelColor, UiIcon::Levels);
    menu.settingsButton = &UiBuilder::IconButton(column, "SettingsButton", {0.5f, 0.5f}, {280, -380}, 150,
                                                 Purple, UiIcon::Settings);
}

/// A switch on the settings card with its caption under it.
Button& Switch(SceneObject& card, const char* name, const char* caption, float x, UiIcon icon) {
    Button& button = UiBuilder::IconButton(card, name, {0.5f, 0.5f}, {x, 40}, SwitchSide, Green, icon);
    SceneObject& label = SceneObject::Create(std::string(name) + "Caption", &card);
    UiBuilder::Place(label, {0.5f, 0.5f}, {x, -130}, {250, 80});
    UiBuilder::CardLabel(label, caption, 52).autoSize = true;
    return button;
}

void BuildSettings(SceneObject& canvas, MainMenuUI& menu) {
    // As wide as the tagline, which it hides, and below the title, which the backdrop all but hides: nothing
    // of the menu peeks out beside the card.
    SceneObject& panel = UiBuilder::Page(canvas, "SettingsPanel", {TaglineWidth + 40, 820}, CardColor);
    SceneObject& card = *panel.Find(UiBuilder::CardPath);
    RectTransform& window = *panel.Find("Window")->GetComponent<RectTransform>();
    window.SetAnchoredPosition({0, -190});
    SceneObject& heading = SceneObject::Create("SettingsTitle", &card);
    UiBuilder::Place(heading, {0.5f, 1}, {0, -40}, {700, 130});
    UiBuilder::CardTitle(heading, "SETTINGS", 96, Gold).autoSize = true;
    menu.soundButton = &Switch(card, "SoundButton", "SOUND", -260, UiIcon::SoundOn);
    menu.hintsButton = &Switch(card, "HintsButton", "HINTS", 0, UiIcon::SoundOn);
    if (auto* hand = menu.hintsButton->Object().Find("Icon")->GetComponent<UiImage>()) {
        hand->sprite = HandArt::Hand();
        // The glove is taller than wide; a little lower, so its fingertip stays on the face.
        UiBuilder::Place(hand->Object(), {0.5f, 0.5f}, {0, -8}, {104, 130});
    }
    menu.vibrationButton = &Switch(card, "VibrationButton", "VIBRATION", 260, UiIcon::VibrationOn);
    menu.closeSettingsButton =
        &UiBuilder::TextButton(card, "CloseSettingsButton", {0, -290}, {440, 140}, Purple, "DONE");
    menu.settingsPanel = &panel;
    menu.settingsWindow = &window;
    menu.soundOnSprite = UiArt::Icon(UiIcon::SoundOn, SwitchIconSide);
    menu.soundOffSprite = UiArt::Icon(UiIcon::SoundOff, SwitchIconSide);
    menu.vibrationOnSprite = UiArt::Icon(UiIcon::VibrationOn, SwitchIconSide);
    menu.vibrationOffSprite = UiArt::Icon(UiIcon::VibrationOff, SwitchIconSide);
}

}  // namespace

MainMenuUI& MainMenuScene::Build() {
    auto& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();
    camera.clearColor = Color::FromBytes(58, 44, 112);
    SceneBackground::AddTo(camera);
    MenuSnake::Build();
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    return canvas.AddComponent<MainMenuUI>([&](MainMenuUI& menu) {
        BuildColumn(canvas, menu);
        BuildSettings(canvas, menu);
        menu.levelMap = &LevelMapPanel::Build(canvas, LevelLoader::DefaultFolder);
    });
}

}  // namespace wr
