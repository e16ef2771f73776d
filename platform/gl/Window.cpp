#include "gl/Window.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Screen.h"
#include "gl/GlRenderer.h"

namespace wr {

namespace {

// Asked whether Wayland is there when it cannot be (no socket named, no runtime folder to look in),
// libwayland prints "XDG_RUNTIME_DIR is invalid" ahead of anything the game says: SDL is given every
// other video driver of its own then.
void LeaveOutUnreachableWayland() {
    if (SDL_getenv("SDL_VIDEODRIVER") || SDL_getenv("WAYLAND_SOCKET"))
        return;
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    if ((display && display[0] == '/') || (runtime && runtime[0] == '/'))
        return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (std::string_view name = SDL_GetVideoDriver(i); name != "wayland")
            drivers += (drivers.empty() ? "" : ",") + std::string(name);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

constexpr int DefaultRate = 60;  // frames a second when the display does not say

// Open comes here after destroying whatever it had already made. The message is logged first,
// because a later SDL call may replace SDL's error text.
std::unique_ptr<Window> Fail(const std::string& step) {
    Log::Warning("Window: " + step + " failed: " + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}
}  // namespace

struct Window::Backend {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool quitRequested = false;
    bool pointerDown = false;
    long long fingerId = -1;  // the finger that acts as the pointer, -1 for none
    bool unfocused = false;   // a new window counts as seen until told otherwise
    bool hidden = false;
    bool minimised = false;
    bool systemAway = false;  // the system sent the app to the background (phones)

    ~Backend() {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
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
    int DrawableWidth() const;
    int DrawableHeight() const;
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    LeaveOutUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Fail("SDL video start");
    return Backend::Create(options);
}

std::unique_ptr<Window> Window::OpenOnDisplay(const WindowOptions& options, bool& noDisplay) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked && *asked;
    LeaveOutUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        noDisplay = !driverAsked;
        return driverAsked ? Fail("SDL video start") : nullptr;
    }
    // Without a display server SDL falls back to drivers whose windows nobody sees.
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    noDisplay =
        !driverAsked && (driver == "offscreen" || driver == "dummy" || SDL_GetNumVideoDisplays() <= 0);
    if (noDisplay) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return Backend::Create(options);
}

std::unique_ptr<Window> Window::Backend::Create(const WindowOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window)
        return Fail("window creation");
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        return Fail("GL ES 3.0 context creation");
    }
    // Drivers without vsync control (offscreen) simply run unthrottled.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    auto backend = std::make_unique<Backend>();
    backend->window = window;
    backend->context = context;
    if (Engine::Exists())
        backend->SyncScreenSize();
    return std::unique_ptr<Window>(new Window(std::move(backend)));
}

Window::Window(std::unique_ptr<Backend> opened) : backend(std::move(opened)) {}

Window::~Window() = default;

bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        backend->Handle(event);
    if (Engine::Exists())
        backend->SyncScreenSize();
    return !backend->quitRequested;
}

void Window::RunFrames(const std::function<bool(double frameSeconds)>& frame) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (PumpEvents()) {
        auto now = Clock::now();
        if (!frame(std::chrono::duration<double>(now - last).count()))
            break;
        last = now;
        // Vsync may be missing or off, and a hidden window has none: never run faster than the display.
        int rate = RefreshRate();
        std::this_thread::sleep_until(now +
                                      std::chrono::duration<double>(1.0 / (rate > 0 ? rate : DefaultRate)));
    }
}

void Window::Backend::Pointer(Vector2 at, bool down) {
    pointerDown = down;
    if (Engine::Exists())
        Engine::Current().PushPointer(at, down);  // the engine's queue keeps a quick tap's two frames
}

void Window::Backend::Handle(const SDL_Event& event) {
    auto press = [this](Vector2 at) { Pointer(at, true); };
    auto release = [this](Vector2 at) { Pointer(at, false); };
    auto finger = [this](const SDL_TouchFingerEvent& f) {
        return Vector2{f.x * static_cast<float>(DrawableWidth()),
                       (1 - f.y) * static_cast<float>(DrawableHeight())};
    };
    switch (event.type) {
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                quitRequested = true;
            Track(event.window.event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            systemAway = event.type == SDL_APP_WILLENTERBACKGROUND;
            TellPresence();
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 && Engine::Exists()) {
                if (event.key.keysym.sym == SDLK_ESCAPE)
                    AppSignals::Current().KeyPressed.Raise(AppKey::Escape);
                else if (event.key.keysym.sym == SDLK_AC_BACK)
                    AppSignals::Current().KeyPressed.Raise(AppKey::Back);
            }
            break;
        // Mouse events that SDL makes up from touches are skipped: the finger events carry them.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                press(ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                release(ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Pointer(ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                        pointerDown);
            break;
        case SDL_MOUSEWHEEL:
            // SDL counts a turn away from the player as positive, unless the system flips it.
            if (event.wheel.which != SDL_TOUCH_MOUSEID && event.wheel.y != 0 && Engine::Exists())
                AppSignals::Current().WheelTurned.Raise(static_cast<float>(
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? event.wheel.y : -event.wheel.y));
            break;
        case SDL_FINGERDOWN:
            if (fingerId < 0) {
                fingerId = event.tfinger.fingerId;
                press(finger(event.tfinger));
            }
            break;
        case SDL_FINGERMOTION:
            if (event.tfinger.fingerId == fingerId)
                Pointer(finger(event.tfinger), pointerDown);
            break;
        case SDL_FINGERUP:
            if (event.tfinger.fingerId == fingerId) {
                fingerId = -1;
                release(finger(event.tfinger));
            }
            break;
        default:
            break;
    }
}

void Window::Backend::Track(std::uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused = windowEvent == SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_SHOWN:
            hidden = windowEvent == SDL_WINDOWEVENT_HIDDEN;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised = windowEvent == SDL_WINDOWEVENT_MINIMIZED;
            break;
        default:
            return;
    }
    TellPresence();
}

void Window::Backend::TellPresence() const {
    // A window nobody sees keeps its focus on some desktops: each of these alone is a trip away.
    if (Engine::Exists())
        AppSignals::Current().SetInBackground(unfocused || hidden || minimised || systemAway);
}

Vector2 Window::Backend::ToScreen(float windowX, float windowY) const {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    float scaleX = static_cast<float>(DrawableWidth()) / static_cast<float>(std::max(windowWidth, 1));
    float scaleY = static_cast<float>(DrawableHeight()) / static_cast<float>(std::max(windowHeight, 1));
    // The centre of the pixel under the cursor, counted from the bottom.
    return {(windowX + 0.5f) * scaleX, (static_cast<float>(windowHeight) - windowY - 0.5f) * scaleY};
}

void Window::Backend::SyncScreenSize() const {
    int width = DrawableWidth(), height = DrawableHeight();
    if (Screen::Width() != width || Screen::Height() != height)
        Screen::SetSize(width, height);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(backend->window);
}

Image Window::ReadPixels() const {
    return GlRenderer::ReadBackBuffer(DrawableWidth(), DrawableHeight());
}

int Window::DrawableWidth() const {
    return backend->DrawableWidth();
}

int Window::Backend::DrawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window, &width, nullptr);
    return width;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(backend->window);
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

IFileSystem& Window::PlayerFiles() {
    return RealFileSystem();
}

bool Window::EndsOnQuitRequest() const {
    return true;
}

bool Window::Visible() const {
    return (SDL_GetWindowFlags(backend->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

int Window::DrawableHeight() const {
    return backend->DrawableHeight();
}

int Window::Backend::DrawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window, nullptr, &height);
    return height;
}

}  // namespace wr
