#include "render/KeptOrder.h"

namespace wr {

KeptOrder::Shape KeptOrder::ShapeOf(const DrawItem& item) {
    return {item.space,   item.sortingLayer, item.sortingOrder, item.material,
            item.texture, item.low,          item.high};
}

bool KeptOrder::Apply(DrawList& list) {
    auto& items = list.Items();
    if (items.size() != added.size())
        return false;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!(ShapeOf(items[i]) == added[i]))
            return false;
    reordered.resize(items.size());
    for (std::size_t place = 0; place < items.size(); ++place)
        reordered[place] = items[placed[place]];
    items.swap(reordered);
    return true;
}

void KeptOrder::Keep(const DrawList& list) {
    const auto& items = list.Items();
    added.resize(items.size());
    placed.resize(items.size());
    for (std::size_t place = 0; place < items.size(); ++place) {
        // The sequence is the item's place among those added, counted from 1.
        auto index = static_cast<std::uint32_t>(items[place].sequence - 1);
        placed[place] = index;
        added[index] = ShapeOf(items[place]);
    }
}

}  // namespace wr
