/*
 * Keeps a tree of nodes whose world placement is cached: changing a local value marks the subtree
 * stale, and the next query rebuilds the map through the parents. World setters convert into the
 * parent's space and then use the local setters, so marking stays in one place. Reparenting and
 * activity changes end in RefreshActivation, which carries the new state to components first and
 * then down to the children. Component callbacks can change the tree during that walk, so flags
 * are set before the calls and checked again after them.
 */
#include "core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"

namespace wr {

// A 2D affine map in x, y plus a scale and offset in z: enough for rotation about the view axis.

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return Engine::Current().NewObject(std::move(name), parent);
}

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}
SceneObject::~SceneObject() = default;

const SceneObject::Affine& SceneObject::LocalToWorld() const {
    if (!worldStale)
        return localToWorld;
    float radians = localRotation * math::DegToRad;
    float c = std::cos(radians), s = std::sin(radians);
    // Scales first, then rotates: at 90 degrees with scale (2, 1) the local point (1, 0) maps to
    // (0, 2) before the offset is added.
    Affine local{c * localScale.x, -s * localScale.y, s * localScale.x, c * localScale.y,
                 localPosition.x,  localPosition.y,   localScale.z,     localPosition.z};
    // Asking the parent first refreshes the stale ancestors too, so a fresh object never sits
    // under a stale one. The early return in TransformChanged depends on that.
    localToWorld = parent ? parent->LocalToWorld().Then(local) : local;
    worldStale = false;
    return localToWorld;
}

void SceneObject::TransformChanged() {
    // A stale object's whole subtree is already stale: its children were marked when it was.
    if (worldStale)
        return;
    worldStale = true;
    // Counts changes from fresh to stale, not moves: two moves with no LocalToWorld call on this
    // object between them raise it once.
    ++placementVersion;
    for (SceneObject* child : children)
        child->TransformChanged();
}

Vector3 SceneObject::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void SceneObject::SetPosition(Vector3 world) {
    // When the parent's scale is almost zero on an axis, the inverse gives zero and the object
    // lands on the parent's origin.
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

float SceneObject::Rotation() const {
    // Angles add up without wrapping: 350 under a parent at 20 reads 370.
    return parent ? parent->Rotation() + localRotation : localRotation;
}

void SceneObject::SetRotation(float worldDegrees) {
    SetLocalRotation(parent ? worldDegrees - parent->Rotation() : worldDegrees);
}

Vector3 SceneObject::WorldScale() const {
    return parent ? Vector3::Scale(parent->WorldScale(), localScale) : localScale;
}

Vector3 SceneObject::TransformPoint(Vector3 local) const {
    return LocalToWorld().Apply(local);
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    return LocalToWorld().ApplyInverse(world);
}

Vector3 SceneObject::TransformDirection(Vector3 local) const {
    // Uses the summed angle instead of the cached map, so scaled parents don't change the
    // direction's length.
    float radians = Rotation() * math::DegToRad;
    float c = std::cos(radians), s = std::sin(radians);
    return {c * local.x - s * local.y, s * local.x + c * local.y, local.z};
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent; o; o = o->parent)
        if (o == &ancestor)
            return true;
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent || IsDestroyed())
        return;
    // A cycle would leave the walks up the parent chain, such as IsChildOf and Rotation, without
    // an end.
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        Log::Warning("SetParent would make a cycle; ignored", this);
        return;
    }
    // Read before the switch, because these values are computed through the old parent.
    Vector3 worldPosition = Position();
    float worldRotation = Rotation();
    Vector3 worldScale = WorldScale();

    Engine& engine = Engine::Current();
    if (parent)
        std::erase(parent->children, this);
    else
        engine.RemoveRoot(this);
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    else
        engine.AddRoot(this);
    // The setters below can't be relied on to mark the subtree, since they skip values that are
    // unchanged.
    TransformChanged();

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->WorldScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes a local 3; a divisor near zero
        // leaves the world value as it is.
        auto divide = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Comes last so that activation callbacks already see the final parent and placement.
    RefreshActivation();
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : Engine::Current().Roots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = parent ? parent->children : Engine::Current().roots;
    std::erase(siblings, this);
    // The limit is taken after the removal, so among four siblings the last index is 3 and any
    // larger value means the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

SceneObject* SceneObject::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    // Matches direct children only. With duplicate names the search moves on: if the first "a" has
    // no "b", "a/b" tries the next "a".
    for (SceneObject* child : children) {
        if (child->IsDestroyed() || child->name != head)
            continue;
        if (slash == std::string::npos)
            return child;
        if (SceneObject* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value)
        return;
    activeSelf = value;
    RefreshActivation();
}

void SceneObject::Destroy() {
    Engine::Current().RequestDestroy(*this);
}

void SceneObject::KeepAcrossLoads() {
    if (parent) {
        Log::Warning("Only root objects can be kept across scene loads", this);
        return;
    }
    persistent = true;
}

bool SceneObject::IsKeptAcrossLoads() const {
    const SceneObject* root = this;
    while (root->parent)
        root = root->parent;
    // Only the topmost object's flag counts, so a kept root that is later parented follows its new
    // root.
    return root->persistent;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    components.push_back(std::move(component));
    Engine::Current().Register(c);
    // On an inactive object the component is just stored; RefreshActivation calls its OnCreate at
    // the first activation.
    if (!activeInHierarchy || IsDestroyed())
        return;
    c->created = true;
    c->OnCreate();
    // OnCreate may have disabled or destroyed the component, deactivated the object, or already
    // caused the activation through a nested refresh.
    if (c->enabled && activeInHierarchy && !c->IsDestroyed() && !c->live) {
        c->live = true;
        c->OnActivate();
    }
}

void SceneObject::RefreshActivation() {
    if (IsDestroyed())
        return;
    bool should = activeSelf && (!parent || parent->activeInHierarchy);
    // Under an inactive parent, SetActive(true) changes only activeSelf and stops here; the
    // parent's own activation reaches this object later.
    if (should == activeInHierarchy)
        return;
    activeInHierarchy = should;

    Engine& engine = Engine::Current();
    // Callbacks may add components, change activity or reparent: index, and stop if the state flips.
    for (std::size_t i = 0; i < components.size() && activeInHierarchy == should; ++i) {
        Component* c = components[i].get();
        if (c->IsDestroyed())
            continue;
        if (should) {
            if (!c->created) {
                c->created = true;
                c->OnCreate();
            }
            if (c->enabled && activeInHierarchy && !c->live && !c->IsDestroyed()) {
                c->live = true;
                c->OnActivate();
            }
        } else {
            if (c->live) {
                c->live = false;
                c->OnDeactivate();
            }
            // Runs for components that weren't live too, and after OnDeactivate, so routines
            // started in that callback are stopped as well.
            engine.StopRoutines(*c);
        }
    }
    // Callbacks may destroy or move children, hence weak references and the parent check. A child
    // works out its state from the parent's current flag, so a flip during the walk doesn't pass
    // on an outdated value.
    std::vector<WeakRef<SceneObject>> snapshot(children.begin(), children.end());
    for (const auto& ref : snapshot)
        if (SceneObject* child = ref.Get(); child && child->parent == this)
            child->RefreshActivation();
}

}  // namespace wr
