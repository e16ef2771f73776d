#pragma once
// SafeArea: stretches the UI rectangle on its object over the device's safe area (what notches and
// system bars leave free), so that the HUD under it is never cut. Its parent must cover the whole
// screen. It follows rotations, resizes and safe-area changes.
#include "core/Component.h"
#include "core/Screen.h"
#include "core/WeakRef.h"

namespace wr {

class RectTransform;

class SafeArea : public Component {
public:
    void Inspect(InspectFields& components) const override;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Apply();

    WeakRef<RectTransform> rectTransform;
    ScreenSnapshot lastScreen;  // starts empty, so the first check always fits
};

}  // namespace wr
