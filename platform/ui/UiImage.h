#pragma once
// UiImage: a sprite (or a plain rectangle without one) filling its element's rectangle.
#include <memory>

#include "render/Sprite.h"
#include "ui/UiGraphic.h"

namespace wr {

enum class UiImageType {
    Simple,  // the whole sprite stretched over the rectangle
    Sliced,  // nine-sliced: the sprite's borders keep their size (one texture pixel per canvas unit)
};

class UiImage : public UiGraphic {
public:
    std::shared_ptr<Sprite> sprite;  // null: a plain rectangle of the colour
    Color color = Color::White();
    UiImageType type = UiImageType::Simple;
    /// Multiplies the colour to show a control's state (pressed, disabled); set by the control.
    Color stateTint = Color::White();

    void Draw(DrawList& list, int sortingOrder, float groupAlpha) const override;
    void Inspect(InspectFields& components) const override;
};

}  // namespace wr
