/*
 * Folds alpha and input switches down a branch of the scene. The climb to the root recurses before
 * anything is applied, so an object starts from what its ancestors allow.
 */
#include "ui/AlphaGroup.h"

#include "core/InspectFields.h"
#include "core/SceneObject.h"

namespace wr {

GroupState AlphaGroup::StateOf(const SceneObject& object) {
    GroupState inherited = object.Parent() ? StateOf(*object.Parent()) : GroupState{};
    return Apply(inherited, object);
}

GroupState AlphaGroup::Apply(GroupState inherited, const SceneObject& object) {
    for (const AlphaGroup* group : object.GetComponents<AlphaGroup>()) {
        if (!group->IsActiveAndEnabled())
            continue;
        // Clamped before multiplying, so 1.2 counts as 1, and 0.5 inside 0.5 gives 0.25.
        inherited.alpha *= math::Clamp01(group->alpha);
        inherited.interactable = inherited.interactable && group->interactable;
        inherited.blocksInput = inherited.blocksInput && group->blocksInput;
    }
    return inherited;
}

void AlphaGroup::Inspect(InspectFields& components) const {
    components.AddFields("AlphaGroup")
        .Add("alpha", alpha)
        .Add("interactable", interactable)
        .Add("blocksInput", blocksInput);
}

}  // namespace wr
