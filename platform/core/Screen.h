#pragma once
// The screen the game draws to, in pixels, and the part of it the device leaves free (notches, bars).
#include "core/Engine.h"

namespace wr {

/// The screen's size and safe area at one moment; fitters keep the last one to notice rotations,
/// resizes and cut-out changes.
struct ScreenSnapshot {
    int width = 0;
    int height = 0;
    Rect safeArea;
    bool operator==(const ScreenSnapshot&) const = default;
    bool HasSize() const { return width > 0 && height > 0; }
};

class Screen {
public:
    static int Width() { return Engine::Current().Screen().width; }
    static int Height() { return Engine::Current().Screen().height; }
    /// Origin bottom-left, in pixels. The override (--safe-area) wins over the device's report.
    static Rect SafeArea() {
        const ScreenState& s = Engine::Current().Screen();
        return s.safeAreaOverride ? *s.safeAreaOverride : s.deviceSafeArea;
    }
    static ScreenSnapshot Snapshot() { return {Width(), Height(), SafeArea()}; }
    /// Sets the size; the device safe area becomes the whole screen unless a backend reports one.
    static void SetSize(int width, int height) {
        ScreenState& s = Engine::Current().Screen();
        s.width = width;
        s.height = height;
        s.deviceSafeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
};

}  // namespace wr
