#pragma once
// SceneObject: a named node of the transform tree that carries components.
//
// Objects are made with SceneObject::Create and owned by the engine; a parent's children are
// destroyed with it. Rotation is about the view axis (z), in degrees, counter-clockwise.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/WeakRef.h"

namespace wr {

class SceneObject : public EngineObject {
public:
    /// A new active object, a root of the current scene or a child of parent (local values identity).
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& Name() const { return name; }

    // --- Transform -------------------------------------------------------------------------------
    // Setting an unchanged value keeps the cached world placement of the subtree (and what was built
    // from it).
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value) {
        if (localPosition == value)
            return;
        localPosition = value;
        TransformChanged();
    }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) {
        if (localRotation == degrees)
            return;
        localRotation = degrees;
        TransformChanged();
    }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value) {
        if (localScale == value)
            return;
        localScale = value;
        TransformChanged();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    /// The product of the scales up the tree (exact without rotated non-uniform parents).
    Vector3 WorldScale() const;

    /// Grows whenever the world placement may have changed (the object's or a parent's), so whoever
    /// keeps something built from the placement knows when to build it again.
    std::uint64_t PlacementVersion() const { return placementVersion; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// A direction rotated (not scaled) into world space.
    Vector3 TransformDirection(Vector3 local) const;

    // --- Hierarchy -------------------------------------------------------------------------------
    SceneObject* Parent() const { return parent; }
    /// Moves the object under parent (null: to the roots). keepWorld keeps its world placement;
    /// otherwise its local values stay and its world placement follows the new parent.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    const std::vector<SceneObject*>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// A descendant by name, or by a path of names separated by '/'. Null when there is none.
    SceneObject* Find(const std::string& path) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    // --- Activity --------------------------------------------------------------------------------
    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }

    /// Requests destruction of the object and its children at the end of the frame.
    void Destroy();

    /// Keeps this root object (and its children) alive across scene loads.
    void KeepAcrossLoads();
    bool IsKeptAcrossLoads() const;

    // --- Components ------------------------------------------------------------------------------
    /// Attaches a new component; configure (if given) runs before its OnCreate.
    template <class T>
    T& AddComponent(const std::function<void(T&)>& configure = {}) {
        auto component = std::make_unique<T>();
        T& result = *component;
        if (configure)
            configure(result);
        Attach(std::move(component));
        return result;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (Findable(*c))
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components)
            if (Findable(*c))
                if (auto* t = dynamic_cast<T*>(c.get()))
                    result.push_back(t);
        return result;
    }
    /// On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    /// On this object or a descendant, depth first; inactive objects only when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (SceneObject* child : children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Engine;
    friend class Component;

    explicit SceneObject(std::string name);
    // A component destroyed on its own is gone at once; while the whole object is being torn down its
    // components still see each other, so teardown code can reach its siblings.
    bool Findable(const Component& c) const { return !c.IsDestroyed() || IsDestroyed(); }
    void Attach(std::unique_ptr<Component> component);
    void RefreshActivation();
    struct Affine {
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
        float tx = 0, ty = 0, sz = 1, tz = 0;

        Vector3 Apply(Vector3 p) const {
            return {m00 * p.x + m01 * p.y + tx, m10 * p.x + m11 * p.y + ty, sz * p.z + tz};
        }
        Vector3 ApplyInverse(Vector3 p) const {
            float det = m00 * m11 - m01 * m10;
            if (std::abs(det) < 1e-12f || std::abs(sz) < 1e-12f)
                return {};
            float x = p.x - tx, y = p.y - ty;
            return {(m11 * x - m01 * y) / det, (-m10 * x + m00 * y) / det, (p.z - tz) / sz};
        }
        Affine Then(const Affine& local) const {
            Affine r;
            r.m00 = m00 * local.m00 + m01 * local.m10;
            r.m01 = m00 * local.m01 + m01 * local.m11;
            r.m10 = m10 * local.m00 + m11 * local.m10;
            r.m11 = m10 * local.m01 + m11 * local.m11;
            r.tx = m00 * local.tx + m01 * local.ty + tx;
            r.ty = m10 * local.tx + m11 * local.ty + ty;
            r.sz = sz * local.sz;
            r.tz = sz * local.tz + tz;
            return r;
        }
    };
    /// The object's placement in the world, computed when first asked after it or a parent moved.
    const Affine& LocalToWorld() const;
    /// Marks the cached placement of the object and its subtree out of date.
    void TransformChanged();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy)
            return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (SceneObject* child : children)
            child->CollectInChildren(out, includeInactive);
    }

    std::string name;
    Vector3 localPosition;
    float localRotation = 0;
    Vector3 localScale = Vector3::One();
    SceneObject* parent = nullptr;  // the tree is kept consistent by the engine's flush
    mutable Affine localToWorld;
    mutable bool worldStale = true;
    std::uint64_t placementVersion = 0;
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool persistent = false;
    std::size_t storageIndex = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace wr
