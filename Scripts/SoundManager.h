#pragma once
// The game's sound effects: one persistent player, reached through a static play operation per game
// action so that callers never hold it. Each action fires its clip slot as a one-shot at the master
// volume scaled by the action's factor, so sounds overlap freely. A persisted switch mutes them all.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/Workers.h"

namespace wr {

class SoundManager : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static inline const std::string EnabledPrefKey = "SoundEnabled";

    // Clip slots, one a line of SoundSlots.inc; an empty slot makes its action silent.
#define WR_SOUND_SLOT(name, volume) Clip name;
#include "SoundSlots.inc"
#undef WR_SOUND_SLOT
    float volume = 1;  // master volume of all effects, 0..1

    /// A clip slot by name; SoundRecipes renders its clip.
    struct Slot {
        std::string_view name;
        Clip SoundManager::*clip;
        float volume;  // its action's share of the master volume
    };
    static constexpr std::array Slots{
#define WR_SOUND_SLOT(name, volume) Slot{#name, &SoundManager::name, volume},
#include "SoundSlots.inc"
#undef WR_SOUND_SLOT
    };

    /// Has every slot's clip synthesised, one recipe started a frame from the next frame on (on a helper
    /// where there is one), so that no frame pays for them all; a clip played before it is made is made
    /// at once. A slot without a recipe warns and stays empty.
    void LoadClips();

    /// The player's switch: on unless "SoundEnabled" holds something other than 1.
    static bool Enabled();
    /// Stores the switch and saves the preferences at once.
    static void SetEnabled(bool value);

    /// Plays any clip once at clipVolume × volume over whatever is playing, when sound is on.
    void Play(const Clip& clip, float clipVolume);

    static void PlayButtonClick();
    static void PlayLevelComplete();
    static void PlayLevelFail();
    static void PlaySnakeMove();
    static void PlayBlockedTap();
    static void PlayHammer();
    static void PlayArrowRemove();
    static void PlayFreeze();
    /// At most one click per 45 ms of real time, so a fast drag across several cells clicks once.
    static void PlayBlockMove();
    static void PlayIceCrack();
    static void PlayIceMelt();
    static void PlayChainUnlock();
    static void PlayFireworks();

    /// Every sound that actually started: the slot's name ("blockMove"), or the clip's name for Play.
    static Event<std::string_view>& Started();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    struct Shared;
    static Shared& State();

    /// A slot's clip while its recipe renders: the samples are the job's own, so that the job outlives
    /// the player safely.
    struct Making {
        bool due = false;  // asked for by LoadClips and not yet in its slot
        PendingJob job;
        std::shared_ptr<std::vector<float>> samples;
    };

    /// Plays the slot holding that clip at its volume.
    static void PlayClip(Clip SoundManager::*clip);
    void Start(const Clip& clip, float clipVolume, std::string_view name);
    void StartMaking(std::size_t slot);
    /// Waits for the slot's recipe, starting it here first if need be, and puts its clip in the slot.
    void FinishMaking(std::size_t slot);

    WeakRef<AudioSource> source;
    std::array<Making, Slots.size()> making;
};

}  // namespace wr
