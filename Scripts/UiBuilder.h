#pragma once
// UiBuilder: the building blocks the game's screens are assembled from: placed and stretched rects,
// pictures, labels in the game's font, icon and text buttons on painted faces, and pages (a dimmed
// full-screen root with its "Window" card).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "UiArt.h"
#include "core/Math.h"
#include "core/WeakRef.h"
#include "render/Sprite.h"

namespace wr {

class Button;
class Font;
class RectTransform;
class SceneObject;
class UiImage;
class UiText;

class UiBuilder {
public:
    /// The smallest side of anything the player presses, in canvas units.
    static constexpr float MinTouchSize = 120;
    static constexpr Color Ink = Color::FromBytes(40, 30, 60);  // outlines and dark text
    static constexpr float IconShare = 0.62f;                   // an icon button's icon, of its side

    /// Anchored at one point of the parent (both anchors and the pivot there).
    static RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size);
    /// Covering the parent's whole rectangle.
    static RectTransform& Stretch(SceneObject& object);
    static UiImage& Picture(SceneObject& object, std::shared_ptr<Sprite> sprite, Color color,
                            bool sliced = false);
    /// A label in the game's font with a dark outline (autoSize lets a longer text shrink to fit).
    static UiText& Label(SceneObject& object, std::string text, float fontSize, Color color = Color::White());
    /// A label on a light card: dark ink, no outline, that reads on the card at 12:1.
    static UiText& CardLabel(SceneObject& object, std::string text, float fontSize);
    /// A card's title in a colour of its own, outlined heavily enough to read on the light card.
    static UiText& CardTitle(SceneObject& object, std::string text, float fontSize, Color color);
    /// The game's font (the default one, with a warning, when the content lacks it).
    static Font& GameFont();
    /// Every character the interface, the counters and the levels' texts are written in.
    static constexpr std::u32string_view InterfaceCharacters =
        U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    /// Renders the glyphs of InterfaceCharacters in one pass, so that no frame of play renders one.
    static void PrepareGameFont();

    /// A button on a painted face, with the icon in white on it; squeezable when juicy.
    static Button& IconButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                              float side, Color face, UiIcon icon, bool juicy = true);
    /// A squeezable button on a painted face with a word on it.
    static Button& TextButton(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                              Color face, const std::string& text);
    /// Adds the click handler when the button is there.
    static void OnClick(const WeakRef<Button>& button, std::function<void()> handler);

    /// A hidden page over the whole parent: a dimmed backdrop that catches input, and its "Window" holding
    /// the card, under which the page's content goes (CardPath). The card is the window's one child, so it
    /// pops in with its content and never shows empty.
    static SceneObject& Page(SceneObject& parent, const std::string& name, Vector2 windowSize, Color card);
    static constexpr const char* CardPath = "Window/Card";
};

}  // namespace wr
