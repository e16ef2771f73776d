#pragma once
// How a sorted draw list turns into draw calls: neighbouring items of one space, material and texture
// are drawn together; items of an additive plain material count as the default material's (AddsLight). The GL
// backend draws by this rule, and a headless run counts by it.
#include <cstdint>
#include <span>
#include <vector>

#include "render/BoxGrid.h"
#include "render/DrawList.h"

namespace wr {

bool SameBatch(const DrawItem& a, const DrawItem& b);
/// Whether the items' boxes overlap: only such pairs show the order they are drawn in.
bool Overlap(const DrawItem& a, const DrawItem& b);
/// The draw calls the list costs; an item without triangles costs nothing. World items count only
/// when drawWorld (there is a camera with a view).
int CountDrawCalls(const DrawList& list, bool drawWorld = true);

/// Reorders a sorted list so that items of one look draw together wherever that cannot change the
/// picture: an item moves back to join an earlier item of its look only past items it does not overlap.
/// Blocks and their counters, snakes and their heads, labels and their buttons then cost a call per
/// look, not per item. Keeps its scratch space from frame to frame.
class BatchGrouper {
public:
    void Group(DrawList& list);

private:
    struct Look {
        const DrawItem* item;                // an item of the look
        std::vector<std::uint32_t> batches;  // the batches of this look, in drawing order
    };
    void GroupSpace(DrawList& list, std::size_t first, std::size_t end);
    std::uint32_t EarliestBatch(const DrawItem& item);
    std::uint32_t BatchFor(const DrawItem& item, std::uint32_t earliest);

    std::span<DrawItem> space;  // the items being grouped
    BoxGrid grid;               // overlap candidates
    std::vector<std::uint32_t> batchOf;
    std::vector<Look> looks;
    std::uint32_t batchCount = 0;
    std::vector<std::uint32_t> batchStart;
    std::vector<DrawItem> reordered;
};

}  // namespace wr
