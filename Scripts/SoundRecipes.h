#pragma once
// The game's sound effects, synthesised when the game loads them: a few oscillators, noise and one-pole
// filters each, from fixed seeds, so every run plays the same samples and the content ships none.
// Each clip is faded in and out (no clicks) and scaled to a peak of 0.8.
#include <string_view>
#include <vector>

namespace wr {

class SoundRecipes {
public:
    static constexpr int SampleRate = 44100;
    /// The mono samples of a clip slot of SoundSlots.inc; none for a name without a recipe. Pure: any
    /// thread may render any clip.
    static std::vector<float> Render(std::string_view slot);
};

}  // namespace wr
