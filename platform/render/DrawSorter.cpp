/*
 * Sorts with a counting sort: one pass gives each item a bucket by key, the bucket sizes become
 * starting places, and a last pass copies the items there. A list whose sequences step backwards,
 * or one with too many distinct keys, is sorted by comparison instead, with the same result.
 */
#include "render/DrawSorter.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace wr {

namespace {
DrawSorter::Key KeyOf(const DrawItem& item) {
    return {item.space, item.sortingLayer, item.sortingOrder};
}

void CompareSort(std::vector<DrawItem>& items) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::tuple(KeyOf(a), a.sequence) < std::tuple(KeyOf(b), b.sequence);
    });
}
}  // namespace

void DrawSorter::Sort(DrawList& list) {
    auto& items = list.Items();
    keys.clear();
    bucketOf.resize(items.size());
    std::size_t last = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Buckets keep the order items come in, which is the order they were added unless someone
        // reordered the list.
        if (i > 0 && items[i].sequence < items[i - 1].sequence)
            return CompareSort(items);
        Key key = KeyOf(items[i]);
        // Neighbours often share a key, so the previous item's bucket is tried before searching.
        if (keys.empty() || keys[last] != key) {
            last = static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
            if (last == keys.size())
                keys.push_back(key);
            if (keys.size() > MaxBuckets)
                return CompareSort(items);
        }
        bucketOf[i] = static_cast<std::uint32_t>(last);
    }

    // A bucket's first place follows all the items of smaller keys.
    byKey.resize(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0u);
    std::sort(byKey.begin(), byKey.end(),
              [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    start.assign(keys.size(), 0);
    for (std::uint32_t b : bucketOf)
        ++start[b];
    std::uint32_t place = 0;
    // Turns counts into first places: with 3 items of the smallest key and 2 of the next, the
    // starts become 0 and 3.
    for (std::uint32_t b : byKey)
        place += std::exchange(start[b], place);

    sorted.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        sorted[start[bucketOf[i]]++] = items[i];
    // The old buffer becomes the next call's scratch space.
    items.swap(sorted);
}

}  // namespace wr
