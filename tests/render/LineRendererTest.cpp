/*
 * Checks how a line through a list of points becomes a triangle mesh, and how the component that
 * owns such a line hands it to a draw list. The mesh tests need no engine: they fill a LineStyle,
 * build the mesh through LineMeshOf and measure its vertices, usually against distances worked out
 * by hand. Parameterised suites run the same checks over many shapes, including points and widths
 * that are not finite. The component tests at the end create scene objects under an Engine and
 * look at sorting keys, bounds and the reuse of the mesh between frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>

#include "core/Engine.h"
#include "render/LineRenderer.h"

namespace wr {
namespace {

// Starts from an empty mesh because AppendLineMesh adds to what it is given, so the counts and
// indices read afterwards belong to this line alone.
Mesh LineMeshOf(const std::vector<Vector3>& points, const LineStyle& style) {
    Mesh mesh;
    AppendLineMesh(points, style, mesh);
    return mesh;
}

// Width of a line along the x axis at each x where it has vertices.
std::map<float, float> SpreadByX(const Mesh& item) {
    // The key is the exact float x, so both edges of a cross-section must have the very same x to
    // be paired. That holds for a line along the x axis, not for a slanted one.
    std::map<float, std::pair<float, float>> range;
    for (const Vertex& v : item.vertices) {
        // A new x starts with its low and high both at this y, so a lone vertex gives a spread of
        // 0.
        auto [it, added] = range.try_emplace(v.position.x, v.position.y, v.position.y);
        it->second = {std::min(it->second.first, v.position.y), std::max(it->second.second, v.position.y)};
    }
    std::map<float, float> spread;
    for (auto [x, lowHigh] : range)
        spread[x] = lowHigh.second - lowHigh.first;
    return spread;
}

// An empty mesh passes all of this, so a test that needs something drawn has to check for it
// separately.
void ExpectWellFormed(const Mesh& item) {
    for (const Vertex& v : item.vertices) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                    std::isfinite(v.position.z));
        EXPECT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
    }
    EXPECT_EQ(item.indices.size() % 3, 0u);
    for (std::uint32_t i : item.indices)
        EXPECT_LT(i, item.vertices.size());
}

TEST(LineMeshTest, WidthFollowsTheCurveAlongTheLine) {
    LineStyle style;
    // Key times are fractions of the length. On the ten-unit line below, the width climbs from
    // 0.35 * 2 = 0.7 at x 0 to 1 * 2 = 2 at x 2 and then stays there.
    style.widthCurve = Curve::Flat({{0, 0.35f}, {0.2f, 1}, {1, 1}});
    style.widthMultiplier = 2;
    Mesh item = LineMeshOf({{0, 0}, {10, 0}}, style);
    ExpectWellFormed(item);
    auto spread = SpreadByX(item);
    // With nothing but the two end cross-sections the map would hold two entries, and the loop
    // below would pass without having looked at the taper.
    ASSERT_GT(spread.size(), 6u) << "a two-point line needs vertices inside the taper to show it";
    for (auto [x, width] : spread)
        EXPECT_NEAR(width, 2 * style.widthCurve.Evaluate(x / 10), 1e-4f) << "at x " << x;
    EXPECT_NEAR(spread.begin()->second, 0.7f, 1e-5f);
    EXPECT_NEAR(spread.rbegin()->second, 2, 1e-5f);
    // The taper ends at x 2, so the limit of 2.01 leaves its last cross-section out and the one
    // entry allowed is the line's end at x 10.
    EXPECT_LE(std::count_if(spread.begin(), spread.end(), [](auto entry) { return entry.first > 2.01f; }), 1)
        << "the flat part needs no extra vertices";
}

TEST(LineMeshTest, TileModeRepeatsByWorldDistanceAndStretchSpansOnce) {
    LineStyle style;
    style.textureMode = LineTextureMode::Tile;
    style.widthMultiplier = 0.5f;  // tiling must not depend on the width, which breathes
    Mesh tiled = LineMeshOf({{0, 0}, {4, 0}, {4, 3}}, style);
    float maxU = 0;
    for (const Vertex& v : tiled.vertices)
        maxU = std::max(maxU, v.uv.x);
    // One repeat per world unit: 4 along x and then 3 along y make 7.
    EXPECT_NEAR(maxU, 7, 1e-4f);
    for (const Vertex& v : tiled.vertices) {
        // Stops before x 3.75, where the inner corner begins. From there on, vertices may belong
        // to the second leg, where u grows with y and no longer equals x.
        if (v.position.x < 3.5f) {
            EXPECT_NEAR(v.uv.x, v.position.x, 1e-5f);
        }
    }
    // The inner corner, a quarter unit before the turn on the arriving edge and after it on the leaving
    // one, is measured along each edge; a single u there would shear the texture all along the next edge.
    std::vector<float> innerU;
    // With a half-width of 0.25 the left edges of the two legs cross at (4 - 0.25, 0 + 0.25).
    // Several vertices may stand there, so the u of each is collected.
    for (const Vertex& v : tiled.vertices)
        if (Vector2::Distance(v.position.XY(), {3.75f, 0.25f}) < 1e-4f)
            innerU.push_back(v.uv.x);
    // Measured along the arriving edge the corner is 4 - 0.25 = 3.75 from the start, along the
    // leaving edge 4 + 0.25 = 4.25. Both values must be present, which takes at least two vertices
    // at the one position.
    EXPECT_NE(std::ranges::find_if(innerU, [](float u) { return std::abs(u - 3.75f) < 1e-4f; }),
              innerU.end());
    EXPECT_NE(std::ranges::find_if(innerU, [](float u) { return std::abs(u - 4.25f) < 1e-4f; }),
              innerU.end());

    style.textureMode = LineTextureMode::Stretch;
    Mesh stretched = LineMeshOf({{0, 0}, {4, 0}, {4, 3}}, style);
    float stretchedMax = 0;
    for (const Vertex& v : stretched.vertices)
        stretchedMax = std::max(stretchedMax, v.uv.x);
    // The same path of length 7 now ends at u 1, as stretching measures in fractions of the
    // length.
    EXPECT_NEAR(stretchedMax, 1, 1e-5f);
    // Every vertex must lie on one edge or the other; the middle vertices with v 0.5 that rounded
    // turns can have would fail here.
    for (const Vertex& v : stretched.vertices)
        EXPECT_TRUE(v.uv.y == 0 || v.uv.y == 1);
}

TEST(LineMeshTest, ColourFollowsTheGradientByLength) {
    LineStyle style;
    // Red turns to blue while alpha falls from 1 to 0, so both can be read from x: at x 1 of 4,
    // blue is 0.25 and alpha 0.75.
    style.colorGradient = Gradient({{0, {1, 0, 0}}, {1, {0, 0, 1}}}, {{0, 1}, {1, 0}});
    Mesh item = LineMeshOf({{0, 0}, {4, 0}}, style);
    for (const Vertex& v : item.vertices) {
        EXPECT_NEAR(v.color.b, v.position.x / 4, 1e-5f);
        EXPECT_NEAR(v.color.a, 1 - v.position.x / 4, 1e-5f);
    }
}

struct VertexCountCase {
    const char* name;
    std::vector<Vector3> points;
    // Points where the line changes direction, which can be fewer than its inner points.
    int corners;
};

class LineVertexCountTest : public testing::TestWithParam<VertexCountCase> {};

TEST_P(LineVertexCountTest, CornersAndCapsAddTheirVertexCounts) {
    const VertexCountCase& c = GetParam();
    // Builds the same shape with nothing but the two counts changed, so differences between
    // results come from them alone.
    auto count = [&](int cornerVertices, int capVertices) {
        LineStyle style;
        style.cornerVertices = cornerVertices;
        style.capVertices = capVertices;
        Mesh item = LineMeshOf(c.points, style);
        ExpectWellFormed(item);
        return static_cast<int>(item.vertices.size());
    };
    // The later counts are compared with this one, so the test does not depend on how many
    // vertices a plain line needs.
    int plain = count(0, 0);
    // Each corner gets its own set: the zigzag with two corners grows by 8 * 2 = 16.
    EXPECT_EQ(count(8, 0), plain + 8 * c.corners);
    // Both ends have a cap, so 8 per cap makes 16 whatever the shape.
    EXPECT_EQ(count(0, 8), plain + 16);
    // Corners and caps add up independently: a single turn gives 3 + 2 * 4 = 11 more than plain.
    EXPECT_EQ(count(3, 4), plain + 3 * c.corners + 8);
}

// Collinear has an inner point but no turn, so it counts no corner, while Reversal turns straight
// back and counts one. The names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, LineVertexCountTest,
                         testing::Values(VertexCountCase{"Straight", {{0, 0}, {5, 0}}, 0},
                                         VertexCountCase{"Collinear", {{0, 0}, {2, 0}, {5, 0}}, 0},
                                         VertexCountCase{"LeftTurn", {{0, 0}, {3, 0}, {3, 3}}, 1},
                                         VertexCountCase{"RightTurn", {{0, 0}, {3, 0}, {3, -3}}, 1},
                                         VertexCountCase{"Zigzag", {{0, 0}, {3, 0}, {3, 3}, {6, 3}}, 2},
                                         VertexCountCase{"Reversal", {{0, 0}, {3, 0}, {1, 0}}, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(LineMeshTest, RoundCornersAndCapsLieOnTheHalfWidthCircle) {
    LineStyle style;
    style.widthMultiplier = 2;
    style.cornerVertices = 8;
    style.capVertices = 8;
    Mesh item = LineMeshOf({{0, 0}, {5, 0}, {5, 5}}, style);
    int onCorner = 0, beyondStart = 0, beyondEnd = 0;
    for (const Vertex& v : item.vertices) {
        Vector2 p = v.position.XY();
        // The two limits leave out the points where the arc meets the straight edges, (5, -1) and
        // (6, 0). What remains are the 8 vertices the corner adds.
        if (p.x > 5.01f && p.y < -0.01f) {  // the outer side of a left turn is on the right
            EXPECT_NEAR(Vector2::Distance(p, {5, 0}), 1, 1e-4f);
            ++onCorner;
        }
        // The start cap is centred on the origin, so the length of p is its distance from the
        // centre. The line's own end vertices, at x 0, are not counted.
        if (p.x < -1e-4f) {
            EXPECT_NEAR(p.Length(), 1, 1e-4f);
            EXPECT_LT(v.uv.x, 0) << "u keeps running beyond the ends";
            ++beyondStart;
        }
        // Likewise for the far end: its own two vertices stand at y 5, and only those of the cap
        // reach beyond.
        if (p.y > 5 + 1e-4f) {
            EXPECT_NEAR(Vector2::Distance(p, {5, 5}), 1, 1e-4f);
            ++beyondEnd;
        }
    }
    EXPECT_EQ(onCorner, 8);
    EXPECT_EQ(beyondStart, 8);
    EXPECT_EQ(beyondEnd, 8);
}

TEST(LineMeshTest, InnerCornerMeetsAtTheMitre) {
    LineStyle style;
    style.widthMultiplier = 2;
    Mesh item = LineMeshOf({{0, 0}, {5, 0}, {5, 5}}, style);
    // The left edges run along y 1 and x 4, one half-width from the centre line, and cross at (4,
    // 1).
    bool found = std::any_of(item.vertices.begin(), item.vertices.end(), [](const Vertex& v) {
        return Vector2::Distance(v.position.XY(), {4, 1}) < 1e-4f;
    });
    EXPECT_TRUE(found) << "the inner edges of a right-angle turn meet one half-width in on both axes";
}

// A right-angle left turn of width 2 (half-width 1) whose centre line turns on an arc of radius 3 about
// (2, 3): in the corner every vertex lies on the inner arc (radius 2) or the outer one (radius 4).
TEST(LineMeshTest, BothEdgesOfARoundedTurnFollowArcs) {
    LineStyle style;
    style.widthMultiplier = 2;
    style.cornerVertices = 8;
    style.cornerRadius = 3;
    Mesh item = LineMeshOf({{0, 0}, {5, 0}, {5, 5}}, style);
    int inner = 0, outer = 0;
    for (const Vertex& v : item.vertices) {
        Vector2 p = v.position.XY();
        // The arc joins the straight parts at (2, 0) and (5, 3). The tolerances also drop
        // cross-sections standing exactly on those joints, so the counts below hold only the
        // vertices between them.
        if (p.x <= 2 + 1e-4f || p.y >= 3 - 1e-4f || v.uv.y == 0.5f)
            continue;  // the straight parts, and the strips' middles
        float distance = Vector2::Distance(p, {2, 3});
        EXPECT_TRUE(std::abs(distance - 2) < 1e-3f || std::abs(distance - 4) < 1e-3f) << p.x << ", " << p.y;
        (distance < 3 ? inner : outer) += 1;
    }
    EXPECT_EQ(inner, 8) << "the inner edge is an arc too, not a mitre point";
    EXPECT_EQ(outer, 8);
}

struct BendCase {
    const char* name;
    std::vector<Vector3> points;
    float width;
    // The radius asked for; a shape may be too tight to give it room.
    float radius;
};

class LineBendTest : public testing::TestWithParam<BendCase> {};

// Rounded, every cross-section stands square to the centre line: its two vertices share u (no mitre seam
// where the texture shears), u runs on along the line, and no triangle folds over, even where the turn is
// tighter than the half-width and the inner edge gathers at the arc's centre.
TEST_P(LineBendTest, RoundedCornersKeepTheTextureRunningAndNeverFold) {
    const BendCase& c = GetParam();
    LineStyle style;
    style.widthMultiplier = c.width;
    style.cornerVertices = 8;
    style.cornerRadius = c.radius;
    // Tiling makes u a distance in world units, which the comparison with the summed length below
    // relies on.
    style.textureMode = LineTextureMode::Tile;
    Mesh item = LineMeshOf(c.points, style);
    ExpectWellFormed(item);
    std::vector<Vertex> edges;  // the cross-sections' left and right vertices, without the strips' middles
    std::copy_if(item.vertices.begin(), item.vertices.end(), std::back_inserter(edges),
                 [](const Vertex& v) { return v.uv.y != 0.5f; });
    // The loop below reads vertices in pairs and would run past the end on an odd count. It also
    // relies on the two sides of a cross-section being stored next to each other, in order along
    // the line.
    ASSERT_EQ(edges.size() % 2, 0u);
    float length = 0;
    // Sums the straight distances between the given points, not the shorter way round the arcs.
    // The snake comes to 3 + 1 + 3 + 1 + 2 = 10.
    for (std::size_t i = 1; i < c.points.size(); ++i)
        length += Vector3::Distance(c.points[i - 1], c.points[i]);
    for (std::size_t i = 0; i < edges.size(); i += 2) {
        EXPECT_FLOAT_EQ(edges[i].uv.x, edges[i + 1].uv.x) << "cross-section " << i / 2;
        if (i > 0) {
            // Two entries back is the same side of the previous cross-section. Equal values fail
            // too, as the texture would be smeared between them.
            EXPECT_GT(edges[i].uv.x, edges[i - 2].uv.x);
        }
    }
    EXPECT_NEAR(edges.back().uv.x, length, 1e-4f) << "u is the distance along the points";
    for (std::size_t i = 0; i < item.indices.size(); i += 3) {
        // The cross product of two sides is twice the signed area, so a triangle that folds over
        // turns negative. The small tolerance lets through triangles of no area, which arise where
        // the inner edge gathers in one point.
        Vector2 a = item.vertices[item.indices[i]].position.XY();
        Vector2 b = item.vertices[item.indices[i + 1]].position.XY();
        Vector2 d = item.vertices[item.indices[i + 2]].position.XY();
        EXPECT_GT(Vector2::Cross(b - a, d - a), -1e-5f) << "triangle " << i / 3 << " folds over";
    }
}

// A right-angle arc of radius r takes up r of each leg. The hairpin's legs lie 0.5 apart and the
// short end segments are 0.05 long, so neither has room for the radius of 1 it asks for.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LineBendTest,
    testing::Values(BendCase{"LeftTurn", {{0, 0}, {4, 0}, {4, 4}}, 1, 1},
                    BendCase{"RightTurn", {{0, 0}, {4, 0}, {4, -4}}, 1, 1},
                    BendCase{"SnakeOnAGrid", {{0, 0}, {3, 0}, {3, 1}, {0, 1}, {0, 2}, {2, 2}}, 0.42f, 0.42f},
                    BendCase{"HairpinTighterThanTheWidth", {{0, 0}, {3, 0}, {3, 0.5f}, {0, 0.5f}}, 1, 1},
                    BendCase{"Reversal", {{0, 0}, {3, 0}, {1, 0}}, 1, 1},
                    BendCase{"ShortEndSegments", {{0, 0}, {0.05f, 0}, {0.05f, 2}, {0.1f, 2}}, 0.5f, 1},
                    BendCase{"GentleWave", {{0, 0}, {1, 0.2f}, {2, 0}, {3, 0.2f}, {4, 0}}, 0.4f, 0.5f}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct DegenerateCase {
    const char* name;
    std::vector<Vector3> points;
    float widthMultiplier;
    // Whether triangles are expected at all; a line may have them and still cover no area.
    bool drawsSomething;
};

class LineDegenerateTest : public testing::TestWithParam<DegenerateCase> {};

TEST_P(LineDegenerateTest, NeverMakesNonFiniteVertices) {
    const DegenerateCase& c = GetParam();
    LineStyle style;
    style.widthMultiplier = c.widthMultiplier;
    // Taper, corners, caps and tiling are all switched on, so each odd input passes through every
    // one of these calculations.
    style.widthCurve = Curve::Flat({{0, 0.35f}, {0.2f, 1}, {1, 1}});
    style.cornerVertices = 8;
    style.capVertices = 8;
    style.textureMode = LineTextureMode::Tile;
    for (float radius : {0.0f, 0.6f}) {  // mitred corners and rounded ones
        SCOPED_TRACE(radius);
        style.cornerRadius = radius;
        Mesh item = LineMeshOf(c.points, style);
        ExpectWellFormed(item);
        // The check above is content with an empty mesh, so a line that wrongly vanished would
        // show only here.
        EXPECT_EQ(!item.indices.empty(), c.drawsSomething);
    }
}

const float Nan = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// What decides is whether two distinct finite points remain: skipping the NaN point still leaves
// (0, 0) to (2, 0). Points that differ only in depth count as distinct although they have no
// direction in the plane. A zero, negative or NaN width does not stop triangles from being made.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LineDegenerateTest,
    testing::Values(DegenerateCase{"NoPoints", {}, 1, false}, DegenerateCase{"OnePoint", {{1, 1}}, 1, false},
                    DegenerateCase{"SamePointTwice", {{1, 1}, {1, 1}}, 1, false},
                    DegenerateCase{"NearlyTheSamePoint", {{1, 1}, {1, 1.000001f}}, 1, false},
                    DegenerateCase{"DuplicatesInside", {{0, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 2}}, 1, true},
                    DegenerateCase{"NanPointSkipped", {{0, 0}, {Nan, 0}, {2, 0}}, 1, true},
                    DegenerateCase{"InfinitePointSkipped", {{0, 0}, {Inf, 0}, {2, 0}}, 1, true},
                    DegenerateCase{"OnlyDepthDiffers", {{0, 0, 0}, {0, 0, 1}}, 1, true},
                    DegenerateCase{"BackAndForth", {{0, 0}, {3, 0}, {0, 0}, {3, 0}}, 1, true},
                    DegenerateCase{
                        "HairpinShorterThanWidth", {{0, 0}, {3, 0}, {3, 0.01f}, {0, 0.01f}}, 1, true},
                    DegenerateCase{"ZeroWidth", {{0, 0}, {2, 0}}, 0, true},
                    DegenerateCase{"NegativeWidth", {{0, 0}, {2, 0}}, -3, true},
                    DegenerateCase{"NanWidth", {{0, 0}, {2, 0}}, Nan, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class LineRendererTest : public testing::Test {
protected:
    // Built before the test body creates its scene objects, and new for each test.
    Engine engine;
};

TEST_F(LineRendererTest, DrawsOneWorldItemWithItsMaterialAndSorting) {
    SceneObject& object = SceneObject::Create("Line");
    auto& line = object.AddComponent<LineRenderer>();
    line.points = {{0, 0}, {1, 0}};
    line.material = Material::Create();
    line.material->mainTexture = Texture::Create(4, 4);
    line.sortingLayer = 2;
    line.sortingOrder = 10;
    DrawList list;
    line.Draw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& item = list.Items()[0];
    EXPECT_EQ(item.space, RenderSpace::World);
    EXPECT_EQ(item.material, line.material.get());
    // No picture is set on the line, so the texture has to come from its material.
    EXPECT_EQ(item.texture, line.material->mainTexture.get());
    EXPECT_EQ(item.sortingLayer, 2);
    EXPECT_EQ(item.sortingOrder, 10);

    // A single point has no length, so there is neither an item nor any bounds, not even empty
    // ones.
    line.points = {{0, 0}};
    DrawList empty;
    line.Draw(empty);
    EXPECT_TRUE(empty.Items().empty()) << "a line with nothing to draw adds no item";
    EXPECT_FALSE(line.WorldBounds());
}

TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndBoundsHoldTheWidth) {
    SceneObject& object = SceneObject::Create("Line");
    object.SetPosition({10, 5, 0});
    auto& line = object.AddComponent<LineRenderer>();
    line.points = {{0, 0}, {2, 0}};
    line.style.widthMultiplier = 0.5f;
    line.useWorldSpace = false;
    auto bounds = line.WorldBounds();
    ASSERT_TRUE(bounds);
    // The points run from x 10 to 12 once moved with the object. Around y 5 the width of 0.5
    // reaches 0.25 to each side, from 4.75 to 5.25; the ends are not widened.
    EXPECT_NEAR(bounds->x, 10, 1e-5f);
    EXPECT_NEAR(bounds->y, 4.75f, 1e-5f);
    EXPECT_NEAR(bounds->width, 2, 1e-5f);
    EXPECT_NEAR(bounds->height, 0.5f, 1e-5f);
    // The same points are now taken as world positions, so the object's x of 10 no longer counts.
    line.useWorldSpace = true;
    EXPECT_NEAR(line.WorldBounds()->x, 0, 1e-5f);
}

// The mesh is kept between frames: every input it was built from must still reach what is drawn.
TEST_F(LineRendererTest, AKeptMeshFollowsEveryChangeOfPointsStylePlacementAndPicture) {
    SceneObject& object = SceneObject::Create("Line");
    auto& line = object.AddComponent<LineRenderer>();
    line.points = {{0, 0}, {2, 0}};
    line.useWorldSpace = false;
    // Draws into a fresh list each time and returns a copy of the vertices, which outlives that
    // list.
    auto drawn = [&] {
        DrawList list;
        line.Draw(list);
        return list.MeshOf(list.Items().at(0)).vertices;
    };
    std::vector<Vertex> before = drawn();
    // A second draw with nothing changed must not append to the kept mesh again, which would
    // double the count.
    EXPECT_EQ(drawn().size(), before.size());
    // The changes pile up: each one acts on the line as the earlier ones left it.
    const std::vector<std::function<void()>> changes{
        [&] {
            // Edits a point in place, so the number of points stays the same and only their values
            // tell of the change.
            line.points[1] = {3, 0};
        },
        [&] { line.style.widthMultiplier = 2; },
        [&] { line.style.colorGradient = Gradient::Solid(Color(1, 0, 0)); },
        [&] {
            // Reaches the vertices only because useWorldSpace was switched off above.
            object.SetLocalPosition({0, 1, 0});
        },
        [&] {
            // The sprite covers half of its texture each way, so coordinates that spanned a whole
            // picture no longer fit.
            line.picture = Sprite::Create(Texture::Create(4, 4), {0, 0, 2, 2}, {0.5f, 0.5f});
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        std::vector<Vertex> after = drawn();
        // Sizes are compared first because this form of std::equal reads as many vertices from
        // before as after has, and would run past the end of a shorter one.
        bool changed =
            after.size() != before.size() ||
            !std::equal(after.begin(), after.end(), before.begin(), [](const Vertex& a, const Vertex& b) {
                return a.position == b.position && a.uv == b.uv && a.color == b.color;
            });
        EXPECT_TRUE(changed) << "change " << i;
        // The next change is measured against this state; compared with the first one, a change
        // without effect would pass thanks to those before it.
        before = after;
    }
}

}  // namespace
}  // namespace wr
