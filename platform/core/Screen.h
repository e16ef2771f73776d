#pragma once
// The screen the game draws to, in pixels, and the part of it the device leaves free (notches, bars).
#include "core/Engine.h"

namespace wr {

class Screen {
public:
    static int Width() { return Engine::Current().Screen().width; }
    static int Height() { return Engine::Current().Screen().height; }
    /// Origin bottom-left, in pixels. The override (--safe-area) wins over the device's report.
    static Rect SafeArea() {
        const ScreenState& s = Engine::Current().Screen();
        return s.safeAreaOverride ? *s.safeAreaOverride : s.deviceSafeArea;
    }
    /// Sets the size; the device safe area becomes the whole screen unless a backend reports one.
    static void SetSize(int width, int height) {
        ScreenState& s = Engine::Current().Screen();
        s.width = width;
        s.height = height;
        s.deviceSafeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
};

}  // namespace wr
