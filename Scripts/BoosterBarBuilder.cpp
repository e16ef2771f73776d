#include "BoosterBarBuilder.h"

#include <string>

#include "BoardArt.h"
#include "Boosters.h"
#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace wr {

namespace {

constexpr Vector2 ButtonSize{200, 200};
constexpr float ButtonSpacing = 280;
constexpr float BarHeight = 320;

RectTransform& AddRect(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

UiImage& AddRoundedImage(SceneObject& object, Color color) {
    auto& image = object.AddComponent<UiImage>();
    image.sprite = BoardArt::RoundedRect(1);
    image.type = UiImageType::Sliced;
    image.color = color;
    return image;
}

UiText& AddLabel(SceneObject& object, std::string text, float fontSize) {
    auto& label = object.AddComponent<UiText>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.maxFontSize = fontSize;
    label.outline = {0.2f, Color::FromBytes(40, 30, 60)};
    return label;
}

struct BuiltButton {
    Button* button;
    UiText* countText;
};

BuiltButton MakeButton(SceneObject& bar, const char* name, float x, Color color, const char* glyph) {
    SceneObject& object = SceneObject::Create(name, &bar);
    AddRect(object, {0.5f, 0.5f}, {x, 0}, ButtonSize);
    AddRoundedImage(object, Color::FromBytes(255, 255, 255));
    auto& button = object.AddComponent<Button>();

    SceneObject& icon = SceneObject::Create("Icon", &object);
    AddRect(icon, {0.5f, 0.5f}, {0, 10}, ButtonSize * 0.7f);
    AddRoundedImage(icon, color);
    SceneObject& mark = SceneObject::Create("Glyph", &icon);
    AddRect(mark, {0.5f, 0.5f}, {0, 0}, ButtonSize * 0.7f);
    AddLabel(mark, glyph, 80);

    SceneObject& lock = SceneObject::Create("Lock", &object);
    AddRect(lock, {0.5f, 0.5f}, {0, 10}, ButtonSize * 0.4f);
    AddRoundedImage(lock, Color::FromBytes(70, 60, 90, 230));
    lock.SetActive(false);

    SceneObject& badge = SceneObject::Create("CountBadge", &object);
    AddRect(badge, {1, 0}, {-20, 20}, {90, 70});
    AddRoundedImage(badge, Color::FromBytes(235, 70, 90));
    SceneObject& count = SceneObject::Create("Count", &badge);
    AddRect(count, {0.5f, 0.5f}, {0, 0}, {84, 64});
    return {&button, &AddLabel(count, "", 40)};
}

}  // namespace

Boosters& BoosterBarBuilder::Build(SceneObject& canvas) {
    SceneObject& bar = SceneObject::Create("BoosterBar", &canvas);
    AddRect(bar, {0.5f, 0}, {0, BarHeight * 0.5f}, {1080, BarHeight});

    BuiltButton hammer = MakeButton(bar, "HammerButton", -ButtonSpacing, Color::FromBytes(245, 160, 60), "H");
    BuiltButton remover = MakeButton(bar, "RemoveArrowButton", 0, Color::FromBytes(120, 200, 90), "R");
    BuiltButton freeze = MakeButton(bar, "FreezeButton", ButtonSpacing, Color::FromBytes(90, 170, 240), "F");

    SceneObject& hint = SceneObject::Create("BoosterHint", &bar);
    AddRect(hint, {0.5f, 1}, {0, 70}, {760, 100});
    AddRoundedImage(hint, Color::FromBytes(30, 25, 50, 210)).raycastTarget = false;
    SceneObject& line = SceneObject::Create("HintText", &hint);
    AddRect(line, {0.5f, 0.5f}, {0, 0}, {720, 90});
    UiText& hintText = AddLabel(line, "", 44);
    hint.SetActive(false);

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
