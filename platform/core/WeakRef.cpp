/*
 * Hands out and takes back the slots that handles point to: Release empties a slot and queues its
 * index, and Allocate reuses the latest freed index before it grows the table.
 */
#include "core/WeakRef.h"

namespace wr {

Handle HandleTable::Allocate(EngineObject* object) {
    Table& t = TheTable();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    return {index, t.slots[index].generation};
}

void HandleTable::Release(Handle handle) {
    Table& t = TheTable();
    if (handle.IsNull() || handle.index >= t.slots.size())
        return;
    Slot& slot = t.slots[handle.index];
    // A second Release of the same handle stops here, so no index is queued twice.
    if (slot.generation != handle.generation)
        return;
    slot.object = nullptr;
    // Generation 0 means a null handle, so a counter that wraps restarts at 1.
    if (++slot.generation == 0)
        slot.generation = 1;
    t.freeSlots.push_back(handle.index);
}

}  // namespace wr
