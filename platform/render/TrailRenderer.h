#pragma once
// TrailRenderer: a ribbon along the path its object has travelled. A point is dropped whenever the
// object has moved minVertexDistance from the last one, and forgotten pointLifetimeSeconds later (game
// clock). Along the ribbon, position 0 is the newest end, at the object, and 1 the oldest.
#include <deque>
#include <memory>
#include <vector>

#include "core/Component.h"
#include "render/DrawList.h"
#include "render/LineMesh.h"
#include "render/Material.h"

namespace wr {

class TrailRenderer : public Component, public IRenderer {
public:
    float pointLifetimeSeconds = 5;
    float minVertexDistance = 0.1f;  // world units
    LineStyle style;
    std::shared_ptr<Material> material;  // null: the default sprite material
    std::shared_ptr<Sprite> picture;     // drawn instead of the material's texture (AddWorldMesh)
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Draw(DrawList& list) const override;

    const IRenderer* AsRenderer() const override { return this; }
    void Inspect(InspectFields& components) const override;
    /// Forgets every point: the ribbon starts again from where the object stands.
    void Clear() { trail.clear(); }
    /// The dropped points, newest first, in world space.
    std::vector<Vector3> Points() const;

protected:
    void OnAfterFrame() override;

private:
    struct TrailPoint {
        Vector3 position;
        double bornSeconds = 0;
    };
    /// Appends the dropped points, newest first.
    void AppendPoints(std::vector<Vector3>& points) const;

    std::deque<TrailPoint> trail;             // oldest at the front
    mutable std::vector<Vector3> drawPoints;  // reused from frame to frame, like the mesh
    mutable KeptMesh mesh;
};

}  // namespace wr
