#pragma once
// The run's sound output and clip cache, a service of the running engine.
//
// The silent backend (the default: headless runs and tests) outputs nothing; the device backend plays
// through the audio device (AudioOutput), opened on a thread of its own: finding that there is none can
// take SDL 100 ms. Either way every play is recorded, so tests and the headless trace can read what sounded.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioOutput.h"
#include "core/Engine.h"

namespace wr {

enum class AudioBackend { Silent, Device };

struct PlayedSound {
    std::string clipName;
    float volume = 1;
    double seconds = 0;  // unscaled engine time of the play
};

class AudioService : public IService {
public:
    AudioService();
    ~AudioService() override;

    static AudioService& Current() { return Engine::Current().Service<AudioService>(); }

    /// Switches the output. Device starts opening the device and returns: plays are silent until it is
    /// open, and stay so, with a warning, when there is no audio device.
    void UseBackend(AudioBackend backend);
    /// The output, once an opening under way has ended (this waits for it).
    AudioBackend Backend();
    /// Takes the device an opening has finished with, or gives its warning; never waits.
    void TakeOpenedDevice();

    /// The WAV clip at a resource path, loaded on first use and kept for the run. A missing or
    /// unreadable file warns, naming it, and gives an empty clip.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view path);

    /// Plays the clip once at volume 0..1 over whatever is playing; an empty clip plays nothing.
    void Play(const AudioClip& clip, float volume);
    /// The most recent plays, oldest first: at most PlayedKept, so a long run does not grow with them.
    const std::vector<PlayedSound>& Played() const { return played; }
    static constexpr std::size_t PlayedKept = 1024;

private:
    void TakeOpening();

    std::unique_ptr<AudioOutput> device;  // null: silent
    std::future<AudioOutput::Opened> opening;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::vector<PlayedSound> played;
};

}  // namespace wr
