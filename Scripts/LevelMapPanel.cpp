/*
 * Builds the level map page with its header, footer and one button per level, then keeps the grid
 * fitted to its viewport. Build reads the level count and the saved progress once and creates the
 * buttons without giving them their grid places. Open shows the page, has Layout work out the
 * columns and place the buttons, and then scrolls to the current level, which needs those columns.
 * While the page is active, OnFrame repeats both steps when the viewport's size differs from the
 * one last laid out. Presses leave through the onPlay and onClose callbacks, which the owner may
 * set after Build.
 */
#include "LevelMapPanel.h"

#include <algorithm>
#include <string>

#include "GameEvents.h"
#include "GameLook.h"
#include "JuicyButton.h"
#include "LevelLoader.h"
#include "Progress.h"
#include "SafeArea.h"
#include "UIJuice.h"
#include "UiArt.h"
#include "UiBuilder.h"
#include "core/AppSignals.h"
#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {

namespace {

constexpr float BandReach = 600;  // how far the bands run past the safe area, over a notch or a bar
constexpr float StarSide = 46;

/// A band along the top or bottom of the safe area, drawn over the rows scrolled out of view.
RectTransform& Band(SceneObject& safe, const char* name, bool top, float height, Color color) {
    // The anchors stretch the band across the full width of one edge, and the offsets count from
    // that edge. A header of height 230 runs from 230 units below the safe area's top to 600 above
    // it; a footer of 50 runs from 600 below the bottom to 50 above.
    SceneObject& band = SceneObject::Create(name, &safe);
    auto& rect = band.AddComponent<RectTransform>();
    rect.SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    rect.SetOffsetMin({0, top ? -height : -BandReach});
    rect.SetOffsetMax({0, top ? BandReach : height});
    UiBuilder::Picture(band, nullptr, color);
    return rect;
}

// The row's width and the star - 2 offset are laid out for three stars: their centres fall at -52,
// 0 and 52.
void AddStars(SceneObject& button, int earned) {
    SceneObject& row = SceneObject::Create("Stars", &button);
    UiBuilder::Place(row, {0.5f, 0.5f}, {0, -44}, {3 * StarSide + 16, StarSide});
    for (int star = 1; star <= Progress::MaxStars; ++star) {
        SceneObject& object = SceneObject::Create("Star" + std::to_string(star), &row);
        UiBuilder::Place(object, {0.5f, 0.5f}, {static_cast<float>(star - 2) * (StarSide + 6), 0},
                         {StarSide, StarSide});
        // The stars lie on top of the button, so they must not take the press meant for it.
        UiBuilder::Picture(object, UiArt::Star(StarSide),
                           star <= earned ? GameLook::StarColor : GameLook::StarSlotColor)
            .raycastTarget = false;
    }
}

}  // namespace

LevelMapPanel& LevelMapPanel::Build(SceneObject& canvas, std::string_view levelsFolder) {
    SceneObject& page = SceneObject::Create("LevelMapPanel", &canvas);
    UiBuilder::Stretch(page);
    UiBuilder::Picture(page, nullptr, GameLook::MapPageColor);  // hides the menu and swallows presses
    // Both numbers are set before any button is made: levelCount bounds the loop below, and Locked
    // and Current read furthest.
    auto& map = page.AddComponent<LevelMapPanel>([&](LevelMapPanel& m) {
        m.levelCount = LevelLoader::Count(levelsFolder);
        m.furthest = Progress::SavedLevel();
    });

    SceneObject& safe = SceneObject::Create("MapSafeArea", &page);
    UiBuilder::Stretch(safe);
    safe.AddComponent<SafeArea>();

    SceneObject& viewport = SceneObject::Create("LevelGrid", &safe);
    RectTransform& view = UiBuilder::Stretch(viewport);
    // Insetting the viewport by the two bands lets the first and last rows come to rest clear of
    // them.
    view.SetOffsetMin({0, FooterHeight});
    view.SetOffsetMax({0, -HeaderHeight});
    UiBuilder::Picture(viewport, nullptr, Color::Clear());  // catches drags between the buttons
    auto& scroller = viewport.AddComponent<ScrollRect>();
    SceneObject& levels = SceneObject::Create("Levels", &viewport);
    // The content starts with no size; Layout sets it once the number of columns is known.
    scroller.content = &UiBuilder::Place(levels, {0.5f, 1}, {0, 0}, {0, 0});
    scroller.snapStep = Pitch;
    map.scroll = &scroller;
    map.content = scroller.content;
    for (int level = 1; level <= map.levelCount; ++level)
        map.AddLevelButton(*scroller.content.Get(), level);

    // The bands come after the grid among the safe area's children, so that they cover the rows
    // that scroll past the viewport.
    RectTransform& header = Band(safe, "MapHeader", true, HeaderHeight, GameLook::MapBandColor);
    SceneObject& title = SceneObject::Create("MapTitle", &header.Object());
    UiBuilder::Place(title, {0.5f, 0}, {0, 50}, {560, 130});
    UiBuilder::Label(title, "LEVELS", 104, GameLook::StarColor).autoSize = true;
    map.closeButton = &UiBuilder::IconButton(header.Object(), "CloseMapButton", {1, 0}, {-SideMargin, 45},
                                             140, GameLook::MapLockedColor, UiIcon::Close);
    Band(safe, "MapFooter", false, FooterHeight, GameLook::MapPageColor);
    UiBuilder::OnClick(map.closeButton, [&map] {
        if (map.onClose)
            map.onClose();
    });
    page.SetActive(false);
    return map;
}

// Colour, padlock and stars are fixed here from the progress read in Build; Open does not refresh
// them. With furthest at 12 of 30 levels, 1 to 11 get the plain colour, 12 the current one, and 13
// onwards are locked.
void LevelMapPanel::AddLevelButton(RectTransform& parent, int level) {
    const bool locked = Locked(level);
    const Color face = locked               ? GameLook::MapLockedColor
                       : level == Current() ? GameLook::MapCurrentColor
                                            : GameLook::MapLevelColor;
    Button& button = UiBuilder::TextButton(parent.Object(), "LevelButton" + std::to_string(level), {0, 0},
                                           {ButtonSide, ButtonSide}, face, std::to_string(level));
    SceneObject& object = button.Object();
    SceneObject& label = *object.Find("Label");
    // Raises the number to leave room for the stars below it.
    UiBuilder::Place(label, {0.5f, 0.5f}, {0, 24}, {ButtonSide - 30, 90});
    if (locked) {
        button.interactable = false;
        button.disabledTint = Color::White();  // the padlock says it, in full colour
        label.SetActive(false);
        SceneObject& lock = SceneObject::Create("Lock", &object);
        constexpr float LockSide = 100;
        UiBuilder::Place(lock, {0.5f, 0.5f}, {0, 8}, {LockSide, LockSide});
        UiBuilder::Picture(lock, UiArt::Icon(UiIcon::Lock, LockSide), Color{1, 1, 1, 0.85f}).raycastTarget =
            false;
    } else {
        AddStars(object, Progress::BestStars(level));
        object.GetComponent<JuicyButton>()->idlePulse = level == Current();
        button.AddClickListener([this, level] {
            if (onPlay)
                onPlay(level);
        });
    }
    // Layout takes a button's place from its index, so buttons must be added in level order.
    buttons.emplace_back(object.GetComponent<RectTransform>());
}

// Wraps progress past the end of the list: with 30 levels, 31 gives 1 and 60 gives 30. The
// levelCount test also keeps an empty list from dividing by zero.
int LevelMapPanel::Current() const {
    return levelCount > 0 && furthest > levelCount ? (furthest - 1) % levelCount + 1 : furthest;
}

Vector2 LevelMapPanel::ViewportSize() const {
    const ScrollRect* scroller = scroll.Get();
    const auto* view = scroller ? scroller->GetComponent<RectTransform>() : nullptr;
    return view ? view->Size() : Vector2{};
}

// As many columns as the width holds, centred, one level after another along each row.
void LevelMapPanel::Layout() {
    const Vector2 view = ViewportSize();
    // Recorded first, so that OnFrame lays the rows out again only after a further change of size.
    laidOutFor = view;
    // The first button needs ButtonSide and each further one a Pitch. A width of 1080 gives (1080
    // - 100 - 170) / 210 = 3 after truncation, plus 1 = 4 columns. The clamp keeps at least one,
    // even for a zero-sized view.
    columns = std::clamp(static_cast<int>((view.x - 2 * SideMargin - ButtonSide) / Pitch) + 1, 1, MaxColumns);
    // Rounds up, so a part-filled last row counts: 30 levels in 4 columns take 8 rows.
    const int rows = (levelCount + columns - 1) / columns;
    if (RectTransform* rect = content.Get())
        rect->SetSizeDelta({static_cast<float>(columns) * Pitch, static_cast<float>(rows) * Pitch});
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        RectTransform* rect = buttons[i].Get();
        if (!rect)
            continue;
        const int index = static_cast<int>(i);
        // Measured in pitches from the centre line: 4 columns sit at -1.5, -0.5, 0.5 and 1.5.
        // Level 6 has index 5, hence column 1 of row 1, and lands at (-105, -315) from the top
        // centre.
        const float column = static_cast<float>(index % columns) - static_cast<float>(columns - 1) / 2;
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({column * Pitch, -(static_cast<float>(index / columns) + 0.5f) * Pitch});
    }
}

// The current level's row about the middle of the view, on a resting place of the scroll.
void LevelMapPanel::ScrollToCurrent() {
    ScrollRect* scroller = scroll.Get();
    // Zero columns means that Layout has not run yet, and the row could not be computed.
    if (!scroller || columns <= 0)
        return;
    const int row = (Current() - 1) / columns;
    const int rowsInView = std::max(1, static_cast<int>(ViewportSize().y / Pitch));
    // Whole multiples of Pitch agree with snapStep. For level 18 in 4 columns the row is 4; with 7
    // rows in view, 3 go above it, so the scroll goes to row 1, at 210. Rows near the top stop at
    // 0.
    scroller->ScrollTo(static_cast<float>(std::max(0, row - (rowsInView - 1) / 2)) * Pitch);
}

void LevelMapPanel::Open() {
    open = true;
    Object().SetActive(true);
    Layout();
    ScrollToCurrent();
    const ScrollRect* scroller = scroll.Get();
    UIJuice::ShowPage(&Object(), scroller ? scroller->GetComponent<RectTransform>() : nullptr);
    GameEvents::PanelShown().Raise("levels");
}

void LevelMapPanel::Close() {
    // Cleared at once, so the wheel handler ignores turns even if the page is still active while
    // it hides.
    open = false;
    const ScrollRect* scroller = scroll.Get();
    UIJuice::HidePage(&Object(), {}, scroller ? scroller->GetComponent<RectTransform>() : nullptr);
}

void LevelMapPanel::OnActivate() {
    // The handler captures this, so the subscription is held only between activation and
    // deactivation. One notch moves the list by one row.
    wheel = Subscription(AppSignals::Current().WheelTurned, [this](float notches) {
        if (ScrollRect* scroller = scroll.Get(); scroller && open)
            scroller->ScrollBy(notches * Pitch);
    });
}

void LevelMapPanel::OnDeactivate() {
    wheel.Reset();
}

// The screen turned or changed size: the rows fit it again.
void LevelMapPanel::OnFrame() {
    if (ViewportSize() != laidOutFor) {
        Layout();
        // A new column count puts levels in other rows, so the old scroll position no longer fits;
        // whatever the player had scrolled to gives way to the current level.
        ScrollToCurrent();
    }
}

void LevelMapPanel::Inspect(InspectFields& components) const {
    components.AddFields("LevelMapPanel")
        .Add("open", open)
        .Add("levels", levelCount)
        .Add("furthest", furthest)
        .Add("current", Current())
        .Add("columns", columns);
}

}  // namespace wr
