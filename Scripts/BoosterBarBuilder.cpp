/*
 * Creates the scene objects of the booster bar and hands their widgets to a Boosters component.
 * One helper makes the three buttons, each with a hidden lock and a count badge, and the hint
 * panel follows, hidden too. The component is added last because its initialiser needs the
 * buttons, labels and hint panel to exist already.
 */
#include "BoosterBarBuilder.h"

#include "Boosters.h"
#include "GameLook.h"
#include "UiArt.h"
#include "UiBuilder.h"
#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {

namespace {

// Button centres lie at -270, 0 and 270, so buttons 180 wide leave gaps of 90 and reach 360 to
// either side of the middle, inside the bar's width of 1080.
constexpr float ButtonSide = 180;
constexpr float ButtonSpacing = 270;
constexpr float HintHeight = 92;

struct BuiltButton {
    Button* button;
    UiText* countText;
};

BuiltButton MakeButton(SceneObject& bar, const char* name, float x, Color color, UiIcon icon) {
    Button& button = UiBuilder::IconButton(bar, name, {0.5f, 1}, {x, -12}, ButtonSide, color, icon,
                                           false);  // the bar pulses its armed button itself
    SceneObject& object = button.Object();

    // Boosters::ShowLocked finds this child by the name "Lock", so a rename here would leave a
    // locked button without its lock. Its picture takes no raycasts, which leaves the press to the
    // button.
    SceneObject& lock = SceneObject::Create("Lock", &object);
    UiBuilder::Place(lock, {0.5f, 0.5f}, {0, 6}, Vector2{ButtonSide, ButtonSide} * 0.5f);
    UiBuilder::Picture(lock, UiArt::Icon(UiIcon::Lock, ButtonSide * 0.5f), Color::White()).raycastTarget =
        false;
    lock.SetActive(false);

    SceneObject& badge = SceneObject::Create("CountBadge", &object);
    UiBuilder::Place(badge, {1, 0}, {16, -6}, {84, 64});
    UiBuilder::Picture(badge, UiArt::ButtonFace(), Color::FromBytes(235, 70, 90), true).raycastTarget = false;
    SceneObject& count = SceneObject::Create("Count", &badge);
    UiBuilder::Place(count, {0.5f, 0.5f}, {0, 3}, {72, 52});
    // The label starts empty; Boosters::RefreshCounts writes the stock or the unlock level into it
    // on the first frame.
    return {&button, &UiBuilder::Label(count, "", 40)};
}

}  // namespace

Boosters& BoosterBarBuilder::Build(SceneObject& parent) {
    SceneObject& bar = SceneObject::Create("BoosterBar", &parent);
    UiBuilder::Place(bar, {0.5f, 0}, {0, 0}, {1080, GameLook::BottomBand});

    BuiltButton hammer =
        MakeButton(bar, "HammerButton", -ButtonSpacing, Color::FromBytes(245, 150, 50), UiIcon::Hammer);
    BuiltButton remover =
        MakeButton(bar, "RemoveArrowButton", 0, Color::FromBytes(90, 190, 90), UiIcon::Remove);
    BuiltButton freeze =
        MakeButton(bar, "FreezeButton", ButtonSpacing, Color::FromBytes(70, 160, 240), UiIcon::Freeze);

    // The hint lies under the buttons, inside the bar's band, so it never covers the board.
    SceneObject& hint = SceneObject::Create("BoosterHint", &bar);
    UiBuilder::Place(hint, {0.5f, 0}, {0, 14}, {900, HintHeight});
    UiBuilder::Picture(hint, UiArt::ButtonFace(), Color::FromBytes(30, 25, 50, 220), true).raycastTarget =
        false;
    SceneObject& line = SceneObject::Create("HintText", &hint);
    UiBuilder::Place(line, {0.5f, 0.5f}, {0, 2}, {860, HintHeight - 20});
    UiText& hintText = UiBuilder::Label(line, "", 44);
    hint.SetActive(false);

    // The lambda captures locals by reference, so it may only run during this call.
    return bar.AddComponent<Boosters>([&](Boosters& boosters) {
        boosters.hammerButton = hammer.button;
        boosters.hammerCountText = hammer.countText;
        boosters.removeArrowButton = remover.button;
        boosters.removeArrowCountText = remover.countText;
        boosters.freezeButton = freeze.button;
        boosters.freezeCountText = freeze.countText;
        boosters.hintText = &hintText;
        boosters.hintRoot = &hint;
    });
}

}  // namespace wr
