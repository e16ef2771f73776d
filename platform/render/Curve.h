#pragma once
// A value that varies over a position from 0 to 1 (a width along a line, a size over a particle's life):
// keys with in and out slopes, eased between by cubic Hermite interpolation.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace wr {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope (value per unit of time) arriving at the key
    float outTangent = 0;  // slope leaving the key

    bool operator==(const CurveKey&) const = default;
};

class Curve {
public:
    /// A curve without keys reads 1 everywhere, so it leaves what it multiplies unchanged.
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    /// Keys at (time, value) with flat tangents: values ease in and out between keys.
    static Curve Flat(std::initializer_list<std::pair<float, float>> timeValues);

    /// Before the first key and after the last the curve holds their values.
    float Evaluate(float time) const;
    /// Keys sorted by time; keys with a non-finite field are left out.
    const std::vector<CurveKey>& Keys() const { return keys; }
    /// Whether the value can change between keys i and i + 1 (false for flat, equal neighbours).
    bool VariesAfter(std::size_t keyIndex) const;
    bool operator==(const Curve&) const = default;

private:
    std::vector<CurveKey> keys;
};

}  // namespace wr
