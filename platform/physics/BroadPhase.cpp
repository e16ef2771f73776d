/*
 * Files colliders under the grid buckets their bounds touch and gathers candidates for box and
 * segment queries. File decides between buckets and the aside list; Place and Unplace carry that
 * out and must see the same range, or stale entries stay behind. A query raises queryStamp, clears
 * candidates, collects proxies through Visit or Everything, and ends in Finish, which adds the
 * aside ones, sorts and fills the shared result buffer.
 */
#include "physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wr {
namespace {

// A collider spanning more buckets than this is cheaper to test on every query than to file.
constexpr std::int64_t MostBucketsPerCollider = 256;
// Bounds are widened a little so that rounding in a transform never files a collider one bucket off.
constexpr float BoundsSlack = 1e-3f;
// Bucket coordinates stay far inside int, whatever the world coordinates are.
constexpr float CoordinateLimit = 1 << 28;
// Beyond this many buckets from the origin, a ray's walk would lose exactness; such rays scan instead.
constexpr double FarestCoordinate = 1e12;

}  // namespace

int BroadPhase::Add(Collider& collider, const geometry::AxisBox& bounds) {
    int proxy;
    if (freeSlots.empty()) {
        proxy = static_cast<int>(proxies.size());
        proxies.emplace_back();
    } else {
        // Freed slots are reused, so a proxy number says nothing about joining order; the order
        // field does that.
        proxy = freeSlots.back();
        freeSlots.pop_back();
    }
    Proxy& entry = proxies[static_cast<std::size_t>(proxy)];
    entry.collider = &collider;
    entry.order = nextOrder++;
    File(entry, bounds);
    ++liveCount;
    Place(proxy);
    return proxy;
}

void BroadPhase::Move(int proxy, const geometry::AxisBox& bounds) {
    Proxy& entry = proxies[static_cast<std::size_t>(proxy)];
    // Works on a copy because Unplace needs the old range still in the entry to find the buckets
    // to leave.
    Proxy moved = entry;
    File(moved, bounds);
    if (moved.aside == entry.aside && moved.range == entry.range)
        return;  // still in the same buckets: the common case of a sync
    Unplace(proxy);
    entry = moved;
    Place(proxy);
}

void BroadPhase::Remove(int proxy) {
    Unplace(proxy);
    proxies[static_cast<std::size_t>(proxy)].collider = nullptr;
    freeSlots.push_back(proxy);
    // content only grows while colliders remain; with none left it can go back to empty.
    if (--liveCount == 0)
        content = {};
}

std::span<Collider* const> BroadPhase::Near(const geometry::AxisBox& box) {
    auto covered = RangeOf(box);
    if (!covered)
        return Everything();
    // With content empty (0 to -1) the intersection is empty too, so the loops do nothing and
    // Finish offers the aside colliders alone.
    Range range{std::max(covered->x0, content.x0), std::max(covered->y0, content.y0),
                std::min(covered->x1, content.x1), std::min(covered->y1, content.y1)};
    if (range.Area() > liveCount)
        return Everything();
    ++queryStamp;
    candidates.clear();
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x)
            Visit(x, y);
    return Finish();
}

std::span<Collider* const> BroadPhase::Along(Vector2 from, Vector2 to) {
    // In bucket units and double precision, so that a ray from far away still finds its way in.
    double fromX = from.x / bucketSize, fromY = from.y / bucketSize;
    double deltaX = to.x / bucketSize - fromX, deltaY = to.y / bucketSize - fromY;
    if (!(std::max({std::abs(fromX), std::abs(fromY), std::abs(fromX + deltaX), std::abs(fromY + deltaY)}) <
          FarestCoordinate))
        return Everything();  // undefined, or too far out for the walk to be exact
    ++queryStamp;
    candidates.clear();
    if (content.Empty())
        return Finish();

    // Clip the segment to the used buckets (Liang-Barsky), so a long ray walks only where colliders are.
    double enter = 0, leave = 1;
    // Narrows enter and leave, fractions of the segment, to the part between low and high + 1, the
    // far edge of the last bucket. Buckets 0 to 3 with start -2 and step 10 give 0.2 to 0.6. With
    // step 0 the axis is either inside throughout or a miss, and nothing may be divided.
    auto clip = [&](double start, double step, int low, int high) {
        if (step == 0)
            return start >= low && start <= high + 1;
        double a = (low - start) / step, b = (high + 1 - start) / step;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
        return enter <= leave;
    };
    if (!clip(fromX, deltaX, content.x0, content.x1) || !clip(fromY, deltaY, content.y0, content.y1))
        return Finish();
    // If 3 is the last bucket, a segment leaving through its far edge is at 4.0, whose floor is 4;
    // the clamp keeps it in bucket 3.
    auto bucket = [](double at, int low, int high) {
        return std::clamp(static_cast<int>(std::floor(at)), low, high);
    };
    double startX = fromX + deltaX * enter, startY = fromY + deltaY * enter;
    int x = bucket(startX, content.x0, content.x1), y = bucket(startY, content.y0, content.y1);
    int endX = bucket(fromX + deltaX * leave, content.x0, content.x1);
    int endY = bucket(fromY + deltaY * leave, content.y0, content.y1);
    if (std::int64_t{std::abs(endX - x)} + std::abs(endY - y) + 1 > liveCount)
        return Everything();

    // Walk the buckets the segment passes through, one boundary crossing at a time.
    int stepX = deltaX > 0 ? 1 : -1, stepY = deltaY > 0 ? 1 : -1;
    constexpr double Never = std::numeric_limits<double>::infinity();
    // Fraction of the whole segment from the clipped start to the first bucket edge on one axis:
    // from 0.25 with step 10, the edge at 1 is 0.075 away, and later edges follow every 0.1. An
    // axis that does not move gets infinity.
    auto firstCrossing = [&](double position, double step, int at, int direction) {
        return step == 0 ? Never : ((direction > 0 ? at + 1 : at) - position) / step;
    };
    double nextX = firstCrossing(startX, deltaX, x, stepX), nextY = firstCrossing(startY, deltaY, y, stepY);
    double spanX = deltaX == 0 ? Never : 1 / std::abs(deltaX),
           spanY = deltaY == 0 ? Never : 1 / std::abs(deltaY);
    Visit(x, y);
    while (x != endX || y != endY) {
        // Takes the nearer crossing, unless that axis has already reached its end bucket. Rounding
        // in nextX and nextY thus cannot carry the walk past the end, and the loop stops after the
        // number of steps counted above.
        if (nextX < nextY ? x != endX : y == endY) {
            x += stepX;
            nextX += spanX;
        } else {
            y += stepY;
            nextY += spanY;
        }
        Visit(x, y);
    }
    return Finish();
}

std::optional<BroadPhase::Range> BroadPhase::RangeOf(const geometry::AxisBox& bounds) const {
    Vector2 low = bounds.Min(), high = bounds.Max();
    if (!(std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) && std::isfinite(high.y)))
        return std::nullopt;
    return Range{BucketCoordinate(low.x - BoundsSlack), BucketCoordinate(low.y - BoundsSlack),
                 BucketCoordinate(high.x + BoundsSlack), BucketCoordinate(high.y + BoundsSlack)};
}

void BroadPhase::File(Proxy& entry, const geometry::AxisBox& bounds) const {
    auto range = RangeOf(bounds);
    // 16 by 16 buckets are still filed; 17 by 16, which is 272, goes aside.
    entry.aside = !range || range->Area() > MostBucketsPerCollider;
    // Aside entries all hold the empty range, so Move sees no change while a collider stays aside.
    entry.range = entry.aside ? Range{} : *range;
}

int BroadPhase::BucketCoordinate(float world) const {
    // Clamping comes before the cast, since converting a float outside int's range is undefined.
    // NaN has to be ruled out earlier, as RangeOf does.
    return static_cast<int>(std::floor(std::clamp(world / bucketSize, -CoordinateLimit, CoordinateLimit)));
}

std::uint64_t BroadPhase::Key(int x, int y) {
    // Both halves go through uint32 so that a negative y cannot spread its sign bits over x: (-1,
    // 2) becomes 0xFFFFFFFF00000002.
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(y);
}

void BroadPhase::Place(int proxy) {
    const Proxy& entry = proxies[static_cast<std::size_t>(proxy)];
    if (entry.aside) {
        aside.push_back(proxy);
        return;
    }
    const Range& range = entry.range;
    if (content.Empty())
        content = range;
    else
        content = {std::min(content.x0, range.x0), std::min(content.y0, range.y0),
                   std::max(content.x1, range.x1), std::max(content.y1, range.y1)};
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x)
            buckets[Key(x, y)].push_back(proxy);
}

void BroadPhase::Unplace(int proxy) {
    const Proxy& entry = proxies[static_cast<std::size_t>(proxy)];
    if (entry.aside) {
        std::erase(aside, proxy);
        return;
    }
    for (int y = entry.range.y0; y <= entry.range.y1; ++y)
        for (int x = entry.range.x0; x <= entry.range.x1; ++x) {
            auto bucket = buckets.find(Key(x, y));
            if (bucket == buckets.end())
                continue;
            auto& members = bucket->second;
            auto found = std::find(members.begin(), members.end(), proxy);
            // Order inside a bucket does not matter, as Finish sorts, so the last member fills the
            // gap and nothing is shifted.
            if (found != members.end()) {
                *found = members.back();
                members.pop_back();
            }
        }
}

void BroadPhase::Visit(int x, int y) {
    auto bucket = buckets.find(Key(x, y));
    if (bucket != buckets.end())
        for (int proxy : bucket->second)
            Take(proxy);
}

void BroadPhase::Take(int proxy) {
    Proxy& entry = proxies[static_cast<std::size_t>(proxy)];
    // A collider can sit in several visited buckets; the stamp lets it in once a query, with no
    // marks to clear afterwards.
    if (entry.stamp == queryStamp)
        return;
    entry.stamp = queryStamp;
    candidates.push_back(proxy);
}

std::span<Collider* const> BroadPhase::Everything() {
    ++queryStamp;
    candidates.clear();
    for (std::size_t proxy = 0; proxy < proxies.size(); ++proxy)
        if (proxies[proxy].collider)
            Take(static_cast<int>(proxy));
    return Finish();
}

std::span<Collider* const> BroadPhase::Finish() {
    for (int proxy : aside)
        Take(proxy);
    std::sort(candidates.begin(), candidates.end(), [this](int a, int b) {
        return proxies[static_cast<std::size_t>(a)].order < proxies[static_cast<std::size_t>(b)].order;
    });
    result.clear();
    for (int proxy : candidates)
        result.push_back(proxies[static_cast<std::size_t>(proxy)].collider);
    return result;
}

}  // namespace wr
