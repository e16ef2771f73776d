/*
 * Assembles interface objects out of scene objects, rects, images, labels and buttons. The
 * composite methods create an object under the parent, place it, give it a picture and then add
 * its behaviour and children. They return references so that the caller can adjust the result.
 * Place and Stretch reuse a rect that is already there, whereas Picture and Label add a new
 * component on each call.
 */
#include "UiBuilder.h"

#include <algorithm>

#include "GameLook.h"
#include "JuicyButton.h"
#include "core/SceneObject.h"
#include "text/Font.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {

// The anchor also serves as the pivot, so position is the offset between matching points of object
// and parent. Anchor {1, 0.5} with position {-20, 0} leaves 20 units between the two right edges.
RectTransform& UiBuilder::Place(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect)
        rect = &object.AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

RectTransform& UiBuilder::Stretch(SceneObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect)
        rect = &object.AddComponent<RectTransform>();
    // With the anchors on opposite corners and no offsets, the rect follows the parent's size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return *rect;
}

UiImage& UiBuilder::Picture(SceneObject& object, std::shared_ptr<Sprite> sprite, Color color, bool sliced) {
    auto& image = object.AddComponent<UiImage>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.type = sliced ? UiImageType::Sliced : UiImageType::Simple;
    return image;
}

Font& UiBuilder::GameFont() {
    return Font::Load(GameLook::DisplayFontPath);
}

void UiBuilder::PrepareGameFont() {
    GameFont().Prepare(InterfaceCharacters);
}

UiText& UiBuilder::Label(SceneObject& object, std::string text, float fontSize, Color color) {
    auto& label = object.AddComponent<UiText>();
    label.text = std::move(text);
    // The label keeps a pointer, so the font has to outlive it.
    label.font = &GameFont();
    label.fontSize = fontSize;
    label.maxFontSize = fontSize;
    // These limits matter once autoSize is on: a size of 60 may shrink to 30.
    label.minFontSize = fontSize * 0.5f;
    label.color = color;
    label.outline = {0.25f, Ink};
    return label;
}

UiText& UiBuilder::CardLabel(SceneObject& object, std::string text, float fontSize) {
    UiText& label = Label(object, std::move(text), fontSize, Ink);
    // Label has already set an ink outline, which would only thicken ink-coloured text.
    label.outline.width = 0;
    return label;
}

UiText& UiBuilder::CardTitle(SceneObject& object, std::string text, float fontSize, Color color) {
    UiText& label = Label(object, std::move(text), fontSize, color);
    label.outline.width = 0.35f;
    return label;
}

Button& UiBuilder::IconButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                              float side, Color face, UiIcon icon, bool juicy) {
    // Raised before anything is measured from it, so the face and the icon grow together: a side
    // of 100 becomes 120, with an icon of 74.4.
    side = std::max(side, MinTouchSize);
    SceneObject& object = SceneObject::Create(name, &parent);
    Place(object, anchor, position, {side, side});
    Picture(object, UiArt::ButtonFace(), face, true);
    auto& button = object.AddComponent<Button>();
    if (juicy)
        object.AddComponent<JuicyButton>();
    SceneObject& iconObject = SceneObject::Create("Icon", &object);
    // Lifted by 4% of the side, towards the middle of the face above its darker lower lip.
    Place(iconObject, {0.5f, 0.5f}, {0, side * 0.04f}, Vector2{side, side} * IconShare);
    // The icon ignores presses, leaving them to the button's face beneath.
    Picture(iconObject, UiArt::Icon(icon, side * IconShare), Color::White()).raycastTarget = false;
    return button;
}

Button& UiBuilder::TextButton(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                              Color face, const std::string& text) {
    size = {std::max(size.x, MinTouchSize), std::max(size.y, MinTouchSize)};
    SceneObject& object = SceneObject::Create(name, &parent);
    Place(object, {0.5f, 0.5f}, position, size);
    Picture(object, UiArt::ButtonFace(), face, true);
    auto& button = object.AddComponent<Button>();
    object.AddComponent<JuicyButton>();
    SceneObject& caption = SceneObject::Create("Label", &object);
    // Leaves 20 units free at each side. A button 120 high gets a caption box of 84 and a font of
    // 54, which can shrink to 27.
    Place(caption, {0.5f, 0.5f}, {0, size.y * 0.05f}, {size.x - 40, size.y * 0.7f});
    Label(caption, text, size.y * 0.45f).autoSize = true;
    return button;
}

void UiBuilder::OnClick(const WeakRef<Button>& button, std::function<void()> handler) {
    // With an empty reference the handler is dropped silently, so optional buttons need no check
    // by the caller.
    if (Button* b = button.Get())
        b->AddClickListener(std::move(handler));
}

SceneObject& UiBuilder::Page(SceneObject& parent, const std::string& name, Vector2 windowSize, Color card) {
    SceneObject& page = SceneObject::Create(name, &parent);
    Stretch(page);
    Picture(page, nullptr, Color::FromBytes(20, 14, 40, 242));  // hides what lies under and swallows presses
    SceneObject& window = SceneObject::Create("Window", &page);
    Place(window, {0.5f, 0.5f}, {0, 0}, windowSize);
    // The names "Window" and "Card" spell out CardPath; rename them together.
    SceneObject& face = SceneObject::Create("Card", &window);
    Stretch(face);
    Picture(face, UiArt::Card(), card, true);
    // Hidden last, once it is built, so the caller can fill the card before showing the page.
    page.SetActive(false);
    return page;
}

}  // namespace wr
