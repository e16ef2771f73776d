#pragma once
// LevelMapPanel: the main menu's level map, a page over the menu. Every level of the list is a button
// ("LevelButton12") with its number and best stars, in rows that scroll by drag or wheel when they do not
// fit and settle on a row. Levels beyond the furthest reached are locked (a padlock, no press); the
// furthest, which PLAY continues, stands out, and the map opens scrolled to it. A press on an open level
// hands its number to onPlay. Escape and Back reach it through the menu (MainMenuUI).
#include <functional>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"
#include "core/WeakRef.h"

namespace wr {

class Button;
class RectTransform;
class SceneObject;
class ScrollRect;

class LevelMapPanel : public Component {
public:
    static constexpr float ButtonSide = 170;  // canvas units, above UiBuilder::MinTouchSize
    static constexpr float Pitch = 210;       // from one button's centre to the next
    static constexpr float HeaderHeight = 230;
    static constexpr float FooterHeight = 50;
    static constexpr float SideMargin = 50;
    static constexpr int MaxColumns = 10;

    int levelCount = 0;
    int furthest = 1;  // the furthest level reached: every level after it is locked
    WeakRef<ScrollRect> scroll;
    WeakRef<RectTransform> content;
    WeakRef<Button> closeButton;
    std::function<void(int)> onPlay;  // the level pressed
    std::function<void()> onClose;    // the close button pressed

    /// The hidden map on the canvas: a button for each level of the folder, as the saved progress stands.
    static LevelMapPanel& Build(SceneObject& canvas, std::string_view levelsFolder);

    /// Shows the page, its rows fitted to the screen and scrolled to the current level.
    void Open();
    void Close();
    bool IsOpen() const { return open; }
    /// The level that stands out: the furthest reached, or its place in the list once play has wrapped round.
    int Current() const;
    bool Locked(int level) const { return level > furthest; }
    int Columns() const { return columns; }

    void Inspect(InspectFields& components) const override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    void AddLevelButton(RectTransform& parent, int level);
    void Layout();
    void ScrollToCurrent();
    Vector2 ViewportSize() const;

    std::vector<WeakRef<RectTransform>> buttons;  // level 1 first
    bool open = false;
    int columns = 0;
    Vector2 laidOutFor;  // the viewport size the rows were last fitted to
    Subscription wheel;
};

}  // namespace wr
