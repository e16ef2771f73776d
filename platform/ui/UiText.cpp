/*
 * Lays text out in the element's rectangle and hands the glyphs to DrawText, placed by the
 * object's transform. Layout passes the present text, font and settings to the cache on each call,
 * so a caller may change a public field at any time and needs no call to announce it.
 */
#include "ui/UiText.h"

#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "text/TextMesh.h"
#include "ui/RectTransform.h"

namespace wr {

TextLayoutSettings UiText::CurrentSettings() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    TextLayoutSettings settings;
    settings.size = fontSize;
    settings.autoSize = autoSize;
    settings.minSize = minFontSize;
    settings.maxSize = maxFontSize;
    settings.horizontal = horizontalAlignment;
    settings.vertical = verticalAlignment;
    settings.boxSize = rect ? rect->Size() : Vector2{};
    settings.lineSpacing = lineSpacing;
    return settings;
}

const TextLayout& UiText::Layout() const {
    return layoutCache.Get(UsedFont(), text, CurrentSettings());
}

void UiText::Draw(DrawList& list, int sortingOrder, float groupAlpha) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    Color tint = color.WithAlpha(color.a * groupAlpha);
    // The layout is asked for last, so a fully transparent text does not cause one.
    if (!rect || !(tint.a > 0) || Layout().glyphs.empty())
        return;

    const SceneObject& object = Object();
    Vector2 center = rect->LocalRect().Center();
    Vector3 origin = object.TransformPoint({center, 0});
    TextDrawSettings settings;
    settings.space = RenderSpace::Screen;
    settings.sortingOrder = sortingOrder;
    settings.material = TextMaterial::Shared(outline);
    // The centre, then the steps of one canvas unit along x and y as seen on screen: at scale 2
    // without rotation they are (2, 0) and (0, 2).
    settings.placement = {{origin.XY(), 0},
                          (object.TransformPoint({center.x + 1, center.y, 0}) - origin).XY(),
                          (object.TransformPoint({center.x, center.y + 1, 0}) - origin).XY()};
    settings.color = tint;
    DrawText(list, Layout(), UsedFont().Atlas(), settings);
}

void UiText::Inspect(InspectFields& components) const {
    components.AddFields("Text").Add("text", text).Add("color", color);
}

}  // namespace wr
