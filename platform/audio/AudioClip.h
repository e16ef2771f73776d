#pragma once
// A short sound held in memory as float samples, shared by whoever plays it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace wr {

class AudioClip {
public:
    /// A mono clip from samples in -1..1 (tools synthesise effects this way). No samples: an empty clip.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate,
                                                        std::vector<float> mono);
    /// The clip in WAV file bytes; an empty clip, with a warning naming it, when they are not a readable WAV.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, std::span<const std::uint8_t> wav);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    /// Interleaved by channel, -1..1.
    const std::vector<float>& Samples() const { return samples; }
    float LengthSeconds() const;
    /// An empty clip plays nothing.
    bool Empty() const { return samples.empty(); }
    /// Tells clips apart for the lifetime of the program (device copies are kept by it).
    std::uint64_t Id() const { return id; }

    /// The clip as a 16-bit PCM WAV file.
    std::vector<std::uint8_t> EncodeWav() const;

private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    std::string name;
    int sampleRate;
    int channels;
    std::vector<float> samples;
    std::uint64_t id;
};

/// Writes the clip as a WAV file, crash-safely and making missing folders; false with a warning on failure.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip);

}  // namespace wr
