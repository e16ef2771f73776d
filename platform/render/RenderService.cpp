/*
 * Walks the scene tree into one list that is reused on each call, then orders it: by the
 * remembered order if that still fits, otherwise by a full sort and grouping that is remembered in
 * turn.
 */
#include "render/RenderService.h"

#include "core/Time.h"

namespace wr {

namespace {
void CollectFrom(const SceneObject& object, DrawList& list) {
    // An inactive object ends the walk here, so its children are not visited either.
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& component : object.Components())
        if (component->IsActiveAndEnabled())
            if (const IRenderer* renderer = component->AsRenderer())
                renderer->Draw(list);
    for (const SceneObject* child : object.Children())
        CollectFrom(*child, list);
}
}  // namespace

Wobble RenderService::WobbleNow() const {
    return {Time::Seconds(), wobbleRate, wobbleStepsPerSecond};
}

DrawList& RenderService::Collect() {
    list.Clear();
    list.wobble = WobbleNow();
    for (const SceneObject* root : Engine::Current().Roots())
        CollectFrom(*root, list);
    if (kept.Apply(list))
        return list;
    sorter.Sort(list);
    grouper.Group(list);
    kept.Keep(list);
    return list;
}

}  // namespace wr
