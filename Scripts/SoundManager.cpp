#include "SoundManager.h"

#include <algorithm>

#include "PreferenceSwitch.h"
#include "SoundRecipes.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"

namespace wr {
namespace {

constexpr double BlockMoveWindowSeconds = 0.045;

}  // namespace

// Kept in a service of the running engine, so the instance, the switch cache, the block-move window and
// the listeners last exactly one run.
struct SoundManager::Shared : IService {
    WeakRef<SoundManager> instance;
    PreferenceSwitch enabled{EnabledPrefKey};
    // With -1, a move at time 0 sees a gap of 1 s, well past the 0.045 s window.
    double lastBlockMoveTime = -1;  // unscaled seconds; the first move of a run always sounds
    Event<std::string_view> started;
};

SoundManager::Shared& SoundManager::State() {
    return Engine::Current().Service<Shared>();
}

void SoundManager::OnCreate() {
    Shared& shared = State();
    if (shared.instance && !shared.instance.Is(this)) {
        Object().Destroy();  // a copy that came with a later scene: the first one's clips stay in force
        // Returning here leaves source unset, so Play called on the copy itself is dropped in
        // Start.
        return;
    }
    shared.instance = this;
    Object().KeepAcrossLoads();
    source = GetComponent<AudioSource>();
}

void SoundManager::LoadClips() {
    // Every scene brings a copy that removes itself (OnCreate): the run's first copy makes the clips.
    if (const SoundManager* first = State().instance.Get(); first && first != this)
        return;
    for (Making& clip : making)
        clip = {.due = true, .job = {}, .samples = nullptr};
}

void SoundManager::OnFrame() {
    // One recipe a frame: without helpers (the browser) each runs within its frame, the longest 3 ms.
    bool startedOne = false;
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        if (!making[i].due)
            continue;
        if (making[i].job.Done())
            FinishMaking(i);
        else if (!making[i].job.Valid() && !startedOne) {
            StartMaking(i);
            startedOne = true;
        }
    }
}

void SoundManager::StartMaking(std::size_t slot) {
    Making& clip = making[slot];
    clip.samples = std::make_shared<std::vector<float>>();
    clip.job = Workers::Current().Start(
        [name = Slots[slot].name, samples = clip.samples] { *samples = SoundRecipes::Render(name); });
}

void SoundManager::FinishMaking(std::size_t slot) {
    Making& clip = making[slot];
    if (!clip.due)
        return;
    if (!clip.job.Valid())
        StartMaking(slot);
    clip.job.Wait();
    const Slot& made = Slots[slot];
    if (clip.samples->empty())
        Log::Warning("Sound slot '" + std::string(made.name) + "' has no recipe; its action is silent");
    this->*made.clip = clip.samples->empty()
                           ? nullptr
                           : AudioClip::FromSamples(std::string(made.name), SoundRecipes::SampleRate,
                                                    std::move(*clip.samples));
    clip = {};
}

Event<std::string_view>& SoundManager::Started() {
    return State().started;
}

bool SoundManager::Enabled() {
    return State().enabled.IsOn();
}

void SoundManager::SetEnabled(bool value) {
    State().enabled.Set(value);
}

void SoundManager::Play(const Clip& clip, float clipVolume) {
    // Tested here as well as in Start, because the clip's name is read before Start runs.
    if (clip)
        Start(clip, clipVolume, clip->Name());
}

void SoundManager::PlayClip(Clip SoundManager::*clip) {
    const auto slot = std::find_if(Slots.begin(), Slots.end(), [&](const Slot& s) {
        return s.clip == clip;
    });  // every clip member has its slot
    SoundManager* live = State().instance.Get();
    if (!live)
        return;
    live->FinishMaking(static_cast<std::size_t>(slot - Slots.begin()));
    live->Start(live->*clip, slot->volume, slot->name);
}

void SoundManager::Start(const Clip& clip, float clipVolume, std::string_view name) {
    AudioSource* audio = source.Get();
    if (!Enabled() || !clip || clip->Empty() || !audio || !audio->IsActiveAndEnabled())
        return;
    // A master volume of 0.5 and a factor of 0.6 play at 0.3.
    audio->PlayOneShot(clip, volume * clipVolume);
    // Raised after the tests above, so muted or empty sounds never reach listeners.
    Started().Raise(name);
}

void SoundManager::PlayBlockMove() {
    // The window is tested and restarted before the switch is looked at: a move while muted starts one too.
    Shared& shared = State();
    double now = Time::PreciseUnscaledSeconds();
    if (now - shared.lastBlockMoveTime < BlockMoveWindowSeconds)
        return;
    shared.lastBlockMoveTime = now;
    PlayClip(&SoundManager::blockMove);
}

void SoundManager::PlayButtonClick() {
    PlayClip(&SoundManager::buttonClick);
}
void SoundManager::PlayLevelComplete() {
    PlayClip(&SoundManager::levelComplete);
}
void SoundManager::PlayLevelFail() {
    PlayClip(&SoundManager::levelFail);
}
void SoundManager::PlaySnakeMove() {
    PlayClip(&SoundManager::snakeMove);
}
void SoundManager::PlayBlockedTap() {
    PlayClip(&SoundManager::blockedTap);
}
void SoundManager::PlayHammer() {
    PlayClip(&SoundManager::hammer);
}
void SoundManager::PlayArrowRemove() {
    PlayClip(&SoundManager::arrowRemove);
}
void SoundManager::PlayFreeze() {
    PlayClip(&SoundManager::freeze);
}
void SoundManager::PlayIceCrack() {
    PlayClip(&SoundManager::iceCrack);
}
void SoundManager::PlayIceMelt() {
    PlayClip(&SoundManager::iceMelt);
}
void SoundManager::PlayChainUnlock() {
    PlayClip(&SoundManager::chainUnlock);
}
void SoundManager::PlayFireworks() {
    PlayClip(&SoundManager::fireworks);
}

}  // namespace wr
