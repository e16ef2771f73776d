#pragma once
// Conversion of raw PCM between sample formats, channel counts and rates (SDL's converter), and WAV
// reading.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

/// A WAV file's samples as floats, channels interleaved.
struct DecodedWav {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};
/// The WAV's samples, or nothing with the reason in error. SDL reads them on the desktop; the browser
/// build reads them itself (platform/web).
std::optional<DecodedWav> DecodeWav(std::span<const std::uint8_t> wav, std::string& error);

}  // namespace wr
