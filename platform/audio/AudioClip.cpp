/*
 * Makes clips from raw samples or WAV bytes and writes a clip back out as WAV bytes. Both
 * factories end in the private constructor, which hands out the id. Bytes that cannot be decoded
 * go through Unreadable to an empty clip, so callers get a clip object in either case, not a null.
 * Encoding goes through 16-bit integers, so a decoded copy matches the original only to that
 * precision.
 */
#include "audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "audio/PcmFormat.h"
#include "core/Log.h"
#include "storage/Files.h"

namespace wr {
namespace {

// Lowest byte first, whatever the host's byte order: 44100 (0xAC44) in four bytes is 44 AC 00 00.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Taking an array of five admits only four-letter tags; the terminating zero is not copied.
void PutText(std::vector<std::uint8_t>& out, const char (&text)[5]) {
    out.insert(out.end(), text, text + 4);
}

std::shared_ptr<const AudioClip> Unreadable(std::string name, const std::string& reason) {
    Log::Warning("Audio clip '" + name + "' is not a readable WAV (" + reason + "); it will play nothing");
    return AudioClip::FromSamples(std::move(name), 44100, {});
}

}  // namespace

AudioClip::AudioClip(std::string clipName, int rate, int channelCount, std::vector<float> pcm)
    : name(std::move(clipName)), sampleRate(rate), channels(channelCount), samples(std::move(pcm)) {
    // Atomic, so clips made on different threads still get distinct ids.
    static std::atomic<std::uint64_t> nextId = 1;
    id = nextId++;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate,
                                                        std::vector<float> mono) {
    // LengthSeconds divides by the rate, so a rate of zero or less becomes 1.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::max(sampleRate, 1), 1, std::move(mono)));
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> wav) {
    if (wav.empty())
        return Unreadable(std::move(name), "no data");
    std::string error;
    auto decoded = DecodeWav(wav, error);
    if (!decoded)
        return Unreadable(std::move(name), error);
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), decoded->sampleRate, decoded->channels, std::move(decoded->samples)));
}

float AudioClip::LengthSeconds() const {
    // Samples per channel over the rate: 88200 stereo samples at 44100 are 44100 per channel, one
    // second.
    return static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) /
           static_cast<float>(sampleRate);
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    constexpr std::uint32_t BytesPerSample = 2;
    const auto channelCount = static_cast<std::uint32_t>(channels),
               rate = static_cast<std::uint32_t>(sampleRate);
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * BytesPerSample);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    PutText(wav, "RIFF");
    // The size counts what follows this field: the 44 header bytes less the first 8, plus the
    // samples.
    PutLittleEndian(wav, 36 + dataBytes, 4);
    PutText(wav, "WAVE");
    PutText(wav, "fmt ");
    PutLittleEndian(wav, 16, 4);  // size of the format block
    PutLittleEndian(wav, 1, 2);   // integer PCM
    PutLittleEndian(wav, channelCount, 2);
    PutLittleEndian(wav, rate, 4);
    // Bytes per second, then bytes per sample across the channels: 176400 and 4 for 44100 stereo.
    PutLittleEndian(wav, rate * channelCount * BytesPerSample, 4);
    PutLittleEndian(wav, channelCount * BytesPerSample, 2);
    PutLittleEndian(wav, 8 * BytesPerSample, 2);
    PutText(wav, "data");
    PutLittleEndian(wav, dataBytes, 4);
    for (float sample : samples) {
        // Clamping would let NaN through to the rounding, so non-finite samples become silence.
        float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutLittleEndian(wav, static_cast<std::uint16_t>(value), 2);
    }
    return wav;
}

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
    std::vector<std::uint8_t> wav = clip.EncodeWav();
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
}

}  // namespace wr
