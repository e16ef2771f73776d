#pragma once
// The component through which an object makes sound: one-shot plays that overlap freely.
#include <memory>

#include "audio/AudioClip.h"
#include "core/Component.h"

namespace wr {

class AudioSource : public Component {
public:
    /// Plays the clip once at volume 0..1 without stopping what this source already plays.
    /// No clip, an empty clip or a disabled source plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1);
};

}  // namespace wr
