#include "audio/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>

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

SdlAudioOutput::Opened SdlAudioOutput::Open() {
    auto opened = OpenHere();
    // SDL frees what it keeps for a thread (its error message) only on threads of its own making.
    SDL_TLSCleanup();
    return opened;
}

SdlAudioOutput::Opened SdlAudioOutput::OpenHere() {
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
    PcmFormat device;
    Mix_QuerySpec(&device.sampleRate, &device.sampleFormat, &device.channels);
    Mix_AllocateChannels(FirstChannelCount);
    return {std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device)), {}};
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltChannel(-1);
    for (auto& [id, sound] : sounds)
        Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Play(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = ChunkFor(clip);
    int channel = chunk ? FreeChannel() : -1;
    if (channel < 0)
        return;
    // The channel is idle, so setting its volume first cannot change a sound already playing.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel, chunk, 0);
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const AudioClip& clip) {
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

int SdlAudioOutput::FreeChannel() {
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
