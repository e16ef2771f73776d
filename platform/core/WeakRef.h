#pragma once
// Handles with a generation counter, and the weak reference built on them.
//
// Every scene object and component owns a slot in one process-wide table. Destroying it marks the
// slot dead at once, so a WeakRef reads empty from that moment on, even before the memory is freed at
// the end of the frame; a recycled slot gets a new generation and never answers to an old handle.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace wr {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued: a default handle is null

    bool IsNull() const { return generation == 0; }
    bool operator==(const Handle&) const = default;
};

class EngineObject;

class HandleTable {
public:
    static Handle Allocate(EngineObject* object);
    /// The object behind the handle while it is alive and not marked destroyed; otherwise null.
    static EngineObject* Resolve(Handle handle);
    /// The object behind the handle while its memory lives, even when marked destroyed (engine use).
    static EngineObject* Lookup(Handle handle) {
        const std::vector<Slot>& slots = TheTable().slots;
        if (handle.IsNull() || handle.index >= slots.size())
            return nullptr;
        const Slot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    /// Frees the slot; the next object placed in it gets a higher generation.
    static void Release(Handle handle);

private:
    struct Slot {
        EngineObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    struct Table {
        std::vector<Slot> slots{Slot{}};  // slot 0 stays unused so index 0 never validates
        std::vector<std::uint32_t> freeSlots;
    };
    // In the header, so that the weak references read every frame resolve without a call.
    static Table& TheTable() {
        static Table table;
        return table;
    }
};

/// Base of everything that can be destroyed and referred to weakly.
class EngineObject {
public:
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    Handle GetHandle() const { return handle; }
    /// True from the moment Destroy was requested.
    bool IsDestroyed() const { return destroyed; }

protected:
    EngineObject() : handle(HandleTable::Allocate(this)) {}
    virtual ~EngineObject() { HandleTable::Release(handle); }
    void MarkDestroyed() { destroyed = true; }

private:
    Handle handle;
    bool destroyed = false;
};

inline EngineObject* HandleTable::Resolve(Handle handle) {
    EngineObject* object = Lookup(handle);
    return object && !object->IsDestroyed() ? object : nullptr;
}

/// A reference that never dangles: Get() returns null once the target is destroyed.
/// T may be a scene object, a component or an interface that a component implements.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> && std::is_base_of_v<EngineObject, U> WeakRef(U* object)
        : handle(object ? object->GetHandle() : Handle{}), target(object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> WeakRef(const WeakRef<U>& other)
        : handle(other.GetHandle()), target(other.Get()) {}

    T* Get() const { return HandleTable::Resolve(handle) ? target : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    Handle GetHandle() const { return handle; }
    void Reset() { *this = WeakRef(); }

    bool operator==(const WeakRef& other) const { return handle == other.handle; }
    /// Whether this refers to that object (false for a null target).
    bool Is(const EngineObject* object) const {
        return object && !handle.IsNull() && object->GetHandle() == handle;
    }

private:
    Handle handle;
    T* target = nullptr;  // only dereferenced after the handle has been validated
};

}  // namespace wr
