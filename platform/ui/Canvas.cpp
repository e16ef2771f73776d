#include "ui/Canvas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Engine.h"
#include "core/Screen.h"
#include "ui/PointerRouter.h"
#include "ui/RectTransform.h"
#include "ui/UiGraphic.h"

namespace wr {
namespace {

// The run's active canvases, so that a press asks them without a search of the whole scene.
struct ActiveCanvases : IService {
    std::vector<Canvas*> canvases;
};

// Where a component comes in a depth-first walk of the scene: the sibling indices down from its root,
// then (after -1, so that an object's own components come before its children) its place on the object.
std::vector<int> TreePosition(const Component& component) {
    std::vector<int> position;
    for (const SceneObject* o = &component.Object(); o; o = o->Parent())
        position.push_back(o->SiblingIndex());
    std::reverse(position.begin(), position.end());
    const auto& components = component.Object().Components();
    auto own = std::find_if(components.begin(), components.end(),
                            [&](const auto& c) { return c.get() == &component; });
    position.insert(position.end(), {-1, static_cast<int>(own - components.begin())});
    return position;
}

}  // namespace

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

void Canvas::OnActivate() {
    Engine::Current().Service<ActiveCanvases>().canvases.push_back(this);
}

void Canvas::OnDeactivate() {
    std::erase(Engine::Current().Service<ActiveCanvases>().canvases, this);
}

std::vector<Canvas*> Canvas::InTreeOrder() {
    std::vector<std::pair<std::vector<int>, Canvas*>> placed;
    for (Canvas* canvas : Engine::Current().Service<ActiveCanvases>().canvases)
        if (canvas->IsActiveAndEnabled())
            placed.emplace_back(TreePosition(*canvas), canvas);
    std::sort(placed.begin(), placed.end());
    std::vector<Canvas*> result;
    for (const auto& entry : placed)
        result.push_back(entry.second);
    return result;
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
