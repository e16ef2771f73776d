#pragma once
// UiText: distance-field text laid out in its element's rectangle. Sizes are in canvas units.
#include <memory>
#include <optional>
#include <string>

#include "text/TextLayout.h"
#include "text/TextLayoutCache.h"
#include "text/TextMaterial.h"
#include "ui/UiGraphic.h"

namespace wr {

class UiText : public UiGraphic {
public:
    std::string text;
    Font* font = nullptr;  // null: the default font; fonts live for the whole run
    float fontSize = 36;   // the em, in canvas units
    /// Takes the largest font size from minFontSize to maxFontSize at which the text fits the rectangle.
    bool autoSize = false;
    float minFontSize = 10;
    float maxFontSize = 36;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    Color color = Color::White();
    TextOutline outline;
    float lineSpacing = 1;

    UiText() { raycastTarget = false; }  // a hint over the board must not swallow presses meant for it

    void Draw(DrawList& list, int sortingOrder, float groupAlpha) const override;
    void Inspect(InspectFields& components) const override;
    /// The text as it is drawn now, in canvas units centred on the rectangle's centre.
    const TextLayout& Layout() const;

private:
    Font& UsedFont() const { return font ? *font : Font::Default(); }
    TextLayoutSettings CurrentSettings() const;

    mutable TextLayoutCache layoutCache;
};

}  // namespace wr
