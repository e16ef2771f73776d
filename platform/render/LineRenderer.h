#pragma once
// LineRenderer: draws a thick line through points, in world space or in its object's local space.
#include <memory>
#include <optional>
#include <vector>

#include "core/Component.h"
#include "render/DrawList.h"
#include "render/LineMesh.h"
#include "render/Material.h"

namespace wr {

class LineRenderer : public Component, public IRenderer {
public:
    std::vector<Vector3> points;
    bool useWorldSpace = true;  // false: points are in the object's local space (widths stay unscaled)
    LineStyle style;
    std::shared_ptr<Material> material;  // null: the default sprite material
    std::shared_ptr<Sprite>
        picture;  // drawn instead of the material's texture (AddWorldMesh); its main texture is drawn
    int sortingLayer = 0;
    int sortingOrder = 0;
    float wobbleWidth = 0;  // the width the wobble adds at full swing (Wobble); 0: none
    Vector2 wobble;         // the wobble's phase and lead

    void Draw(DrawList& list) const override;

    const IRenderer* AsRenderer() const override { return this; }
    void Inspect(InspectFields& components) const override;
    /// The axis-aligned world box of what it draws, swayed as it is now; nothing when it draws nothing.
    std::optional<Rect> WorldBounds() const;

private:
    /// The mesh of the current points, style, wobble and picture, rebuilt only when they (or, for local
    /// points, the object's transform) have changed since the last build, or for a line the vertex stage
    /// cannot sway, when the wobble has swung on.
    const KeptMesh& CurrentMesh(const Wobble& now) const;
    /// Gives each vertex its sway, the way it goes when the line is wobbleWidth wider, and returns true;
    /// false, leaving the sways unset, when the vertices do not move in proportion to the width.
    bool AddSway() const;
    /// The line of the built points in that style, mapped onto the picture.
    void Build(const LineStyle& lineStyle, Mesh& into) const;

    mutable KeptMesh mesh;
    mutable std::vector<Vector3> worldPoints;  // local points taken into the world, reused each frame
    mutable std::vector<Vector3> builtPoints;  // world points the mesh was built from
    mutable LineStyle builtStyle;
    mutable float builtWobbleWidth = 0;
    mutable Vector2 builtWobble;
    mutable float builtSwing = 0;
    mutable bool swingsHere = false;  // swayed on the CPU, by a rebuild at each swing
    mutable Mesh wider, narrower;     // the line wobbleWidth wider and narrower, while its sway is taken
    mutable std::shared_ptr<Sprite> builtPicture;
    mutable bool built = false;
};

}  // namespace wr
