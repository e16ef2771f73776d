#pragma once
// Conversion of raw PCM between sample formats, channel counts and rates (SDL's converter).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wr {

struct PcmFormat {
    std::uint16_t sampleFormat = 0;  // an SDL AUDIO_* value
    int channels = 1;
    int sampleRate = 44100;
};

/// The samples in the other format; nothing when SDL cannot convert between the two.
std::optional<std::vector<std::uint8_t>> ConvertPcm(std::span<const std::uint8_t> pcm, const PcmFormat& from,
                                                    const PcmFormat& to);

}  // namespace wr
