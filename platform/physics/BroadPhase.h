#pragma once
// BroadPhase: a uniform grid of square buckets that narrows a query to the colliders near it.
//
// Each collider sits in every bucket its world bounds touch, so a query only looks at the buckets
// it covers, and the cost of a ray follows its length, not the number of colliders. A board is a
// grid of cells, so buckets one cell wide fit it exactly. Bounds so large (or so undefined) that
// they would fill many buckets are kept aside and offered to every query; where a query would walk
// more buckets than there are colliders, it takes every collider instead, so no query is ever worse
// than a full scan.
//
// Candidates come out once each, in the order their colliders joined, so the exact tests that follow
// give the same answers, in the same order, as a scan of every collider.
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "physics/Geometry.h"

namespace wr {

class Collider;

class BroadPhase {
public:
    explicit BroadPhase(float bucketWidth = 1) : bucketSize(bucketWidth) {}

    /// Adds a collider with its world bounds; the returned proxy names it in the calls below.
    int Add(Collider& collider, const geometry::AxisBox& bounds);
    void Move(int proxy, const geometry::AxisBox& bounds);
    void Remove(int proxy);

    /// Colliders whose bounds may touch the box. Valid until the next call.
    std::span<Collider* const> Near(const geometry::AxisBox& box);
    /// Colliders whose bounds the segment may cross. Valid until the next call.
    std::span<Collider* const> Along(Vector2 from, Vector2 to);

private:
    struct Range {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive bucket coordinates; empty when x1 < x0

        bool Empty() const { return x1 < x0 || y1 < y0; }
        std::int64_t Area() const { return Empty() ? 0 : std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1); }
        bool operator==(const Range&) const = default;
    };
    struct Proxy {
        Collider* collider = nullptr;  // null while the slot is free
        std::uint64_t order = 0;       // when it joined: candidates come out in this order
        Range range;
        bool aside = false;
        std::uint32_t stamp = 0;
    };

    /// The buckets the bounds touch; none when the bounds are not finite.
    std::optional<Range> RangeOf(const geometry::AxisBox& bounds) const;
    /// Sets where the entry belongs: its buckets, or aside.
    void File(Proxy& entry, const geometry::AxisBox& bounds) const;
    int BucketCoordinate(float world) const;
    static std::uint64_t Key(int x, int y);
    void Place(int proxy);
    void Unplace(int proxy);
    void Visit(int x, int y);
    void Take(int proxy);
    std::span<Collider* const> Everything();
    std::span<Collider* const> Finish();

    float bucketSize;
    std::vector<Proxy> proxies;
    std::vector<int> freeSlots;
    std::unordered_map<std::uint64_t, std::vector<int>> buckets;
    std::vector<int> aside;  // proxies too large for buckets
    Range content;           // every bucket ever used, so far-away query parts are skipped
    int liveCount = 0;
    std::uint64_t nextOrder = 0;
    std::uint32_t queryStamp = 0;
    std::vector<int> candidates;  // reused between queries so that they do not allocate
    std::vector<Collider*> result;
};

}  // namespace wr
