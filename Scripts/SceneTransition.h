#pragma once
// SceneTransition: hides every scene change behind a full-screen cover. The cover fades in while its
// badge grows and turns half a turn, the scene loads behind it, then the cover fades out while the badge
// shrinks away and finishes its turn. While it runs the cover swallows all input and further scene
// requests are ignored. One live instance persists across scene loads; a copy that comes with a later
// scene removes itself. The instance and the phase notices belong to the running engine.
#include <functional>
#include <string_view>

#include "core/Component.h"
#include "core/Event.h"
#include "core/WeakRef.h"

namespace wr {

class RectTransform;
class SceneObject;
class UiImage;

class SceneTransition : public Component {
public:
    static constexpr float CoverTime = 0.3f;
    static constexpr float RevealTime = 0.35f;

    WeakRef<UiImage> cover;  // its colour is the scene's; only the alpha is animated
    WeakRef<RectTransform> badge;

    /// Covers, then loads the scene of that build index in place of the open one. Without a live
    /// instance the scene changes at once.
    static void Load(int buildIndex);
    /// Load with the open scene's build index.
    static void Reload();
    static bool Busy();

    /// The transition object with its own canvas above every other, its cover and its badge.
    static SceneTransition& Build();

    /// "cover" (with the scene about to load), "reveal" (with the open scene) and "done"; the running
    /// engine's, like the instance.
    static Event<std::string_view, int>& PhaseChanged();

    void Inspect(InspectFields& components) const override;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void Cover(int buildIndex, std::function<void()> whenCovered);
    void Reveal();
    void OnSceneLoaded();
    void SetAlpha(float alpha);
    /// Starts a motion: busy, the cover catching input, its alpha and the badge's scale set.
    void Begin(float alpha, float badgeScale);

    bool busy = false;
    bool covered = false;
    int sceneListener = 0;
};

}  // namespace wr
