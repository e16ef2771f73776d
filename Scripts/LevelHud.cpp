/*
 * The level scene's interface is built here in code: the top pills, the pause button, the booster
 * bar and the complete, fail and pause pages. Build creates the canvas and the HUD first, because
 * the two controllers added afterwards need its labels and buttons. Each page builder creates its
 * objects and stores pointers to them in the UIManager or PauseMenu it is given. The builders only
 * lay things out and wire them; they attach no click handlers themselves.
 */
#include "LevelHud.h"

#include "BoosterBarBuilder.h"
#include "PauseMenu.h"
#include "SafeArea.h"
#include "UIManager.h"
#include "UiArt.h"
#include "UiBuilder.h"
#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {

namespace {

constexpr Color PillColor = Color::FromBytes(40, 32, 78, 220);
constexpr Color CardColor = Color::FromBytes(255, 248, 236);
constexpr Color Green = Color::FromBytes(76, 196, 90);
constexpr Color Orange = Color::FromBytes(255, 150, 50);
constexpr Color Blue = Color::FromBytes(70, 160, 245);
constexpr Color Purple = Color::FromBytes(140, 100, 230);
constexpr Color Red = Color::FromBytes(235, 80, 90);
// A frozen clock's pill: a pale icy rim round a cold core, glazed at the top.
constexpr Color FrostRimColor = Color::FromBytes(200, 238, 255);
constexpr Color FrostCoreColor = Color::FromBytes(18, 48, 92, 240);
constexpr Color FrostGlazeColor = Color::FromBytes(220, 245, 255, 46);
constexpr float FrostRim = 7;

// The anchor is the middle of the card's top edge, so a negative y such as -40 hangs the title
// below that edge.
UiText& Heading(SceneObject& card, const char* name, const char* text, float y) {
    SceneObject& object = SceneObject::Create(name, &card);
    UiBuilder::Place(object, {0.5f, 1}, {0, y}, {760, 130});
    UiText& label = UiBuilder::CardTitle(object, text, 96, Color::FromBytes(255, 200, 40));
    label.autoSize = true;
    return label;
}

/// A dark rounded pill at the top of the HUD with a label inside.
UiText& TopPill(SceneObject& hud, const char* pillName, const char* labelName, Vector2 anchor,
                Vector2 position, Vector2 size, const char* text) {
    SceneObject& pill = SceneObject::Create(pillName, &hud);
    UiBuilder::Place(pill, anchor, position, size);
    // The pill is decoration, so it must not catch presses meant for what lies behind it.
    UiBuilder::Picture(pill, UiArt::ButtonFace(), PillColor, true).raycastTarget = false;
    SceneObject& label = SceneObject::Create(labelName, &pill);
    // The label is smaller than its pill to leave a margin: a 330 by 120 pill gives the text 290
    // by 90, raised by 4.
    UiBuilder::Place(label, {0.5f, 0.5f}, {0, 4}, size - Vector2{40, 30});
    UiText& shown = UiBuilder::Label(label, text, 64);
    shown.autoSize = true;  // "LEVEL 100" and "100:00" stay inside their pills
    return shown;
}

/// The frost over the pill of the timer label, behind the digits; hidden until the clock freezes.
SceneObject& Frost(UiText& timer, Vector2 pillSize) {
    // Relies on TopPill making the label a direct child of its pill; with another object in
    // between, the frost would cover the wrong parent.
    SceneObject& pill = *timer.Object().Parent();
    SceneObject& frost = SceneObject::Create("Frost", &pill);
    UiBuilder::Stretch(frost);
    // First among the siblings means drawn first, which puts the frost behind the digits although
    // it was created after them.
    frost.SetSiblingIndex(0);
    auto layer = [&](const char* name, Vector2 position, Vector2 size, Color color) {
        SceneObject& object = SceneObject::Create(name, &frost);
        UiBuilder::Place(object, {0.5f, 0.5f}, position, size);
        UiBuilder::Picture(object, UiArt::ButtonFace(), color, true).raycastTarget = false;
    };
    // The rim sticks out by FrostRim on each side: a 250 by 120 pill gets a rim of 264 by 134. The
    // layers are created from back to front, so the core covers all but that edge.
    layer("Rim", {}, pillSize + Vector2{2 * FrostRim, 2 * FrostRim}, FrostRimColor);
    layer("Core", {}, pillSize, FrostCoreColor);
    // For a height of 120 the glaze is 50.4 high and centred 26.4 above the middle. Its top edge
    // lies at 51.6, inside the pill's half height of 60.
    layer("Glaze", {0, pillSize.y * 0.22f}, {pillSize.x - 28, pillSize.y * 0.42f}, FrostGlazeColor);
    frost.SetActive(false);
    return frost;
}

// Carries what BuildHud made to the controllers, which do not exist yet at that point. The
// pointers do not own their objects.
struct Hud {
    UiText* levelText;
    UiText* timerText;
    SceneObject* timerFrost;
    Button* pauseButton;
};

Hud BuildHud(SceneObject& canvas) {
    SceneObject& hud = SceneObject::Create("HudSafeArea", &canvas);
    UiBuilder::Stretch(hud);
    hud.AddComponent<SafeArea>();  // notches and system bars never cut the HUD
    Hud built{};
    built.levelText = &TopPill(hud, "LevelPill", "LevelText", {0, 1}, {36, -30}, {330, 120}, "LEVEL 1");
    // Shared by the pill and its frost, so the two cannot drift apart in size.
    constexpr Vector2 TimerPillSize{250, 120};
    built.timerText = &TopPill(hud, "TimerPill", "TimerText", {0.5f, 1}, {0, -30}, TimerPillSize, "00:00");
    built.timerFrost = &Frost(*built.timerText, TimerPillSize);
    built.pauseButton =
        &UiBuilder::IconButton(hud, "PauseButton", {1, 1}, {-36, -24}, 132, Blue, UiIcon::Pause);
    // The bar is a child of the safe area too, so it keeps clear of notches along with the pills.
    BoosterBarBuilder::Build(hud);
    return built;
}

void BuildCompletePanel(SceneObject& canvas, UIManager& ui) {
    SceneObject& panel = UiBuilder::Page(canvas, "LevelCompletePanel", {880, 1040}, CardColor);
    SceneObject& card = *panel.Find(UiBuilder::CardPath);
    Heading(card, "CompleteTitle", "LEVEL COMPLETE!", -40);
    // Left, middle, right: the middle star is larger and sits 40 higher than its neighbours.
    const Vector2 starPlaces[] = {{-250, 160}, {0, 200}, {250, 160}};
    const float starSizes[] = {210, 250, 210};
    for (int i = 0; i < 3; ++i) {
        SceneObject& star = SceneObject::Create("Star" + std::to_string(i + 1), &card);
        UiBuilder::Place(star, {0.5f, 0.5f}, starPlaces[i], {starSizes[i], starSizes[i]});
        // The stars enter ui.stars from left to right, so index 0 is Star1. They start in the
        // empty colour, and each is drawn at its own size.
        ui.stars.emplace_back(&UiBuilder::Picture(star, UiArt::Star(starSizes[i]), ui.starEmptyColor));
        ui.stars.back()->raycastTarget = false;
    }
    // The daily puzzle's par beside the player's steps, between the stars and NEXT; shown for it alone.
    SceneObject& par = SceneObject::Create("ParText", &card);
    UiBuilder::Place(par, {0.5f, 0.5f}, {0, 10}, {700, 76});
    ui.parText = &UiBuilder::Label(par, "", 60, Color::FromBytes(96, 70, 150));
    ui.parText->autoSize = true;
    // Starts hidden and without text, so an ordinary level shows no gap or stray label here.
    par.SetActive(false);
    ui.nextLevelButton =
        &UiBuilder::TextButton(card, "NextLevelButton", {0, -110}, {560, 160}, Green, "NEXT");
    ui.retryButton = &UiBuilder::IconButton(card, "CompleteRetryButton", {0.5f, 0.5f}, {-110, -330}, 150,
                                            Orange, UiIcon::Retry);
    ui.completeHomeButton = &UiBuilder::IconButton(card, "CompleteHomeButton", {0.5f, 0.5f}, {110, -330}, 150,
                                                   Purple, UiIcon::Home);
    ui.levelCompletePanel = &panel;
    ui.confettiSprite = UiArt::ConfettiStrip();
}

void BuildFailPanel(SceneObject& canvas, UIManager& ui) {
    SceneObject& panel = UiBuilder::Page(canvas, "LevelFailPanel", {880, 960}, CardColor);
    SceneObject& card = *panel.Find(UiBuilder::CardPath);
    Heading(card, "FailTitle", "TIME'S UP!", -40);
    SceneObject& icon = SceneObject::Create("FailIcon", &card);
    constexpr float IconSide = 260;
    UiBuilder::Place(icon, {0.5f, 0.5f}, {0, 130}, {IconSide, IconSide});
    // The icon is drawn for the same side length as its box; change both through IconSide.
    ui.failIcon = &UiBuilder::Picture(icon, UiArt::Icon(UiIcon::Clock, IconSide), Red);
    ui.failIcon->raycastTarget = false;
    ui.failRetryButton =
        &UiBuilder::TextButton(card, "FailRetryButton", {0, -120}, {560, 160}, Orange, "TRY AGAIN");
    ui.failHomeButton =
        &UiBuilder::IconButton(card, "FailHomeButton", {0.5f, 0.5f}, {0, -320}, 150, Purple, UiIcon::Home);
    ui.levelFailPanel = &panel;
}

void BuildPausePage(SceneObject& canvas, PauseMenu& menu) {
    SceneObject& panel = UiBuilder::Page(canvas, "PausePanel", {760, 900}, CardColor);
    SceneObject& card = *panel.Find(UiBuilder::CardPath);
    Heading(card, "PauseTitle", "PAUSED", -40);
    // The three buttons are 150 high and 190 apart, which leaves gaps of 40 between them.
    menu.resumeButton = &UiBuilder::TextButton(card, "ResumeButton", {0, 110}, {520, 150}, Green, "RESUME");
    menu.retryButton =
        &UiBuilder::TextButton(card, "PauseRetryButton", {0, -80}, {520, 150}, Orange, "RETRY");
    menu.homeButton = &UiBuilder::TextButton(card, "PauseHomeButton", {0, -270}, {520, 150}, Purple, "HOME");
    menu.panel = &panel;
    // Page has to provide a child named Window with a RectTransform, as the result of Find is used
    // directly.
    menu.window = panel.Find("Window")->GetComponent<RectTransform>();
}

}  // namespace

// Returns the canvas, which carries both controllers and is the parent of the HUD and the pages.
SceneObject& LevelHud::Build() {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    // Must come before both AddComponent calls, since their setup functions read hud.
    Hud hud = BuildHud(canvas);
    canvas.AddComponent<UIManager>([&](UIManager& ui) {
        ui.levelText = hud.levelText;
        ui.timerText = hud.timerText;
        ui.timerFrost = hud.timerFrost;
        BuildCompletePanel(canvas, ui);
        BuildFailPanel(canvas, ui);
    });
    // The pause button sits in the HUD while its page belongs to PauseMenu, so the two are joined
    // here.
    canvas.AddComponent<PauseMenu>([&](PauseMenu& menu) {
        menu.pauseButton = hud.pauseButton;
        BuildPausePage(canvas, menu);
    });
    return canvas;
}

}  // namespace wr
