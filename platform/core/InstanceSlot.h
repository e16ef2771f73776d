#pragma once
// The slot of the one component of a kind that other parts reach through its static Instance() (the
// level's board, its controller, the booster bar). It lives in a service of the running engine and
// holds the component weakly, so it never outlives the component or the run.
#include "core/Engine.h"
#include "core/WeakRef.h"

namespace wr {

template <class T>
WeakRef<T>& InstanceSlot() {
    struct Slot : IService {
        WeakRef<T> instance;
    };
    return Engine::Current().Service<Slot>().instance;
}

}  // namespace wr
