/*
 * Passes one-shot plays to the current AudioService, provided the component is active and enabled.
 */
#include "audio/AudioSource.h"

#include "audio/AudioService.h"

namespace wr {

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    if (clip && IsActiveAndEnabled())
        AudioService::Current().Play(*clip, volume);
}

}  // namespace wr
