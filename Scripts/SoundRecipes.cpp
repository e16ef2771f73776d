/*
 * Builds every sound by arithmetic: Render looks a slot name up in a table and calls the matching
 * function, which sizes a Clip, mixes voices into it with Add and returns the samples from Finish.
 * A voice is a function of the seconds since its own start. Voices that carry a filter, noise or
 * sweep advance their state on each call, so they rely on Add calling them once per sample in time
 * order. That state is local to one render, so renders on different threads share nothing that
 * changes.
 */
#include "SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

namespace wr {
namespace {

constexpr int Rate = SoundRecipes::SampleRate;
constexpr float Tau = 2 * std::numbers::pi_v<float>;
constexpr float Peak = 0.8f;

// A deterministic white-noise source (xorshift), -1..1.
class Noise {
public:
    // Xorshift never leaves a state of 0, so the lowest bit is forced on. Seeds 10 and 11
    // therefore give the same noise.
    explicit Noise(std::uint32_t seed) : state(seed | 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1;
    }
    // Uses up one draw of the same stream as Next, so adding or moving a call changes all the
    // noise after it. A draw of 0 gives the middle: Range(0, 0.17) returns 0.085.
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() + 1) / 2; }

private:
    std::uint32_t state;
};

// One-pole low-pass; the high-pass is the input minus it. The coefficient is worked out again only when
// the cutoff changes.
class OnePole {
public:
    float LowPass(float x, float cutoffHz) {
        if (cutoffHz != lastCutoff) {
            lastCutoff = cutoffHz;
            // The share of the remaining distance to the input covered per sample: a 700 Hz cutoff
            // gives 1 - exp(-0.0997), about 0.095.
            k = 1 - std::exp(-Tau * cutoffHz / Rate);
        }
        y += k * (x - y);
        return y;
    }
    // Advances the same y as LowPass, so one OnePole can serve only one filter on one signal; a
    // band-pass needs two.
    float HighPass(float x, float cutoffHz) { return x - LowPass(x, cutoffHz); }

private:
    float y = 0;
    float lastCutoff = -1, k = 0;
};

// A clip being built: samples added at times, in seconds.
class Clip {
public:
    explicit Clip(float seconds) : samples(static_cast<std::size_t>(seconds * Rate), 0.0f) {}

    float Seconds() const { return static_cast<float>(samples.size()) / Rate; }

    /// Adds voice(t) for t from 0 to length seconds, starting at `at`. A template, so that each voice's
    /// call is inlined into its loop.
    template <class Voice>
    void Add(float at, float length, Voice&& voice) {
        // A negative start is moved to 0 before the cast, since converting a negative float to an
        // unsigned type is undefined. The voice still begins at its own t = 0.
        auto first = static_cast<std::size_t>(std::max(at, 0.0f) * Rate);
        auto count = static_cast<std::size_t>(length * Rate);
        // A voice that would outlast the clip is cut at the clip's end, so callers may let tails
        // run over.
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i)
            samples[first + i] += voice(static_cast<float>(i) / Rate);
    }

    /// Fades the ends over raised-cosine ramps, so the first and last samples are exactly 0, and
    /// scales the loudest sample to Peak.
    std::vector<float> Finish(float fadeIn = 0.002f, float fadeOut = 0.012f) {
        const std::size_t n = samples.size();
        auto ramp = [](float share) { return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * share); };
        // At least one sample, so a fade of 0 seconds doesn't divide by zero.
        const float inCount = std::max(fadeIn * Rate, 1.0f);
        const float outCount = std::max(fadeOut * Rate, 1.0f);
        float loudest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            float fromEnd = static_cast<float>(n - 1 - i);
            float gain = ramp(std::min(static_cast<float>(i) / inCount, 1.0f)) *
                         ramp(std::min(fromEnd / outCount, 1.0f));
            samples[i] *= gain;
            // Measured after the fades, so the peak is that of the samples actually returned. The
            // fades are applied in place, which is why Finish is called once, after the last Add.
            loudest = std::max(loudest, std::abs(samples[i]));
        }
        // A silent clip stays at zeros instead of dividing by 0. Because of this scaling, only the
        // ratios between a recipe's gains matter: with a loudest sample of 1.6, everything is
        // halved.
        if (loudest > 0)
            for (float& s : samples)
                s *= Peak / loudest;
        return samples;
    }

private:
    std::vector<float> samples;
};

// Falls to about 37% after `seconds` and to about 5% after three times that, so `seconds` is a
// time constant and not the length of the sound.
float Decay(float t, float seconds) {
    return std::exp(-t / seconds);
}

// A sine whose frequency glides exponentially from `from` to `to` over `glide` seconds.
auto Sweep(float from, float to, float glide) {
    // Phase is summed step by step, because sin(Tau * f * t) with a changing f would not follow
    // the glide. Each voice needs its own Sweep, called with rising t from 0.
    return [from, to, glide, phase = 0.0f, last = 0.0f](float t) mutable {
        // Equal times give equal frequency ratios: 380 to 1300 Hz over 0.05 s passes about 703 Hz
        // at 0.025 s. After the glide the pitch stays at `to`.
        float f = from * std::pow(to / from, std::min(t / glide, 1.0f));
        phase += Tau * f * (t - last);
        last = t;
        return std::sin(phase);
    };
}

// A bright tone: a sine with its octave and twelfth, for the fanfare and the sting.
float Tone(float f, float t) {
    return std::sin(Tau * f * t) + 0.35f * std::sin(2 * Tau * f * t) + 0.15f * std::sin(3 * Tau * f * t);
}

std::vector<float> ButtonClick() {
    Clip clip(0.05f);
    Noise noise(11);
    OnePole hp;
    clip.Add(0, 0.05f, [&](float t) {
        return (std::sin(Tau * 1750 * t) * 0.8f + hp.HighPass(noise.Next(), 3000) * 0.5f) * Decay(t, 0.008f);
    });
    return clip.Finish(0.001f, 0.01f);
}

std::vector<float> LevelComplete() {
    Clip clip(1.0f);
    const float notes[] = {523.25f, 659.25f, 783.99f};  // C5 E5 G5, then a held C6
    // Notes start 0.11 s apart but last 0.3 s, so they ring into each other.
    for (int i = 0; i < 3; ++i)
        clip.Add(0.11f * static_cast<float>(i), 0.3f,
                 [f = notes[i]](float t) { return Tone(f, t) * Decay(t, 0.1f); });
    // Starts one step after the third note (3 × 0.11) and fills the clip to 1 s.
    clip.Add(0.33f, 0.67f, [](float t) {
        float vibrato = 1 + 0.004f * std::sin(Tau * 5.5f * t);
        return (Tone(1046.5f * vibrato, t) + 0.6f * Tone(783.99f, t)) * Decay(t, 0.28f);
    });
    return clip.Finish(0.002f, 0.05f);
}

std::vector<float> LevelFail() {
    Clip clip(0.8f);
    const float notes[] = {392.0f, 349.23f, 311.13f};  // G4 F4 E flat 4, then a sagging low note
    for (int i = 0; i < 3; ++i)
        clip.Add(0.14f * static_cast<float>(i), 0.25f,
                 [f = notes[i]](float t) { return Tone(f, t) * Decay(t, 0.12f); });
    // The fourth step of the 0.14 s rhythm, running to the clip's end at 0.8 s.
    clip.Add(0.42f, 0.38f,
             [sag = Sweep(261.63f, 200.0f, 0.38f)](float t) mutable { return sag(t) * Decay(t, 0.15f); });
    return clip.Finish(0.002f, 0.06f);
}

std::vector<float> SnakeMove() {
    Clip clip(0.28f);
    Noise noise(23);
    OnePole low;
    OnePole high;
    clip.Add(0, 0.28f, [&](float t) {
        float share = t / 0.28f;
        float cutoff = 500 + 3500 * std::sin(std::numbers::pi_v<float> * share);  // swells and fades
        // Keeps the band from 0.4 × cutoff up to cutoff: halfway through, that is 1600 to 4000 Hz.
        // The cutoff moves with every sample, so both filters recompute their coefficient each
        // time.
        float band = high.HighPass(low.LowPass(noise.Next(), cutoff), cutoff * 0.4f);
        return band * std::sin(std::numbers::pi_v<float> * share);
    });
    return clip.Finish(0.005f, 0.03f);
}

std::vector<float> BlockedTap() {
    Clip clip(0.2f);
    OnePole low;
    clip.Add(0, 0.2f, [&](float t) {
        // The 110 Hz square and 116 Hz sine beat 6 times a second, which roughens the buzz. There
        // is no Decay here; only the fades in Finish shape the volume.
        float square = std::sin(Tau * 110 * t) > 0 ? 1.0f : -1.0f;
        return low.LowPass(square + 0.5f * std::sin(Tau * 116 * t), 700);
    });
    return clip.Finish(0.004f, 0.04f);
}

std::vector<float> Hammer() {
    Clip clip(0.5f);
    Noise noise(37);
    OnePole hp;
    clip.Add(0, 0.5f, [thud = Sweep(140, 45, 0.18f)](float t) mutable { return thud(t) * Decay(t, 0.12f); });
    clip.Add(0, 0.06f, [&](float t) { return hp.HighPass(noise.Next(), 1800) * 0.9f * Decay(t, 0.015f); });
    return clip.Finish(0.001f, 0.05f);
}

std::vector<float> ArrowRemove() {
    Clip clip(0.16f);
    clip.Add(0, 0.16f,
             [pop = Sweep(380, 1300, 0.05f)](float t) mutable { return pop(t) * Decay(t, 0.035f); });
    return clip.Finish(0.001f, 0.02f);
}

std::vector<float> Freeze() {
    Clip clip(0.9f);
    // Bell partials above C7, E7 and G7, struck one after the other.
    const float notes[] = {2093.0f, 2637.0f, 3136.0f};
    // The third bell starts at 0.14 s and would last until 0.94 s, so Add cuts it at 0.9 s, inside
    // the fade-out.
    for (int i = 0; i < 3; ++i)
        clip.Add(0.07f * static_cast<float>(i), 0.8f, [f = notes[i]](float t) {
            return (std::sin(Tau * f * t) + 0.4f * std::sin(Tau * f * 2.76f * t) * Decay(t, 0.05f)) *
                   Decay(t, 0.22f);
        });
    Noise noise(41);
    OnePole hp;
    clip.Add(0, 0.6f, [&](float t) { return hp.HighPass(noise.Next(), 6000) * 0.15f * Decay(t, 0.2f); });
    return clip.Finish(0.002f, 0.08f);
}

std::vector<float> BlockMove() {
    Clip clip(0.03f);
    Noise noise(53);
    OnePole low;
    clip.Add(0, 0.03f, [&](float t) {
        return (std::sin(Tau * 900 * t) + 0.6f * low.LowPass(noise.Next(), 2500)) * Decay(t, 0.006f);
    });
    return clip.Finish(0.001f, 0.008f);
}

std::vector<float> IceCrack() {
    Clip clip(0.22f);
    Noise noise(67);
    for (int i = 0; i < 7; ++i) {
        // The latest crack ends by 0.19 s, before the fade-out begins at 0.2 s. Positions, gains
        // and the cracks' own samples all come from one noise stream, so changing one crack's
        // length alters the cracks after it.
        float at = noise.Range(0, 0.17f);
        float gain = noise.Range(0.4f, 1);
        clip.Add(at, 0.02f, [&noise, gain, hp = OnePole()](float t) mutable {
            return hp.HighPass(noise.Next(), 2500) * gain * Decay(t, 0.004f);
        });
    }
    return clip.Finish(0.001f, 0.02f);
}

std::vector<float> IceMelt() {
    Clip clip(0.55f);
    const float starts[] = {0, 0.14f, 0.3f};
    const float pitches[] = {320, 420, 360};
    for (int i = 0; i < 3; ++i)
        clip.Add(starts[i], 0.2f, [bubble = Sweep(pitches[i], pitches[i] * 2.6f, 0.09f)](float t) mutable {
            return bubble(t) * Decay(t, 0.06f);
        });
    Noise noise(71);
    OnePole low;
    clip.Add(0, 0.55f, [&](float t) { return low.LowPass(noise.Next(), 600) * 0.5f * Decay(t, 0.25f); });
    return clip.Finish(0.003f, 0.06f);
}

std::vector<float> Fireworks() {
    Clip clip(1.1f);
    Noise noise(83);
    OnePole low;
    clip.Add(0, 0.4f, [&, boom = Sweep(90, 40, 0.3f)](float t) mutable {
        return (boom(t) + 0.8f * low.LowPass(noise.Next(), 400)) * Decay(t, 0.1f);
    });
    for (int i = 0; i < 40; ++i) {
        // The second factor can only pull a crackle earlier: 0.5 × 0.4 starts it at 0.28 s. The
        // latest possible start is 0.93 s.
        float at = 0.08f + noise.Range(0, 0.85f) * noise.Range(0.3f, 1);  // crackles thin out over time
        float gain = noise.Range(0.2f, 0.7f);
        clip.Add(at, 0.015f, [&noise, gain, hp = OnePole()](float t) mutable {
            return hp.HighPass(noise.Next(), 3000) * gain * Decay(t, 0.003f);
        });
    }
    return clip.Finish(0.002f, 0.08f);
}

std::vector<float> ChainUnlock() {
    Clip clip(0.55f);
    Noise noise(97);
    // The rattle: links knocking, each a short inharmonic ping.
    for (int i = 0; i < 6; ++i) {
        // The jitter is smaller than the 0.045 s step, so the links keep their order. The last one
        // ends by 0.305 s, just before the clunk at 0.32 s.
        float at = 0.045f * static_cast<float>(i) + noise.Range(0, 0.02f);
        float f = noise.Range(1800, 3200);
        clip.Add(at, 0.06f, [f](float t) {
            return (std::sin(Tau * f * t) + 0.6f * std::sin(Tau * f * 1.48f * t)) * 0.45f * Decay(t, 0.012f);
        });
    }
    // The clunk: the lock falling open.
    OnePole hp;
    clip.Add(0.32f, 0.23f, [&, thud = Sweep(220, 90, 0.08f)](float t) mutable {
        return (thud(t) + 0.5f * hp.HighPass(noise.Next(), 1500) * Decay(t, 0.01f)) * Decay(t, 0.05f);
    });
    return clip.Finish(0.001f, 0.04f);
}

}  // namespace

std::vector<float> SoundRecipes::Render(std::string_view slot) {
    using Maker = std::vector<float> (*)();
    // Names are matched exactly, including case, against the slot names of SoundSlots.inc. A new
    // slot needs a row here to get a sound.
    static constexpr std::pair<std::string_view, Maker> makers[] = {
        {"buttonClick", ButtonClick}, {"levelComplete", LevelComplete},
        {"levelFail", LevelFail},     {"snakeMove", SnakeMove},
        {"blockedTap", BlockedTap},   {"hammer", Hammer},
        {"arrowRemove", ArrowRemove}, {"freeze", Freeze},
        {"blockMove", BlockMove},     {"iceCrack", IceCrack},
        {"iceMelt", IceMelt},         {"fireworks", Fireworks},
        {"chainUnlock", ChainUnlock}};
    for (const auto& [name, make] : makers)
        if (name == slot)
            return make();
    return {};
}

}  // namespace wr
