/*
 * Turns the safe area, given in screen pixels, into anchor fractions of the parent whenever the
 * screen snapshot differs from the one applied last.
 */
#include "SafeArea.h"

#include "core/InspectFields.h"
#include "ui/RectTransform.h"

namespace wr {

void SafeArea::OnCreate() {
    rectTransform = GetComponent<RectTransform>();
    Apply();
}

void SafeArea::OnFrame() {
    if (Screen::Snapshot() != lastScreen)
        Apply();
}

void SafeArea::Inspect(InspectFields& components) const {
    const Rect& safe = lastScreen.safeArea;
    components.AddFields("SafeArea")
        .Add("safeArea", InspectFields::Floats{safe.x, safe.y, safe.width, safe.height});
}

void SafeArea::Apply() {
    lastScreen = Screen::Snapshot();
    RectTransform* rect = rectTransform.Get();
    if (!rect || !lastScreen.HasSize())
        return;
    const auto width = static_cast<float>(lastScreen.width);
    const auto height = static_cast<float>(lastScreen.height);
    const Rect& safe = lastScreen.safeArea;
    // On a 1000 by 2000 screen, a safe area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05)
    // and (1, 0.95).
    rect->SetAnchors({safe.x / width, safe.y / height},
                     {(safe.x + safe.width) / width, (safe.y + safe.height) / height});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

}  // namespace wr
