/*
 * Turns a static call for each game action into a one-shot on a single live player. The call finds
 * that player through the run's shared state, picks a clip slot by member pointer and ends in
 * Start, where the switch, the clip and the source are tested. The first instance created
 * registers itself and stays across scene loads; with none alive, the static calls do nothing.
 * Creation does not fill the slots: that takes LoadClips or direct assignment.
 */
#include "SoundManager.h"

#include "PreferenceSwitch.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "storage/Resources.h"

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

// The names double as file names and as the names raised through Started, and the play operations
// below repeat them, so rename in both places. An entry short of 13 would leave a null member
// pointer for LoadClips to follow.
const std::array<SoundManager::Slot, 13> SoundManager::Slots = {{
    {"buttonClick", &SoundManager::buttonClick},
    {"levelComplete", &SoundManager::levelComplete},
    {"levelFail", &SoundManager::levelFail},
    {"snakeMove", &SoundManager::snakeMove},
    {"blockedTap", &SoundManager::blockedTap},
    {"hammer", &SoundManager::hammer},
    {"arrowRemove", &SoundManager::arrowRemove},
    {"freeze", &SoundManager::freeze},
    {"blockMove", &SoundManager::blockMove},
    {"iceCrack", &SoundManager::iceCrack},
    {"iceMelt", &SoundManager::iceMelt},
    {"fireworks", &SoundManager::fireworks},
    {"chainUnlock", &SoundManager::chainUnlock},
}};

void SoundManager::LoadClips() {
    for (const Slot& slot : Slots) {
        std::string name(slot.name);
        auto wav = Resources::LoadBytes(std::string(ClipFolder) + "/" + name + ".wav");
        // A file that is not found also clears a slot filled earlier.
        this->*slot.clip = wav ? AudioClip::FromWav(name, *wav) : nullptr;
    }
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

void SoundManager::PlayClip(Slot selector, float clipVolume) {
    if (SoundManager* live = State().instance.Get())
        live->Start(live->*selector.clip, clipVolume, selector.name);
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
    // Dropped moves do not extend the window: of moves at 0, 30 and 50 ms, the second is dropped
    // and the third passes.
    if (now - shared.lastBlockMoveTime < BlockMoveWindowSeconds)
        return;
    shared.lastBlockMoveTime = now;
    PlayClip({"blockMove", &SoundManager::blockMove}, 0.6f);
}

// Unlike block moves, this and the actions below have no window, so quick repeats overlap.
void SoundManager::PlayButtonClick() {
    PlayClip({"buttonClick", &SoundManager::buttonClick}, 0.8f);
}
void SoundManager::PlayLevelComplete() {
    PlayClip({"levelComplete", &SoundManager::levelComplete}, 1.0f);
}
void SoundManager::PlayLevelFail() {
    PlayClip({"levelFail", &SoundManager::levelFail}, 1.0f);
}
void SoundManager::PlaySnakeMove() {
    PlayClip({"snakeMove", &SoundManager::snakeMove}, 0.7f);
}
void SoundManager::PlayBlockedTap() {
    PlayClip({"blockedTap", &SoundManager::blockedTap}, 0.9f);
}
void SoundManager::PlayHammer() {
    PlayClip({"hammer", &SoundManager::hammer}, 1.0f);
}
void SoundManager::PlayArrowRemove() {
    PlayClip({"arrowRemove", &SoundManager::arrowRemove}, 0.9f);
}
void SoundManager::PlayFreeze() {
    PlayClip({"freeze", &SoundManager::freeze}, 0.9f);
}
void SoundManager::PlayIceCrack() {
    PlayClip({"iceCrack", &SoundManager::iceCrack}, 0.7f);
}
void SoundManager::PlayIceMelt() {
    PlayClip({"iceMelt", &SoundManager::iceMelt}, 0.9f);
}
void SoundManager::PlayChainUnlock() {
    PlayClip({"chainUnlock", &SoundManager::chainUnlock}, 0.9f);
}
void SoundManager::PlayFireworks() {
    PlayClip({"fireworks", &SoundManager::fireworks}, 0.85f);
}

}  // namespace wr
