/*
 * Turns a label's public fields into layout settings and its object's transform into a text
 * placement. The fields can be set directly without any notification, because each Layout call
 * passes their current values to layoutCache, which compares them with those of the last layout.
 */
#include "text/TextLabel.h"

#include "core/InspectFields.h"
#include "core/SceneObject.h"
#include "text/TextMesh.h"

namespace wr {

TextLayoutSettings TextLabel::CurrentSettings() const {
    TextLayoutSettings settings;
    settings.size = fontSize * WorldUnitsPerFontSize;
    settings.autoSize = autoSize;
    settings.minSize = minFontSize * WorldUnitsPerFontSize;
    settings.maxSize = maxFontSize * WorldUnitsPerFontSize;
    settings.horizontal = horizontalAlignment;
    settings.vertical = verticalAlignment;
    // The box is in local units already, so it is not scaled as the font sizes above are.
    settings.boxSize = boxSize;
    settings.lineSpacing = lineSpacing;
    return settings;
}

const TextLayout& TextLabel::Layout() const {
    return layoutCache.Get(UsedFont(), text, CurrentSettings());
}

void TextLabel::Draw(DrawList& list) const {
    if (Layout().glyphs.empty())
        return;

    const SceneObject& object = Object();
    const Vector3 origin = object.TransformPoint({0, 0, 0});
    TextDrawSettings settings;
    settings.space = RenderSpace::World;
    settings.sortingLayer = sortingLayer;
    settings.sortingOrder = sortingOrder;
    settings.material = TextMaterial::Shared(outline);
    // Subtracting the transformed origin from the transformed unit points leaves the object's axes
    // with their rotation and scale. Their z parts are dropped, so the whole text lies at the
    // origin's z.
    settings.placement = {origin, (object.TransformPoint({1, 0, 0}) - origin).XY(),
                          (object.TransformPoint({0, 1, 0}) - origin).XY()};
    settings.color = color;
    DrawText(list, Layout(), UsedFont().Atlas(), settings);
}

void TextLabel::Inspect(InspectFields& components) const {
    components.AddFields("Text").Add("text", text).Add("color", color);
}

}  // namespace wr
