#pragma once
// Window: the platform's window with its GL ES 3 context, the event pump that feeds the engine and the
// drive of its frames. On the desktop it is an SDL window (Window.cpp); in a browser it is the page's
// canvas with a WebGL 2 context (platform/web), built in place of the SDL one.
//
// With SDL_VIDEODRIVER=offscreen the window is an offscreen surface (tests, screenshots). Sizes in
// pixels are drawable pixels, which differ from window units on high-DPI screens; the engine's screen
// size and pointer use drawable pixels with the origin bottom-left.
#include <functional>
#include <memory>
#include <string>

#include "core/AppSignals.h"
#include "core/Image.h"
#include "core/Math.h"
#include "storage/FileSystem.h"

namespace wr {

struct WindowOptions {
    std::string title = "Wriggle Room";
    int width = 540;  // window units; portrait by default
    int height = 960;
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    /// Opens the window and makes its context current; null, with a warning giving SDL's reason,
    /// when no window or GL ES 3 context can be made. One window at a time.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    /// Open, on a display: null, saying nothing, when SDL could only fall back to a surface nobody sees
    /// (unless SDL_VIDEODRIVER asks for exactly that), so the caller can tell the player what to do.
    static std::unique_ptr<Window> OpenOnDisplay(const WindowOptions& options, bool& noDisplay);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles pending events: the pointer (mouse, or the first finger), the screen size, the Escape and
    /// Back keys and trips to the background (the focus lost, the window hidden or minimised, the system
    /// sending the app away) go to the running engine. False once quitting was asked for.
    bool PumpEvents();
    void SwapBuffers();
    /// Calls frame with the seconds since its last call, once a display refresh and after the pending
    /// events, until it returns false or quitting is asked for. A browser's page drives the frames itself:
    /// there the call never returns, and what the caller holds on its stack stays for the page's life.
    void RunFrames(const std::function<bool(double frameSeconds)>& frame);
    /// The current back buffer, rows from the bottom (call after rendering, before swapping).
    Image ReadPixels() const;

    int DrawableWidth() const;
    int DrawableHeight() const;
    /// The refresh rate of the window's display in frames a second; 0 when the display does not say.
    int RefreshRate() const;
    /// False while the window is hidden or minimised.
    bool Visible() const;
    /// Where the platform keeps the player's files: the operating system's, or the page's storage.
    IFileSystem& PlayerFiles();
    /// Whether the game's request to quit ends the program: a page has no program to end (the browser's
    /// own back button leaves it), so there the request is ignored and the frames go on.
    bool EndsOnQuitRequest() const;

private:
    struct Backend;  // the platform's own state
    explicit Window(std::unique_ptr<Backend> opened);

    std::unique_ptr<Backend> backend;
};

}  // namespace wr
