// The browser's AudioOutput: emscripten's OpenAL, which plays through the page's Web Audio. Each clip
// becomes one buffer for the run; each play takes a source that is not playing, so plays overlap. The
// page's sound starts suspended until the player's first touch, which wakes it (the Window does).
#include "audio/AudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "core/Log.h"

namespace wr {
namespace {

constexpr std::size_t FirstSourceCount = 16;
constexpr std::size_t MaxSourceCount = 64;  // more simultaneous effects than this are noise anyway

}  // namespace

struct AudioOutput::Backend {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<std::uint64_t, ALuint> buffers;  // by clip; 0 for a clip that cannot be played
    std::vector<ALuint> sources;

    // The order matters: OpenAL refuses to delete a buffer that is still attached to a source, so
    // the sources go first. The al calls need the current context, so it is let go only after
    // them, then destroyed, and the device is closed last.
    ~Backend() {
        for (ALuint source : sources)
            alSourceStop(source);
        alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        for (auto& [id, buffer] : buffers)
            if (buffer)
                alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    // New sources go at the end of the pool, where FreeSource picks one up.
    void AddSources(std::size_t count) {
        std::vector<ALuint> made(count);
        alGenSources(static_cast<ALsizei>(count), made.data());
        sources.insert(sources.end(), made.begin(), made.end());
    }

    ALuint BufferFor(const AudioClip& clip) {
        if (auto found = buffers.find(clip.Id()); found != buffers.end())
            return found->second;
        // The entry is made with 0 before the clip is checked, so a clip with unsupported channels
        // is remembered as unplayable and warns only once.
        ALuint& buffer = buffers[clip.Id()];
        if (clip.Channels() != 1 && clip.Channels() != 2) {
            Log::Warning("Audio clip '" + clip.Name() + "' has " + std::to_string(clip.Channels()) +
                         " channels; the browser's output plays mono and stereo only");
            return buffer;
        }
        std::vector<std::int16_t> pcm(clip.Samples().size());
        std::transform(clip.Samples().begin(), clip.Samples().end(), pcm.begin(), [](float sample) {
            // Clamping first keeps loud samples from wrapping round in 16 bits: 1.5 becomes 32767,
            // and 0.5 becomes 16384.
            return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
        });
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.SampleRate());
        return buffer;
    }

    ALuint FreeSource() {
        for (ALuint source : sources) {
            ALint state = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // A source that has never played or has finished counts as free.
            if (state != AL_PLAYING)
                return source;
        }
        if (sources.size() >= MaxSourceCount)
            return 0;
        // The pool doubles from 16 to 32 to 64, and the minimum keeps it from passing the cap.
        // Doubling relies on Open having made the first sources, since an empty pool would not
        // grow.
        AddSources(std::min(sources.size(), MaxSourceCount - sources.size()));
        return sources.back();
    }
};

AudioOutput::Opened AudioOutput::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return {nullptr, "This browser gives no audio output (Web Audio); sound is silent"};
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        alcCloseDevice(device);
        return {nullptr, "The browser's audio output could not be started; sound is silent"};
    }
    auto backend = std::make_unique<Backend>();
    backend->device = device;
    // From here on the Backend's destructor releases the device and the context. AddSources needs
    // the context that was made current above.
    backend->context = context;
    backend->AddSources(FirstSourceCount);
    return {std::unique_ptr<AudioOutput>(new AudioOutput(std::move(backend))), {}};
}

AudioOutput::AudioOutput(std::unique_ptr<Backend> opened) : backend(std::move(opened)) {}

AudioOutput::~AudioOutput() = default;

// An unplayable clip asks for no source, so it never makes the pool grow. When every source is
// busy and the pool is full, the play is dropped without a warning.
void AudioOutput::Play(const AudioClip& clip, float volume) {
    ALuint buffer = backend->BufferFor(clip);
    ALuint source = buffer ? backend->FreeSource() : 0;
    if (!source)
        return;
    // A reused source keeps the buffer and gain of its last play, so both are set each time. The
    // buffer can be changed because FreeSource returns only sources that are not playing.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcePlay(source);
}

}  // namespace wr
