/*
 * Pairs an offscreen window with the renderer that draws into it; Open takes the screen size once,
 * so that must be set beforehand, and Read follows a Draw.
 */
#include "app/OffscreenFrames.h"

#include <cstdlib>

#include "core/Screen.h"
#include "gl/GlRenderer.h"
#include "gl/Window.h"

namespace wr {

std::unique_ptr<OffscreenFrames> OffscreenFrames::Open() {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);  // Mesa's offscreen surface needs no display
    WindowOptions options;
    options.width = Screen::Width();
    options.height = Screen::Height();
    options.resizable = false;
    options.vsync = false;
    auto window = Window::Open(options);
    if (!window)
        return nullptr;
    auto renderer = std::make_unique<GlRenderer>();
    return std::unique_ptr<OffscreenFrames>(new OffscreenFrames(std::move(window), std::move(renderer)));
}

OffscreenFrames::OffscreenFrames(std::unique_ptr<Window> openedWindow,
                                 std::unique_ptr<GlRenderer> newRenderer)
    : window(std::move(openedWindow)), renderer(std::move(newRenderer)) {}

// Defined here because the header only forward-declares Window and GlRenderer, and unique_ptr
// needs complete types to delete them.
OffscreenFrames::~OffscreenFrames() = default;

void OffscreenFrames::Draw() {
    renderer->RenderScene();
}

Image OffscreenFrames::Read() const {
    return window->ReadPixels();
}

}  // namespace wr
