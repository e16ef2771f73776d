#pragma once
// Sound through the audio device with SDL2_mixer: each play takes a free mixer channel, so plays overlap.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/PcmFormat.h"

struct Mix_Chunk;

namespace wr {

class SdlAudioOutput {
public:
    struct Opened {
        std::unique_ptr<SdlAudioOutput> output;
        std::string warning;  // why output is null
    };
    /// The opened audio device, or the warning saying why it cannot be opened. Safe on a thread of its
    /// own while the main thread runs: it logs nothing itself.
    static Opened Open();
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Starts the clip at volume 0..1; with every channel busy the sound is dropped.
    void Play(const AudioClip& clip, float volume);

private:
    // The clip converted to the device's format, kept for the run.
    struct DeviceSound {
        std::vector<std::uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    explicit SdlAudioOutput(PcmFormat format) : device(format) {}
    static Opened OpenHere();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel();

    PcmFormat device;
    std::map<std::uint64_t, DeviceSound> sounds;
};

}  // namespace wr
