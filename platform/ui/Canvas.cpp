#include "ui/Canvas.h"

#include <vector>

#include "core/Engine.h"
#include "core/Screen.h"
#include "ui/PointerRouter.h"
#include "ui/RectTransform.h"
#include "ui/UiGraphic.h"

namespace wr {

float Canvas::ScaleFactor() {
    if (Screen::Width() <= 0 || Screen::Height() <= 0)
        return 0;
    return std::min(static_cast<float>(Screen::Width()) / ReferenceResolution.x,
                    static_cast<float>(Screen::Height()) / ReferenceResolution.y);
}

void Canvas::OnCreate() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        rect = &Object().AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    Engine::Current().Service<PointerRouter>();  // a UI needs the pointer routed to it
    Refresh();
}

void Canvas::Refresh() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        return;
    float scale = ScaleFactor();
    Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    Object().SetLocalScale({scale, scale, 1});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta(scale > 0 ? screen / scale : Vector2{});  // lays out the tree
}

template <class Visit>
void Canvas::VisitGraphics(const SceneObject& object, GroupState inherited, const Visit& visit) const {
    if (!object.ActiveInHierarchy())
        return;
    GroupState state = AlphaGroup::Apply(inherited, object);
    for (UiGraphic* graphic : object.GetComponents<UiGraphic>())
        if (graphic->IsActiveAndEnabled())
            visit(*graphic, state);
    for (const SceneObject* child : object.Children())
        VisitGraphics(*child, state, visit);
}

void Canvas::Draw(DrawList& list) const {
    VisitGraphics(Object(), {}, [&](const UiGraphic& graphic, const GroupState& state) {
        graphic.Draw(list, sortingOrder, state.alpha);
    });
}

UiGraphic* Canvas::GraphicAt(Vector2 screenPoint) const {
    std::vector<UiGraphic*> catching;  // in drawing order: the last one is on top
    VisitGraphics(Object(), {}, [&](UiGraphic& graphic, const GroupState& state) {
        if (graphic.raycastTarget && state.blocksInput)
            catching.push_back(&graphic);
    });
    for (auto it = catching.rbegin(); it != catching.rend(); ++it) {
        const RectTransform* rect = (*it)->GetComponent<RectTransform>();
        if (rect && rect->ContainsScreenPoint(screenPoint))
            return *it;
    }
    return nullptr;
}

}  // namespace wr
