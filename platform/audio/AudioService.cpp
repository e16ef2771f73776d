/*
 * Owns the output device, the clip cache and the record of plays. UseBackend starts an opening
 * held as a future; TakeOpenedDevice polls it, Backend waits for it, and both collect the result
 * through TakeOpening. Until then device is null and plays are only recorded.
 */
#include "audio/AudioService.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "audio/AudioOutput.h"
#include "core/Log.h"
#include "storage/Files.h"
#include "storage/Resources.h"

namespace wr {
namespace {

// LoadClip caches the empty clip too, so a missing file is looked up and warned about once.
std::shared_ptr<const AudioClip> ReadClip(std::string_view path) {
    auto file = Resources::ResolvePath(path, {".wav"});
    auto bytes = file ? ReadFileBytes(*file) : std::nullopt;
    if (!bytes) {
        Log::Warning("Audio clip '" + std::string(path) + "' not found in '" + Resources::Root().string() +
                     "'; it will play nothing");
        return AudioClip::FromSamples(std::string(path), 44100, {});
    }
    return AudioClip::FromWav(std::string(path), *bytes);
}

// A browser page has no threads to open the device on, and its opening does not wait.
#ifdef __EMSCRIPTEN__
constexpr bool OpensOnAThread = false;
#else
constexpr bool OpensOnAThread = true;
#endif

}  // namespace

AudioService::AudioService() = default;
AudioService::~AudioService() = default;

void AudioService::UseBackend(AudioBackend backend) {
    // Backend waits for an opening under way, so two never overlap. After a failed one it reports
    // Silent, and asking for Device tries again.
    if (backend == Backend())
        return;
    device = nullptr;
    if (backend != AudioBackend::Device)
        return;
    if (OpensOnAThread) {
        // std::async throws when no thread can be started; the empty catch falls through to the
        // opening below.
        try {
            opening = std::async(std::launch::async, &AudioOutput::Open);
            return;
        } catch (const std::system_error&) {
        }
    }
    // No thread to be had: opened here, waiting if need be.
    opening = std::async(std::launch::deferred, &AudioOutput::Open);
    // A deferred future never reports ready, so polling would not collect it; getting it here runs
    // the opening.
    TakeOpening();
}

AudioBackend AudioService::Backend() {
    if (opening.valid())
        TakeOpening();
    return device ? AudioBackend::Device : AudioBackend::Silent;
}

void AudioService::TakeOpenedDevice() {
    if (opening.valid() && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        TakeOpening();
}

void AudioService::TakeOpening() {
    // get() leaves the future invalid, so each result is taken once.
    AudioOutput::Opened opened = opening.get();
    if (!opened.output)
        Log::Warning(opened.warning);
    device = std::move(opened.output);
}

std::shared_ptr<const AudioClip> AudioService::LoadClip(std::string_view path) {
    if (auto found = clips.find(path); found != clips.end())
        return found->second;
    return clips.emplace(std::string(path), ReadClip(path)).first->second;
}

void AudioService::Play(const AudioClip& clip, float volume) {
    if (clip.Empty())
        return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Dropping the front keeps the order: play 1025 pushes out the first.
    if (played.size() >= PlayedKept)
        played.erase(played.begin());
    played.push_back({clip.Name(), volume, Engine::Current().Clock().unscaledSeconds});
    // An opening that has finished since the last poll is taken now, so this play is heard.
    TakeOpenedDevice();
    if (device)
        device->Play(clip, volume);
}

}  // namespace wr
