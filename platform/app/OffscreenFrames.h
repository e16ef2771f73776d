#pragma once
// OffscreenFrames: an offscreen GL ES 3 surface of the engine's screen size and the renderer that draws
// the engine's frames into it, for runs that write frames as pictures without a display.
#include <memory>

#include "core/Image.h"

namespace wr {

class GlRenderer;
class Window;

class OffscreenFrames {
public:
    /// Null, with a warning giving the reason, when no offscreen GL ES 3 context can be made.
    static std::unique_ptr<OffscreenFrames> Open();
    ~OffscreenFrames();
    OffscreenFrames(const OffscreenFrames&) = delete;
    OffscreenFrames& operator=(const OffscreenFrames&) = delete;

    /// Draws the engine's scene as it is now.
    void Draw();
    /// The frame last drawn, rows from the bottom.
    Image Read() const;

private:
    OffscreenFrames(std::unique_ptr<Window> openedWindow, std::unique_ptr<GlRenderer> newRenderer);

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;  // after the window: its GL objects go before the context
};

}  // namespace wr
