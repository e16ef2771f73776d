#pragma once
// RenderService: turns the scene into this frame's sorted draw list.
#include "core/Engine.h"
#include "render/Batching.h"
#include "render/DrawList.h"
#include "render/DrawSorter.h"
#include "render/KeptOrder.h"
#include "render/Wobble.h"

namespace wr {

class RenderService : public IService {
public:
    /// Clears the list, lets every active-and-enabled renderer of the scene tree draw into it (depth
    /// first, in tree order, components in their order), sorts it and groups it into batches, or puts
    /// it in the last frame's order when its items came as they did then. Returns the list.
    DrawList& Collect();
    /// World before screen; then sorting layer, sorting order, and the order items were added.
    static void Sort(DrawList& list) { DrawSorter().Sort(list); }
    DrawList& List() { return list; }
    /// The wobble as it stands at this moment of the game clock.
    Wobble WobbleNow() const;

    float wobbleRate = 0;  // radians a second
    float wobbleStepsPerSecond = 1;

private:
    DrawList list;
    DrawSorter sorter;
    BatchGrouper grouper;
    KeptOrder kept;
};

}  // namespace wr
