#pragma once
// TextLabel: distance-field text at its object's world placement, laid out in a box centred on it.
#include <memory>
#include <optional>
#include <string>

#include "core/Component.h"
#include "render/DrawList.h"
#include "text/TextLayout.h"
#include "text/TextLayoutCache.h"
#include "text/TextMaterial.h"

namespace wr {

class TextLabel : public Component, public IRenderer {
public:
    /// World units per step of font size: at size 10 the em is one world unit.
    static constexpr float WorldUnitsPerFontSize = 0.1f;

    std::string text;
    Font* font = nullptr;  // null: the default font
    float fontSize = 10;
    /// Takes the largest font size from minFontSize to maxFontSize at which the text fits the box.
    bool autoSize = false;
    float minFontSize = 2;
    float maxFontSize = 10;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    Color color = Color::White();
    TextOutline outline;
    Vector2 boxSize;  // local units; a width wraps lines, zero sizes align to the object's position
    float lineSpacing = 1;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Draw(DrawList& list) const override;

    const IRenderer* AsRenderer() const override { return this; }
    void Inspect(InspectFields& components) const override;
    /// The text as it is drawn now, in the object's local units (laid out again when a setting changed).
    const TextLayout& Layout() const;
    /// The font size in use: fontSize, or the size auto-sizing chose; 0 while there is nothing to draw.
    float ShownFontSize() const { return Layout().size / WorldUnitsPerFontSize; }

private:
    Font& UsedFont() const { return font ? *font : Font::Default(); }
    TextLayoutSettings CurrentSettings() const;

    mutable TextLayoutCache layoutCache;
};

}  // namespace wr
