#pragma once
// PauseMenu: the pause button of the HUD opens a page that stops game time and offers resume, retry and
// home. Escape and Back open it or leave it (not under a cover), and the app going to the background
// pauses the level, as does a level opening while the app is away.
#include <vector>

#include "core/Component.h"
#include "core/Event.h"
#include "core/WeakRef.h"

namespace wr {

class Button;
class RectTransform;
class SceneObject;

class PauseMenu : public Component {
public:
    WeakRef<Button> pauseButton;
    WeakRef<SceneObject> panel;
    WeakRef<RectTransform> window;
    WeakRef<Button> resumeButton;
    WeakRef<Button> retryButton;
    WeakRef<Button> homeButton;

    void Pause();
    void Resume();
    void Retry();
    void Home();
    void OnLevelOver();

    /// Time scale 0 and the hub's paused flag while paused; scale 1 and the flag cleared otherwise.
    static void SetPaused(bool paused);

    void Inspect(InspectFields& components) const override;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    /// Not while input is blocked (the level is over or already paused) or a transition runs.
    static bool CanPause();
    /// Pauses with the page up, whatever else runs, unless the level is over or the page is already up.
    void HoldWhileAway();
    void Open();
    void OnKey();

    bool shown = false;  // the page is up and not on its way out
    std::vector<Subscription> subscriptions;
};

}  // namespace wr
