#pragma once
// Canvas: the root of a UI tree, drawn over the world in screen pixels.
//
// Its rectangle is the whole screen measured in canvas units: the layout is authored for a
// 1080 x 1920 reference screen and scaled by min(W / 1080, H / 1920), so it always fits and the
// spare room on the longer side goes to stretching anchors. A canvas belongs on a root object.
//
// The canvas draws its whole tree itself, parents before children and siblings in order, so the
// order on screen is the tree order whatever the render service's sorting does within the canvas.
#include <vector>

#include "render/DrawList.h"
#include "ui/AlphaGroup.h"

namespace wr {

class UiGraphic;

class Canvas : public Component, public IRenderer {
public:
    static constexpr Vector2 ReferenceResolution{1080, 1920};

    int sortingOrder = 0;  // among canvases: higher draws on top and is asked first for the pointer

    /// Screen pixels per canvas unit; 0 while the screen has no size.
    static float ScaleFactor();

    /// Fits the canvas to the screen and lays out every element below it.
    void Refresh();
    /// The topmost graphic under the screen point that catches input, or null.
    UiGraphic* GraphicAt(Vector2 screenPoint) const;
    /// The active canvases in the order a walk of the scene tree meets them (later ones draw on top).
    static std::vector<Canvas*> InTreeOrder();

    void Draw(DrawList& list) const override;

    const IRenderer* AsRenderer() const override { return this; }

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnAfterFrame() override { Refresh(); }

private:
    template <class Visit>
    void VisitGraphics(const SceneObject& object, GroupState inherited, const Visit& visit) const;
};

}  // namespace wr
