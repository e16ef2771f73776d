/*
 * Builds and evaluates a keyed curve. The constructor leaves the keys finite and sorted by time,
 * and Evaluate relies on that order for its end checks and its binary search.
 */
#include "render/Curve.h"

#include <algorithm>
#include <cmath>

namespace wr {

Curve::Curve(std::vector<CurveKey> keyList) : keys(std::move(keyList)) {
    std::erase_if(keys, [](const CurveKey& k) {
        return !std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
               !std::isfinite(k.outTangent);
    });
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Flat(std::initializer_list<std::pair<float, float>> timeValues) {
    std::vector<CurveKey> list;
    for (auto [time, value] : timeValues)
        list.push_back({time, value, 0, 0});
    return Curve(std::move(list));
}

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 1;
    if (!(time > keys.front().time))
        return keys.front().value;  // also catches NaN
    if (time >= keys.back().time)
        return keys.back().value;
    // Time now lies strictly between the first and last key, so next has a key before it and is
    // not the end.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    float span = b.time - a.time;
    if (span <= 0)
        return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor span. Between flat
    // keys of value 0 and 1, s = 0.25 gives 0.15625.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

bool Curve::VariesAfter(std::size_t keyIndex) const {
    if (keyIndex + 1 >= keys.size())
        return false;
    const CurveKey& a = keys[keyIndex];
    const CurveKey& b = keys[keyIndex + 1];
    // Equal values are not enough: a non-zero slope at either end bends the curve between them.
    return a.value != b.value || a.outTangent != 0 || b.inTangent != 0;
}

}  // namespace wr
