#pragma once
// A colour that varies over a position from 0 to 1: colour keys (red, green, blue) and alpha keys,
// kept apart so that a fade can change only the alpha of a colour ramp.
#include <vector>

#include "core/Math.h"

namespace wr {

struct ColorKey {
    float time = 0;
    Color color;  // its alpha is ignored; alpha comes from the alpha keys

    bool operator==(const ColorKey&) const = default;
};

struct AlphaKey {
    float time = 0;
    float alpha = 1;

    bool operator==(const AlphaKey&) const = default;
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // stepped: each key's value holds from the key before it up to its own time
};

class Gradient {
public:
    /// Opaque white everywhere.
    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);
    /// Exactly this colour everywhere, alpha included.
    static Gradient Solid(Color color);
    /// One colour per equal share of 0..1 (key i at (i + 1) / n), opaque; sampled at a uniform random
    /// time it picks each colour equally often.
    static Gradient Steps(const std::vector<Color>& colors);

    /// Missing colour keys read white, missing alpha keys read 1.
    Color Evaluate(float time) const;
    /// Times of every colour and alpha key, so a mesh can put vertices where the colour turns.
    std::vector<float> KeyTimes() const;
    GradientMode Mode() const { return mode; }
    bool operator==(const Gradient&) const = default;

private:
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
};

}  // namespace wr
