/*
 * Wraps SDL's converter and WAV loader so that their buffers end up in vectors. DecodeWav passes
 * the loaded samples through ConvertPcm to get floats, and the audio output uses the same function
 * to reach the device's format. Failures come back as nullopt.
 */
#include "audio/PcmFormat.h"

#include <SDL.h>

#include <climits>
#include <cstring>

namespace wr {

std::optional<std::vector<std::uint8_t>> ConvertPcm(std::span<const std::uint8_t> pcm, const PcmFormat& from,
                                                    const PcmFormat& to) {
    SDL_AudioCVT cvt;
    // len_mult is set by a successful build, so the size test must come second. It keeps the
    // enlarged length within int.
    if (SDL_BuildAudioCVT(&cvt, from.sampleFormat, static_cast<Uint8>(from.channels), from.sampleRate,
                          to.sampleFormat, static_cast<Uint8>(to.channels), to.sampleRate) < 0 ||
        pcm.size() > static_cast<std::size_t>(INT_MAX / cvt.len_mult))
        return std::nullopt;
    // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 16-bit
    // samples become 2000 as floats.
    std::vector<std::uint8_t> buffer(pcm.size() * static_cast<std::size_t>(cvt.len_mult));
    if (!pcm.empty())
        std::memcpy(buffer.data(), pcm.data(), pcm.size());
    if (cvt.needed) {
        cvt.len = static_cast<int>(pcm.size());
        cvt.buf = buffer.data();
        if (SDL_ConvertAudio(&cvt) != 0)
            return std::nullopt;
        // len_cvt is the length actually produced, which can be less than the room reserved.
        buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        buffer.resize(pcm.size());
    }
    return buffer;
}

std::optional<DecodedWav> DecodeWav(std::span<const std::uint8_t> wav, std::string& error) {
    SDL_AudioSpec wavFormat;
    Uint8* pcm = nullptr;
    Uint32 pcmBytes = 0;
    if (wav.size() > INT_MAX || !SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())),
                                                1, &wavFormat, &pcm, &pcmBytes)) {
        error = wav.size() > INT_MAX ? "too long" : SDL_GetError();
        return std::nullopt;
    }
    PcmFormat file{wavFormat.format, wavFormat.channels, wavFormat.freq};
    // Only the sample type changes here; channels and rate stay the file's.
    auto floats = ConvertPcm({pcm, pcmBytes}, file, {AUDIO_F32SYS, wavFormat.channels, wavFormat.freq});
    // Freed before the check, so both outcomes release SDL's buffer.
    SDL_FreeWAV(pcm);
    if (!floats) {
        error = SDL_GetError();
        return std::nullopt;
    }
    DecodedWav decoded{wavFormat.freq, wavFormat.channels,
                       std::vector<float>(floats->size() / sizeof(float))};
    std::memcpy(decoded.samples.data(), floats->data(), decoded.samples.size() * sizeof(float));
    return decoded;
}

}  // namespace wr
