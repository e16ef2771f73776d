#include "core/WeakRef.h"

#include <vector>

namespace wr {
namespace {

struct Slot {
    EngineObject* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays unused so index 0 never validates
    std::vector<std::uint32_t> freeSlots;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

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

EngineObject* HandleTable::Resolve(Handle handle) {
    Table& t = TheTable();
    if (handle.IsNull() || handle.index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[handle.index];
    if (slot.generation != handle.generation || !slot.object || slot.object->IsDestroyed())
        return nullptr;
    return slot.object;
}

EngineObject* HandleTable::Lookup(Handle handle) {
    Table& t = TheTable();
    if (handle.IsNull() || handle.index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

void HandleTable::Release(Handle handle) {
    Table& t = TheTable();
    if (handle.IsNull() || handle.index >= t.slots.size())
        return;
    Slot& slot = t.slots[handle.index];
    if (slot.generation != handle.generation)
        return;
    slot.object = nullptr;
    if (++slot.generation == 0)
        slot.generation = 1;
    t.freeSlots.push_back(handle.index);
}

}  // namespace wr
