/*
 * Runs a scene change as a chain of callbacks. Load hands the live instance a load request, Cover
 * animates the cover in and then runs that request, and the engine's scene-loaded notice leads to
 * Reveal, which animates it out again. The busy flag spans both motions and turns away further
 * requests, while covered is set only between the end of the cover motion and the notice. The
 * object must outlive the load to hear that notice, so it is kept across scenes.
 */
#include "SceneTransition.h"

#include "GameLook.h"
#include "UiArt.h"
#include "UiBuilder.h"
#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/InstanceSlot.h"
#include "core/SceneObject.h"
#include "render/SpriteAtlas.h"
#include "tween/Tweens.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "ui/UiTweens.h"

namespace wr {

namespace {

constexpr Color CoverColor = Color::FromBytes(38, 30, 70);
constexpr Color BadgeColor = Color::FromBytes(255, 200, 40);

WeakRef<SceneTransition>& Instance() {
    return InstanceSlot<SceneTransition>();
}

}  // namespace

// Listeners are held by a service of the engine, not by the instance, so one can subscribe before
// any transition exists.
Event<std::string_view, int>& SceneTransition::PhaseChanged() {
    struct Listeners : IService {
        Event<std::string_view, int> phaseChanged;
    };
    return Engine::Current().Service<Listeners>().phaseChanged;
}

SceneTransition& SceneTransition::Build() {
    SceneObject& root = SceneObject::Create("SceneTransition");
    root.AddComponent<Canvas>().sortingOrder = GameLook::TransitionCanvasOrder;
    SceneObject& coverObject = SceneObject::Create("Cover", &root);
    UiBuilder::Stretch(coverObject);
    UiImage& coverImage = UiBuilder::Picture(coverObject, SpriteAtlas::Current().Plain(), CoverColor);
    SceneObject& badgeObject = SceneObject::Create("Badge", &root);
    RectTransform& badgeRect =
        UiBuilder::Place(badgeObject, {0.5f, 0.5f}, {0, 0}, {UiArt::BadgeSide, UiArt::BadgeSide});
    // The badge lets touches through to the cover behind it, which does the catching.
    UiBuilder::Picture(badgeObject, UiArt::Badge(), BadgeColor).raycastTarget = false;
    return root.AddComponent<SceneTransition>([&](SceneTransition& t) {
        t.cover = &coverImage;
        t.badge = &badgeRect;
    });
}

void SceneTransition::Load(int buildIndex) {
    SceneTransition* live = Instance().Get();
    if (!live) {
        Engine::Current().LoadScene(buildIndex);
        return;
    }
    live->Cover(buildIndex, [buildIndex] { Engine::Current().LoadScene(buildIndex); });
}

void SceneTransition::Reload() {
    Load(Engine::Current().ActiveSceneIndex());
}

bool SceneTransition::Busy() {
    const SceneTransition* live = Instance().Get();
    return live && live->busy;
}

void SceneTransition::OnCreate() {
    WeakRef<SceneTransition>& instance = Instance();
    // A second copy switches itself off and goes before it plays anything. OnDestroy empties the
    // slot only for its owner, so the copy's end leaves the live instance registered.
    if (instance && !instance.Is(this)) {
        Object().SetActive(false);
        Object().Destroy();
        return;
    }
    instance = this;
    Object().KeepAcrossLoads();
    if (UiImage* image = cover.Get()) {
        image->type = UiImageType::Simple;
        UiBuilder::Stretch(image->Object());
        image->Object().SetLocalScale(Vector3::One());
    }
    // The first scene also opens from behind the cover, though no Cover came before it.
    Reveal();
}

void SceneTransition::OnActivate() {
    sceneListener = Engine::Current().AddSceneLoadedListener([this](int) { OnSceneLoaded(); });
}

void SceneTransition::OnDeactivate() {
    Engine::Current().RemoveSceneLoadedListener(sceneListener);
    sceneListener = 0;
}

void SceneTransition::OnDestroy() {
    if (Instance().Is(this))
        Instance().Reset();
}

// Both motions start here. Tweens on the cover and badge objects are stopped before the new start
// values are set, so they cannot overwrite them.
void SceneTransition::Begin(float alpha, float badgeScale) {
    busy = true;
    if (UiImage* image = cover.Get()) {
        image->raycastTarget = true;
        Tweens::Kill(image->Object());
    }
    SetAlpha(alpha);
    if (RectTransform* rect = badge.Get()) {
        Tweens::Kill(rect->Object());
        rect->Object().SetLocalScale(Vector3::One() * badgeScale);
    }
}

void SceneTransition::Cover(int buildIndex, std::function<void()> whenCovered) {
    if (busy)
        return;
    Begin(0, 0);
    if (RectTransform* rect = badge.Get())
        rect->Object().SetLocalRotation(0);
    PhaseChanged().Raise("cover", buildIndex);
    Sequence sequence = Tweens::NewSequence(Object());
    if (UiImage* image = cover.Get())
        sequence.Join(UiTweens::Fade(*image, 1, CoverTime).SetEase(Ease::OutQuad));
    if (RectTransform* rect = badge.Get())
        sequence.Join(Tweens::Scale(rect->Object(), Vector3::One(), CoverTime).SetEase(Ease::OutBack))
            .Join(Tweens::RotateLocal(rect->Object(), -180, CoverTime, RotateMode::Full));
    // A short hold at full cover before the load starts.
    sequence.AppendInterval(0.05f);
    // Unscaled time keeps the cover moving at time scale 0, as when a level is left from the pause
    // page.
    sequence.SetUnscaled().OnComplete([this, whenCovered = std::move(whenCovered)] {
        // Set before the request runs, because OnSceneLoaded ignores a load that arrives while
        // this is false.
        covered = true;
        whenCovered();
    });
}

void SceneTransition::OnSceneLoaded() {
    // A scene loaded without Cover, as Load does when no instance is live, needs no reveal.
    if (!covered)
        return;
    covered = false;
    Reveal();
}

void SceneTransition::Reveal() {
    Begin(1, 1);
    PhaseChanged().Raise("reveal", Engine::Current().ActiveSceneIndex());
    Sequence sequence = Tweens::NewSequence(Object());
    // The cover stays full for 0.08 seconds and then fades for 0.35; the badge is gone after 0.245
    // of those and its turn goes on from -180 to -360.
    sequence.AppendInterval(0.08f);
    if (UiImage* image = cover.Get())
        sequence.Append(UiTweens::Fade(*image, 0, RevealTime).SetEase(Ease::InQuad));
    if (RectTransform* rect = badge.Get())
        sequence.Join(Tweens::Scale(rect->Object(), Vector3(), 0.7f * RevealTime).SetEase(Ease::InBack))
            .Join(Tweens::RotateLocal(rect->Object(), -360, RevealTime, RotateMode::Full));
    sequence.SetUnscaled().OnComplete([this] {
        if (UiImage* image = cover.Get())
            image->raycastTarget = false;
        // Cleared before the notice, so a listener to "done" can request the next scene at once.
        busy = false;
        PhaseChanged().Raise("done", Engine::Current().ActiveSceneIndex());
    });
}

void SceneTransition::SetAlpha(float alpha) {
    if (UiImage* image = cover.Get())
        image->color = image->color.WithAlpha(alpha);
}

void SceneTransition::Inspect(InspectFields& components) const {
    components.AddFields("SceneTransition").Add("busy", busy).Add("covered", covered);
}

}  // namespace wr
