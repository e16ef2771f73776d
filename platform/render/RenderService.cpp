#include "render/RenderService.h"

#include <algorithm>
#include <tuple>

namespace wr {

namespace {
void CollectFrom(const SceneObject& object, DrawList& list) {
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& component : object.Components())
        if (component->IsActiveAndEnabled())
            if (const auto* renderer = dynamic_cast<const IRenderer*>(component.get()))
                renderer->Draw(list);
    for (const SceneObject* child : object.Children())
        CollectFrom(*child, list);
}
}  // namespace

DrawList& RenderService::Collect() {
    list.Clear();
    for (const SceneObject* root : Engine::Current().Roots())
        CollectFrom(*root, list);
    Sort(list);
    grouper.Group(list);
    return list;
}

void RenderService::Sort(DrawList& list) {
    auto key = [](const DrawItem& item) {
        return std::tuple(item.space, item.sortingLayer, item.sortingOrder, item.sequence);
    };
    std::ranges::sort(list.Items(), [&](const DrawItem& a, const DrawItem& b) { return key(a) < key(b); });
}

}  // namespace wr
