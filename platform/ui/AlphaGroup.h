#pragma once
// AlphaGroup: fades a whole UI subtree and switches its interaction and input catching at once.
// Groups nest: alphas multiply, and a group that is not interactable (or does not block input)
// makes everything below it so, whatever the groups below say.
#include "core/Component.h"

namespace wr {

class SceneObject;

/// What the groups above an element allow it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
};

class AlphaGroup : public Component {
public:
    float alpha = 1;  // clamped to 0..1 when applied, so overshooting tweens stay harmless
    bool interactable = true;
    bool blocksInput = true;

    /// The combined state of the active groups on the object and all its ancestors.
    static GroupState StateOf(const SceneObject& object);
    /// The state below the object, given the state inherited from its parent.
    static GroupState Apply(GroupState inherited, const SceneObject& object);

    void Inspect(InspectFields& components) const override;
};

}  // namespace wr
