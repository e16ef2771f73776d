#pragma once
// Window: the SDL window with its GL ES 3 context, and the event pump that feeds the engine.
//
// With SDL_VIDEODRIVER=offscreen the window is an offscreen surface (tests, screenshots). Sizes in
// pixels are drawable pixels, which differ from window units on high-DPI screens; the engine's screen
// size and pointer use drawable pixels with the origin bottom-left.
#include <cstdint>
#include <memory>
#include <string>

#include "core/AppSignals.h"
#include "core/Image.h"
#include "core/Math.h"

struct SDL_Window;
union SDL_Event;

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
    /// The current back buffer, rows from the bottom (call after rendering, before swapping).
    Image ReadPixels() const;

    int DrawableWidth() const;
    int DrawableHeight() const;
    /// The refresh rate of the window's display in frames a second; 0 when the display does not say.
    int RefreshRate() const;
    /// False while the window is hidden or minimised.
    bool Visible() const;

private:
    Window(SDL_Window* window, void* context);
    /// The window and its context, SDL video being started.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    void Handle(const SDL_Event& event);
    void Pointer(Vector2 at, bool down);
    /// Follows the window's focus and visibility.
    void Track(std::uint8_t windowEvent);
    /// Tells the running engine whether the app is in the background.
    void TellPresence() const;
    /// Window coordinates (origin top-left, window units) to drawable pixels from the bottom-left.
    Vector2 ToScreen(float windowX, float windowY) const;
    void SyncScreenSize() const;

    SDL_Window* window;
    void* context;  // SDL_GLContext
    bool quitRequested = false;
    bool pointerDown = false;
    long long fingerId = -1;  // the finger that acts as the pointer, -1 for none
    bool unfocused = false;   // a new window counts as seen until told otherwise
    bool hidden = false;
    bool minimised = false;
    bool systemAway = false;  // the system sent the app to the background (phones)
};

}  // namespace wr
