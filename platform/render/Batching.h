#pragma once
// How a sorted draw list turns into draw calls: neighbouring items of one space, material and texture
// are drawn together. The GL backend draws by this rule, and a headless run counts by it.
#include "render/DrawList.h"

namespace wr {

bool SameBatch(const DrawItem& a, const DrawItem& b);
/// Reorders the screen items of a sorted list so that items of one look draw together wherever that cannot
/// change the picture: an item moves back to join an earlier item of its look only past items it does not
/// overlap. Labels and their buttons, counters and their blocks then cost a call per look, not per item.
void GroupBatches(DrawList& list);
/// The draw calls the list costs; an item without triangles costs nothing. World items count only
/// when drawWorld (there is a camera with a view).
int CountDrawCalls(const DrawList& list, bool drawWorld = true);

}  // namespace wr
