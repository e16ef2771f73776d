#include "audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "audio/PcmFormat.h"
#include "core/Log.h"

namespace wr {
namespace {

constexpr int FirstChannelCount = 16;
constexpr int MaxChannelCount = 64;  // more simultaneous effects than this are noise anyway

#if defined(__linux__) && !defined(__ANDROID__)
extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card alsa-lib prints every failed step of its probe (eight lines) before
// SDL gives up; the one warning of the silent fallback says all a player needs. SDL loads alsa-lib at run
// time, so the handler is set on the same library the same way; the handle stays open for the run.
void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (auto setHandler =
            alsa ? reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr)
        setHandler(IgnoreAlsaMessage);
}
#else
void QuietAlsa() {}
#endif

}  // namespace

struct AudioOutput::Backend {
    // The clip converted to the device's format, kept for the run.
    struct DeviceSound {
        std::vector<std::uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };

    PcmFormat device;
    std::map<std::uint64_t, DeviceSound> sounds;

    ~Backend() {
        Mix_HaltChannel(-1);
        for (auto& [id, sound] : sounds)
            Mix_FreeChunk(sound.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static Opened OpenHere();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel();
};

AudioOutput::Opened AudioOutput::Open() {
    auto opened = Backend::OpenHere();
    // SDL frees what it keeps for a thread (its error message) only on threads of its own making.
    SDL_TLSCleanup();
    return opened;
}

AudioOutput::Opened AudioOutput::Backend::OpenHere() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return {nullptr, std::string("No audio device (") + SDL_GetError() + "); sound is silent"};
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string warning =
            std::string("Could not open the audio device (") + Mix_GetError() + "); sound is silent";
        // Where ALSA was started, this waits for its hotplug thread to end its 100 ms sleep.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {nullptr, warning};
    }
    auto backend = std::make_unique<Backend>();
    Mix_QuerySpec(&backend->device.sampleRate, &backend->device.sampleFormat, &backend->device.channels);
    Mix_AllocateChannels(FirstChannelCount);
    return {std::unique_ptr<AudioOutput>(new AudioOutput(std::move(backend))), {}};
}

AudioOutput::AudioOutput(std::unique_ptr<Backend> opened) : backend(std::move(opened)) {}

AudioOutput::~AudioOutput() = default;

void AudioOutput::Play(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = backend->ChunkFor(clip);
    int channel = chunk ? backend->FreeChannel() : -1;
    if (channel < 0)
        return;
    // The channel is idle, so setting its volume first cannot change a sound already playing.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, 0);
}

Mix_Chunk* AudioOutput::Backend::ChunkFor(const AudioClip& clip) {
    if (auto found = sounds.find(clip.Id()); found != sounds.end())
        return found->second.chunk;
    DeviceSound& sound = sounds[clip.Id()];
    std::span<const std::uint8_t> floats(reinterpret_cast<const std::uint8_t*>(clip.Samples().data()),
                                         clip.Samples().size() * sizeof(float));
    auto pcm = ConvertPcm(floats, {AUDIO_F32SYS, clip.Channels(), clip.SampleRate()}, device);
    if (!pcm || pcm->empty()) {
        Log::Warning("Audio clip '" + clip.Name() + "' could not be converted for the audio device");
        return nullptr;
    }
    sound.pcm = std::move(*pcm);
    sound.chunk = Mix_QuickLoad_RAW(sound.pcm.data(), static_cast<Uint32>(sound.pcm.size()));
    return sound.chunk;
}

int AudioOutput::Backend::FreeChannel() {
    int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel)
        if (!Mix_Playing(channel))
            return channel;
    if (count >= MaxChannelCount)
        return -1;
    Mix_AllocateChannels(std::min(count * 2, MaxChannelCount));
    return count;
}

}  // namespace wr
