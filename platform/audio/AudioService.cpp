/*
 * Caches clips by path, records plays and passes them to the output device when one is open. The
 * pointer to that device is the only backend state: null means silent.
 */
#include "audio/AudioService.h"

#include <algorithm>

#include "audio/SdlAudioOutput.h"
#include "core/Log.h"
#include "storage/Files.h"
#include "storage/Resources.h"

namespace wr {
namespace {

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

}  // namespace

AudioService::AudioService() = default;
AudioService::~AudioService() = default;

void AudioService::UseBackend(AudioBackend backend) {
    // Backend() reports what is really open, so after a failed Open another request for Sdl tries
    // again.
    if (backend == Backend())
        return;
    device = backend == AudioBackend::Sdl ? SdlAudioOutput::Open() : nullptr;
}

AudioBackend AudioService::Backend() const {
    return device ? AudioBackend::Sdl : AudioBackend::Silent;
}

std::shared_ptr<const AudioClip> AudioService::LoadClip(std::string_view path) {
    if (auto found = clips.find(path); found != clips.end())
        return found->second;
    // The empty clip of a failed read is cached as well, so a missing file is looked up and warned
    // about once.
    return clips.emplace(std::string(path), ReadClip(path)).first->second;
}

void AudioService::Play(const AudioClip& clip, float volume) {
    if (clip.Empty())
        return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Dropping the oldest entry before adding keeps the list at PlayedKept or fewer.
    if (played.size() >= PlayedKept)
        played.erase(played.begin());
    played.push_back({clip.Name(), volume, Engine::Current().Clock().unscaledSeconds});
    if (device)
        device->Play(clip, volume);
}

}  // namespace wr
