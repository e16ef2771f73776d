#include "render/LineMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wr {
namespace {

constexpr float MinPointSpacing = 1e-5f;
constexpr int CurveSamplesPerSpan = 8;  // enough for an eased key-to-key rise to read as smooth
constexpr int MaxExtraVertices = 64;    // keeps bad settings from building huge meshes

Vector2 LeftNormal(Vector2 direction) {
    return {-direction.y, direction.x};
}

bool IsFinite(Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A place along the line that gets a cross-section of vertices.
struct Station {
    Vector3 position;
    float distance = 0;
    Vector2 directionIn;       // unit heading (x, y) of the segment arriving here
    Vector2 directionOut;      // and of the one leaving
    float shorterSegment = 0;  // length of the shorter neighbouring segment (bounds inner corners)
    bool corner = false;
    // On a rounded corner's arc: the edge on the inner side (innerSide 1 left, -1 right) reaches at most
    // the arc's centre, so a turn tighter than the half-width gathers there instead of folding over.
    float innerSide = 0;
    float innerReach = 0;
};

std::vector<Vector3> DistinctPoints(const std::vector<Vector3>& points) {
    std::vector<Vector3> kept;
    for (Vector3 p : points)
        if (IsFinite(p) && (kept.empty() || Vector3::Distance(kept.back(), p) > MinPointSpacing))
            kept.push_back(p);
    return kept;
}

// Positions (0..1 along the line) where the width curve bends or the gradient has a key.
std::vector<float> ExtraFractions(const LineStyle& style) {
    std::vector<float> fractions = style.colorGradient.KeyTimes();
    const auto& keys = style.widthCurve.Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        fractions.push_back(keys[i].time);
        if (!style.widthCurve.VariesAfter(i))
            continue;
        for (int j = 1; j < CurveSamplesPerSpan; ++j)
            fractions.push_back(math::Lerp(keys[i].time, keys[i + 1].time,
                                           static_cast<float>(j) / float(CurveSamplesPerSpan)));
    }
    std::erase_if(fractions, [](float f) { return !(f > 1e-4f && f < 1 - 1e-4f); });
    std::sort(fractions.begin(), fractions.end());
    fractions.erase(
        std::unique(fractions.begin(), fractions.end(), [](float a, float b) { return b - a < 1e-4f; }),
        fractions.end());
    return fractions;
}

std::vector<Station> Stations(const std::vector<Vector3>& points, const std::vector<float>& extra,
                              float length) {
    std::vector<Station> stations;
    float distance = 0, previousSegment = 0;
    auto next = extra.begin();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vector3 a = points[i], b = points[i + 1];
        float segment = Vector3::Distance(a, b);
        Vector2 direction = (b - a).XY().Normalized();
        Vector2 directionIn = i > 0 ? stations.back().directionOut : direction;
        stations.push_back({a, distance, directionIn, direction, std::min(segment, previousSegment), i > 0});
        float end = distance + segment;
        for (; next != extra.end() && *next * length < end; ++next) {
            float along = *next * length;
            if (along <= distance)
                continue;
            stations.push_back({Vector3::Lerp(a, b, (along - distance) / segment), along, direction,
                                direction, segment, false});
        }
        distance = end;
        previousSegment = segment;
    }
    Vector2 last = stations.back().directionOut;
    stations.push_back({points.back(), length, last, last, 0, false});
    return stations;
}

// A corner of a rounded centre line: it leaves the arriving segment at distance `from` (at start,
// heading directionIn) and sweeps about centre by turn radians (positive: left), joining the leaving
// segment at distance `to`. Distances are those along the points.
struct Bend {
    float from = 0, to = 0;
    Vector2 start, centre, directionIn;
    float turn = 0;
    float radius = 0;
};

std::vector<Bend> Bends(const std::vector<Vector3>& points, float radius) {
    std::vector<Bend> bends;
    const std::size_t last = points.size() - 1;
    // An inner segment is shared by the bends at its two ends; an end segment serves one bend alone.
    auto room = [&](std::size_t segment) {
        float length = Vector3::Distance(points[segment], points[segment + 1]);
        return segment == 0 || segment + 1 == last ? length : length / 2;
    };
    float distance = 0;
    for (std::size_t i = 1; i < last; ++i) {
        distance += Vector3::Distance(points[i - 1], points[i]);
        Vector2 in = (points[i] - points[i - 1]).XY().Normalized();
        Vector2 out = (points[i + 1] - points[i]).XY().Normalized();
        float turn = std::atan2(Vector2::Cross(in, out), Vector2::Dot(in, out));
        if (std::abs(turn) < 1e-4f)
            continue;
        // A reversal would need an arc of no radius: its tangent stays finite, its outer edge a half-disc.
        float slope = std::tan(std::min(std::abs(turn) / 2, math::Pi / 2 - 1e-3f));
        float reach = std::min({radius * slope, room(i - 1), room(i)});
        float arcRadius = reach / slope;
        Vector2 start = points[i].XY() - in * reach;
        Vector2 centre = start + LeftNormal(in) * (turn > 0 ? arcRadius : -arcRadius);
        bends.push_back({distance - reach, distance + reach, start, centre, in, turn, arcRadius});
    }
    return bends;
}

// Cross-sections along a centre line rounded at every corner: the straight parts keep the points' places,
// each arc gets cornerVertices + 1 spans per quarter turn.
std::vector<Station> RoundedStations(const std::vector<Vector3>& points, const std::vector<float>& extra,
                                     float length, const LineStyle& style) {
    const std::vector<Bend> bends = Bends(points, style.cornerRadius);
    std::vector<float> distances{0, length};
    for (float fraction : extra)
        distances.push_back(fraction * length);
    const float spansPerQuarter =
        static_cast<float>(std::clamp(style.cornerVertices, 0, MaxExtraVertices) + 1);
    for (const Bend& bend : bends) {
        int spans =
            std::clamp(static_cast<int>(std::ceil(spansPerQuarter * std::abs(bend.turn) / (math::Pi / 2))), 1,
                       MaxExtraVertices);
        for (int k = 0; k <= spans; ++k)
            distances.push_back(
                math::Lerp(bend.from, bend.to, static_cast<float>(k) / static_cast<float>(spans)));
    }
    std::sort(distances.begin(), distances.end());
    distances.erase(
        std::unique(distances.begin(), distances.end(), [](float a, float b) { return b - a < 1e-6f; }),
        distances.end());

    std::vector<Station> stations;
    std::size_t segment = 0;
    float segmentStart = 0;
    auto bend = bends.begin();
    for (float distance : distances) {
        float segmentLength = Vector3::Distance(points[segment], points[segment + 1]);
        while (segment + 2 < points.size() && segmentStart + segmentLength < distance) {
            segmentStart += segmentLength;
            ++segment;
            segmentLength = Vector3::Distance(points[segment], points[segment + 1]);
        }
        Vector3 a = points[segment], b = points[segment + 1];
        Vector3 position = Vector3::Lerp(a, b, math::Clamp01((distance - segmentStart) / segmentLength));
        Vector2 direction = (b - a).XY().Normalized();
        Station station{position, distance, direction, direction};
        while (bend != bends.end() && bend->to < distance)
            ++bend;
        if (bend != bends.end() && bend->from <= distance) {
            float turned = bend->turn * (distance - bend->from) / std::max(bend->to - bend->from, 1e-9f);
            station.position =
                Vector3(bend->centre + (bend->start - bend->centre).Rotated(turned), position.z);
            station.directionIn = station.directionOut = bend->directionIn.Rotated(turned);
            station.innerSide = bend->turn > 0 ? 1.0f : -1.0f;
            station.innerReach = bend->radius;
        }
        stations.push_back(station);
    }
    return stations;
}

class MeshWriter {
public:
    MeshWriter(const LineStyle& lineStyle, float lineLength, Mesh& target)
        : style(lineStyle), length(lineLength), mesh(target) {}

    void Write(const std::vector<Station>& stations) {
        std::uint32_t firstLeft = 0, firstRight = 0;
        Section previous{};
        for (std::size_t i = 0; i < stations.size(); ++i) {
            Section section = stations[i].corner ? Corner(stations[i]) : Straight(stations[i]);
            if (i == 0) {
                firstLeft = section.inLeft;
                firstRight = section.inRight;
            } else if (style.cornerRadius > 0) {
                Fan(previous, section, stations[i - 1], stations[i]);
            } else {
                Triangle(previous.outLeft, previous.outRight, section.inRight);
                Triangle(previous.outLeft, section.inRight, section.inLeft);
            }
            previous = section;
        }
        int caps = std::clamp(style.capVertices, 0, MaxExtraVertices);
        const Station& first = stations.front();
        const Station& last = stations.back();
        Cap(first, first.directionOut, LeftNormal(first.directionOut), firstLeft, firstRight, caps);
        Cap(last, last.directionIn, -LeftNormal(last.directionIn), previous.outRight, previous.outLeft, caps);
    }

private:
    // Vertex indices where a cross-section meets the strip before it and the strip after it.
    struct Section {
        std::uint32_t inLeft, inRight, outLeft, outRight;
    };

    float Fraction(const Station& s) const { return s.distance / length; }
    float HalfWidth(const Station& s) const {
        float half = style.widthCurve.Evaluate(Fraction(s)) * style.widthMultiplier * 0.5f;
        return std::isfinite(half) ? std::max(half, 0.0f) : 0.0f;
    }
    float U(float distance) const {
        return style.textureMode == LineTextureMode::Tile ? distance + style.tileOffset : distance / length;
    }

    // A vertex at an offset (x, y) from the station; reach is how far beyond the station it lies
    // along the line, for u (caps and inner corners).
    std::uint32_t Vertex(const Station& s, Vector2 offset, float v, float reach = 0) {
        auto index = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({s.position + Vector3(offset),
                                 {U(s.distance + reach), v},
                                 style.colorGradient.Evaluate(Fraction(s))});
        return index;
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    Section Straight(const Station& s) {
        Vector2 normal = LeftNormal((s.directionIn + s.directionOut).Normalized());
        float half = HalfWidth(s);
        float leftHalf = s.innerSide > 0 ? std::min(half, s.innerReach) : half;
        float rightHalf = s.innerSide < 0 ? std::min(half, s.innerReach) : half;
        std::uint32_t left = Vertex(s, normal * leftHalf, 1);
        std::uint32_t right = Vertex(s, normal * -rightHalf, 0);
        return {left, right, left, right};
    }

    // Four triangles round a vertex in the strip's middle. Round an arc a strip is a trapezoid, its
    // outer edge longer than its inner one; split by one diagonal, each half would stretch the texture
    // its own way and bend every mark across it at the diagonal. Straight strips draw as before.
    void Fan(const Section& from, const Section& to, const Station& a, const Station& b) {
        Station middle{(a.position + b.position) * 0.5f, (a.distance + b.distance) / 2, a.directionOut,
                       b.directionIn};
        std::uint32_t centre = Vertex(middle, {}, 0.5f);
        Triangle(from.outLeft, from.outRight, centre);
        Triangle(from.outRight, to.inRight, centre);
        Triangle(to.inRight, to.inLeft, centre);
        Triangle(to.inLeft, from.outLeft, centre);
    }

    // One vertex where the inner edges meet, and an arc round the outer side from the arriving edge's
    // normal to the leaving edge's.
    Section Corner(const Station& s) {
        float turn = Vector2::Cross(s.directionIn, s.directionOut);
        if (std::abs(turn) < 1e-4f && Vector2::Dot(s.directionIn, s.directionOut) > 0)
            return Straight(s);
        float outerSide = turn > 0 ? -1.0f : 1.0f;  // a left turn bulges on the right
        Vector2 outerIn = LeftNormal(s.directionIn) * outerSide;
        Vector2 outerOut = LeftNormal(s.directionOut) * outerSide;
        Vector2 bisector = (outerIn + outerOut).Normalized();
        if (bisector == Vector2{})
            bisector = s.directionIn;  // a full reversal bulges ahead
        float half = HalfWidth(s);
        float innerReach = half / std::max(Vector2::Dot(bisector, outerIn), 1e-3f);
        innerReach = std::min(innerReach, std::sqrt(half * half + s.shorterSegment * s.shorterSegment));
        float outerV = outerSide > 0 ? 1.0f : 0.0f;
        // The inner corner lies behind the station on the arriving edge and beyond it on the leaving one:
        // each strip gets its own copy with u measured along its edge, so a tiled texture does not shear
        // after a turn. A third copy, level with the station, fans the outer arc.
        Vector2 innerOffset = bisector * -innerReach;
        std::uint32_t innerIn = Vertex(s, innerOffset, 1 - outerV, Vector2::Dot(innerOffset, s.directionIn));
        std::uint32_t innerOut =
            Vertex(s, innerOffset, 1 - outerV, Vector2::Dot(innerOffset, s.directionOut));
        std::uint32_t inner = Vertex(s, innerOffset, 1 - outerV);

        float sweep = std::acos(math::Clamp(Vector2::Dot(outerIn, outerOut), -1, 1));
        if (Vector2::Cross(outerIn, bisector) < 0)
            sweep = -sweep;
        int steps = std::clamp(style.cornerVertices, 0, MaxExtraVertices) + 1;
        std::uint32_t arcStart = 0, arcEnd = 0;
        for (int k = 0; k <= steps; ++k) {
            Vector2 direction = outerIn.Rotated(sweep * static_cast<float>(k) / static_cast<float>(steps));
            arcEnd = Vertex(s, direction * half, outerV);
            if (k == 0)
                arcStart = arcEnd;
            else
                Triangle(inner, arcEnd - 1, arcEnd);
        }
        return outerSide > 0 ? Section{arcStart, innerIn, arcEnd, innerOut}
                             : Section{innerIn, arcStart, innerOut, arcEnd};
    }

    // A half-disc beyond an end: vertices swept counter-clockwise from the `from` edge (whose outward
    // normal is fromNormal) round to the `to` edge, fanned from `from`. forward is the line's heading.
    void Cap(const Station& s, Vector2 forward, Vector2 fromNormal, std::uint32_t from, std::uint32_t to,
             int count) {
        float half = HalfWidth(s);
        Vector2 left = LeftNormal(forward);
        std::uint32_t previous = to;
        for (int k = count; k >= 1; --k) {
            Vector2 direction =
                fromNormal.Rotated(math::Pi * static_cast<float>(k) / static_cast<float>(count + 1));
            float v = 0.5f + 0.5f * Vector2::Dot(direction, left);
            std::uint32_t vertex = Vertex(s, direction * half, v, Vector2::Dot(direction, forward) * half);
            Triangle(from, vertex, previous);
            previous = vertex;
        }
    }

    const LineStyle& style;
    float length;
    Mesh& mesh;
};

}  // namespace

void AppendLineMesh(const std::vector<Vector3>& points, const LineStyle& style, Mesh& mesh) {
    std::vector<Vector3> distinct = DistinctPoints(points);
    if (distinct.size() < 2)
        return;
    float length = 0;
    for (std::size_t i = 0; i + 1 < distinct.size(); ++i)
        length += Vector3::Distance(distinct[i], distinct[i + 1]);
    std::vector<float> extra = ExtraFractions(style);
    MeshWriter(style, length, mesh)
        .Write(style.cornerRadius > 0 ? RoundedStations(distinct, extra, length, style)
                                      : Stations(distinct, extra, length));
}

void MapOntoPicture(Mesh& mesh, const Sprite& picture) {
    Rect r = picture.UvRect();
    for (Vertex& v : mesh.vertices)
        v.uv = {r.x + math::Clamp01(v.uv.x) * r.width, r.y + math::Clamp01(v.uv.y) * r.height};
}

void AddWorldMesh(DrawList& list, const KeptMesh& mesh, const Material* material, int sortingLayer,
                  int sortingOrder, const Sprite* picture) {
    if (mesh.mesh.indices.empty())
        return;
    DrawItem& item = list.Add(RenderSpace::World, sortingLayer, sortingOrder);
    item.material = material;
    item.texture = picture ? picture->GetTexture().get() : material ? material->mainTexture.get() : nullptr;
    list.AddKept(item, mesh);
}

}  // namespace wr
