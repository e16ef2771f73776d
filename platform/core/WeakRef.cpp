/*
 * Hands out and takes back the slots behind object handles. Allocate reuses the most recently
 * freed slot or appends one; Release empties the slot and raises its generation before listing it
 * as free, so older handles stop matching.
 */
#include "core/WeakRef.h"

#include "core/Assert.h"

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
    WR_ASSERT(t.slots[index].object == nullptr, "a free handle slot holds no object");
    t.slots[index].object = object;
    return {index, t.slots[index].generation};
}

void HandleTable::Release(Handle handle) {
    Table& t = TheTable();
    // Every object releases its own handle once, in its destructor.
    WR_ASSERT(!handle.IsNull() && handle.index < t.slots.size(), "a released handle names a slot");
    if (handle.IsNull() || handle.index >= t.slots.size())
        return;
    Slot& slot = t.slots[handle.index];
    WR_ASSERT(slot.generation == handle.generation, "a handle is released once");
    if (slot.generation != handle.generation)
        return;
    slot.object = nullptr;
    // Generation 0 means a null handle, so a counter that wraps past its largest value goes on at
    // 1.
    if (++slot.generation == 0)
        slot.generation = 1;
    t.freeSlots.push_back(handle.index);
}

}  // namespace wr
