#pragma once
// UiGraphic: something a canvas draws for a UI element (an image, a text), in screen pixels.
// The canvas draws its graphics in tree order, so later siblings cover earlier ones, and hands the
// pointer to the topmost graphic under it that catches input.
#include "core/Component.h"
#include "render/DrawList.h"

namespace wr {

class UiGraphic : public Component {
public:
    bool raycastTarget = true;  // catches the pointer (and keeps it from what lies beneath)

    /// Adds what it draws to the list, its alpha multiplied by groupAlpha.
    virtual void Draw(DrawList& list, int sortingOrder, float groupAlpha) const = 0;
};

}  // namespace wr
