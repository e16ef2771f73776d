#pragma once
// The triangles of a thick line through points, shared by line and trail renderers, and the hand-over
// of a built mesh to the draw list, shared by every mesh renderer.
//
// Along the line, a position runs from 0 at the first point to 1 at the last, by length. The width
// there is the width curve times the multiplier and the colour is the gradient's; extra vertices are
// put where the curve bends and where the gradient has keys, so a line of two points still tapers.
// u follows the texture mode; v runs across the width, 1 on the left edge and 0 on the right.
#include <vector>

#include "core/Math.h"
#include "render/Curve.h"
#include "render/DrawList.h"
#include "render/Gradient.h"
#include "render/Material.h"
#include "render/Sprite.h"

namespace wr {

enum class LineTextureMode {
    Stretch,  // u from 0 at the first point to 1 at the last
    Tile,     // u is the distance from the first point in world units; the material's texture scale
              // sets the repeats per unit, so the pattern keeps its size while the width breathes
};

struct LineStyle {
    Curve widthCurve;  // width share along the line; no keys: 1
    float widthMultiplier = 1;
    Gradient colorGradient;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tileOffset = 0;    // added to u when tiled: marks that stand still while the line glides on
    int cornerVertices = 0;  // extra vertices rounding each corner's outer side; 0 bevels it
    // Above 0, the centre line itself sweeps through each corner on an arc of this radius (world units,
    // less where the neighbouring segments are short), so both edges follow arcs and a tiled texture runs
    // on without a seam; cornerVertices then counts the arc's inner vertices per quarter turn. u and the
    // position along the line stay those of the points, so marks off the arcs do not move.
    float cornerRadius = 0;
    int capVertices = 0;  // vertices of the half-disc on each end; 0 ends square

    bool operator==(const LineStyle&) const = default;
};

/// Appends the line's vertices and triangles to the mesh. Fewer than two distinct finite points add nothing.
void AppendLineMesh(const std::vector<Vector3>& points, const LineStyle& style, Mesh& mesh);

/// Maps the mesh's texture coordinates 0..1 onto the picture's rectangle (clamped, so a plain picture
/// stays plain).
void MapOntoPicture(Mesh& mesh, const Sprite& picture);

/// Adds the kept mesh as one world item drawn with the material (null: default) and its main texture,
/// or with the picture's texture when given (map the mesh onto it first). An empty mesh adds nothing.
void AddWorldMesh(DrawList& list, const KeptMesh& mesh, const Material* material, int sortingLayer,
                  int sortingOrder, const Sprite* picture = nullptr);

}  // namespace wr
