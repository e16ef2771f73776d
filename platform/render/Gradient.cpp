/*
 * Samples colour and alpha as two separate key tracks and joins the results. The constructor
 * filters and sorts both tracks once, which the binary search in Sample depends on. Evaluate then
 * runs Sample on each track with the shared mode.
 */
#include "render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace wr {
namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // NaN times must go before the sort, since they would break the ordering it requires.
    std::erase_if(keys, [](const Key& k) { return !std::isfinite(k.time); });
    // Stable, so keys at the same time keep their given order: red then blue at 0.5 reads red at
    // 0.5 and blends from blue just after it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of sorted keys at a time; lerp blends two neighbouring values.
template <class Key, class Value, class Get, class Lerp>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Get get,
             Lerp lerp) {
    if (keys.empty())
        return fallback;
    if (!(time > keys.front().time))
        return get(keys.front());  // also catches NaN
    auto next =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (next == keys.end())
        return get(keys.back());
    if (mode == GradientMode::Fixed)
        return get(*next);
    // The early returns leave a.time < time <= next->time, so a exists and the span is not zero.
    const Key& a = *(next - 1);
    return lerp(get(a), get(*next), math::InverseLerp(a.time, next->time, time));
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas, GradientMode blending)
    : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)), mode(blending) {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
}

Gradient Gradient::Solid(Color color) {
    return Gradient({{0, color}, {1, color}}, {{0, color.a}, {1, color.a}});
}

Gradient Gradient::Steps(const std::vector<Color>& colors) {
    std::vector<ColorKey> keys;
    float count = static_cast<float>(colors.size());
    // Four colours get keys at 0.25, 0.5, 0.75 and 1, so time 0.3 reads the second.
    for (std::size_t i = 0; i < colors.size(); ++i)
        keys.push_back({static_cast<float>(i + 1) / count, colors[i]});
    return Gradient(std::move(keys), {{0, 1}, {1, 1}}, GradientMode::Fixed);
}

Color Gradient::Evaluate(float time) const {
    Color rgb = Sample(
        colorKeys, time, mode, Color::White(), [](const ColorKey& k) { return k.color; }, Color::Lerp);
    float alpha = Sample(
        alphaKeys, time, mode, 1.0f, [](const AlphaKey& k) { return k.alpha; }, math::Lerp);
    return rgb.WithAlpha(alpha);
}

std::vector<float> Gradient::KeyTimes() const {
    std::vector<float> times;
    for (const ColorKey& k : colorKeys)
        times.push_back(k.time);
    for (const AlphaKey& k : alphaKeys)
        times.push_back(k.time);
    return times;
}

}  // namespace wr
