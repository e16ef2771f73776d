#pragma once
// AudioOutput: sound through the audio device, each play over whatever plays already. On the desktop it is
// SDL2_mixer's (AudioOutput.cpp), each play on a free mixer channel; in a browser it is the page's Web
// Audio through emscripten's OpenAL (platform/web), built in place of SDL's.
#include <memory>
#include <string>

#include "audio/AudioClip.h"

namespace wr {

class AudioOutput {
public:
    struct Opened {
        std::unique_ptr<AudioOutput> output;
        std::string warning;  // why output is null
    };
    /// The opened audio device, or the warning saying why it cannot be opened. Safe on a thread of its
    /// own while the main thread runs: it logs nothing itself.
    static Opened Open();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Starts the clip at volume 0..1; with every channel busy the sound is dropped.
    void Play(const AudioClip& clip, float volume);

private:
    struct Backend;  // the platform's own state
    explicit AudioOutput(std::unique_ptr<Backend> opened);

    std::unique_ptr<Backend> backend;
};

}  // namespace wr
