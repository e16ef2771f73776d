// The browser's Window: the page's canvas ("#canvas") with a WebGL 2 context, its touch, mouse, key and
// visibility events, its size in device pixels and the safe area the page reports. The page's animation
// frames drive the game: RunFrames hands them to the browser's main loop and never returns.
#include "gl/Window.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Screen.h"
#include "gl/GlRenderer.h"
#include "web/BrowserStorage.h"

namespace wr {
namespace {

constexpr const char* Canvas = "#canvas";

// The page's safe-area insets in CSS pixels (left, top, right, bottom for side 0 to 3): index.html mirrors
// env(safe-area-inset-*) into custom properties, which script can read where env() itself cannot be.
EM_JS(double, PageInset, (int side), {
    var names = [ "--safe-left", "--safe-top", "--safe-right", "--safe-bottom" ];
    var value = parseFloat(getComputedStyle(document.documentElement).getPropertyValue(names[side]));
    return isFinite(value) ? value : 0;
});

// Browsers keep sound suspended until the player touches the page: the first press wakes it.
EM_JS(void, ResumeSound, (), {
    if (typeof AL != "undefined" && AL.contexts)
        for (var i in AL.contexts)
            if (AL.contexts[i] && AL.contexts[i].audioCtx.state != "running")
                AL.contexts[i].audioCtx.resume();
});

// Leaves main for the browser's event loop, for good. On the way out the exception wrappers put the stack
// pointer back where each caller had it, which would free the frames of RunFrames' callers while the game
// still uses them: once main is gone, the stack pointer goes back below them and stays there.
EM_JS(void, LeaveKeepingStack, (std::uintptr_t depth), {
    addOnPostRun(function() { stackRestore(depth); });
    throw "unwind";
});

}  // namespace

struct Window::Backend {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool pointerDown = false;
    long touchId = -1;  // the finger that acts as the pointer, -1 for none
    bool hidden = false;
    bool layoutChanged = true;  // the safe area is read again after a resize
    double cssWidth = 1, cssHeight = 1;
    int width = 1, height = 1;  // drawable pixels
    double lastFrameMs = 0;
    std::function<bool(double)> frame;
    BrowserStorage storage;

    ~Backend() { emscripten_webgl_destroy_context(context); }

    void SyncScreen();
    /// CSS pixels from the canvas's top-left to drawable pixels from the bottom-left.
    Vector2 ToScreen(double cssX, double cssY) const {
        return {static_cast<float>(cssX * width / cssWidth),
                static_cast<float>((cssHeight - cssY) * height / cssHeight)};
    }
    void Pointer(Vector2 at, bool down) {
        if (down && !pointerDown)
            ResumeSound();
        pointerDown = down;
        if (Engine::Exists())
            Engine::Current().PushPointer(at, down);  // the engine's queue keeps a quick tap's two frames
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);
    static void Tick(void* self);
};

void Window::Backend::SyncScreen() {
    double dpr = emscripten_get_device_pixel_ratio();
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(Canvas, &cssW, &cssH);
    cssWidth = std::max(cssW, 1.0);
    cssHeight = std::max(cssH, 1.0);
    int newWidth = std::max(static_cast<int>(std::lround(cssWidth * dpr)), 1);
    int newHeight = std::max(static_cast<int>(std::lround(cssHeight * dpr)), 1);
    if (newWidth != width || newHeight != height) {
        width = newWidth;
        height = newHeight;
        emscripten_set_canvas_element_size(Canvas, width, height);
    }
    if (!Engine::Exists() || (!layoutChanged && Screen::Width() == width && Screen::Height() == height))
        return;
    layoutChanged = false;
    Screen::SetSize(width, height);
    auto px = [dpr](int side) { return static_cast<float>(PageInset(side) * dpr); };
    float left = px(0), top = px(1), right = px(2), bottom = px(3);
    Engine::Current().Screen().deviceSafeArea = {left, bottom, static_cast<float>(width) - left - right,
                                                 static_cast<float>(height) - top - bottom};
}

EM_BOOL Window::Backend::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& backend = *static_cast<Backend*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged)
            continue;
        Vector2 at = backend.ToScreen(touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && backend.touchId < 0) {
            backend.touchId = touch.identifier;
            backend.Pointer(at, true);
        } else if (touch.identifier == backend.touchId) {
            bool lifted = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
            if (lifted)
                backend.touchId = -1;
            backend.Pointer(at, !lifted);
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL Window::Backend::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& backend = *static_cast<Backend*>(self);
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    bool down = type == EMSCRIPTEN_EVENT_MOUSEMOVE ? backend.pointerDown : type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    backend.Pointer(backend.ToScreen(event->targetX, event->targetY), down);
    return EM_TRUE;
}

EM_BOOL Window::Backend::OnKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (event->repeat || std::strcmp(event->key, "Escape") != 0 || !Engine::Exists())
        return EM_FALSE;
    AppSignals::Current().KeyPressed.Raise(AppKey::Escape);
    return EM_TRUE;
}

EM_BOOL Window::Backend::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& backend = *static_cast<Backend*>(self);
    backend.hidden = event->hidden;
    if (Engine::Exists())
        AppSignals::Current().SetInBackground(backend.hidden);
    return EM_FALSE;
}

EM_BOOL Window::Backend::OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<Backend*>(self)->layoutChanged = true;
    return EM_FALSE;
}

void Window::Backend::Tick(void* self) {
    auto& backend = *static_cast<Backend*>(self);
    backend.SyncScreen();  // the pending events have all been handled by their callbacks
    double now = emscripten_get_now();
    double seconds = (now - backend.lastFrameMs) / 1000;
    backend.lastFrameMs = now;
    if (!backend.frame(seconds))
        emscripten_cancel_main_loop();
}

std::unique_ptr<Window> Window::Open(const WindowOptions&) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(Canvas, &attributes);
    if (context <= 0) {
        Log::Warning("Window: no WebGL 2 context could be made on the page's canvas");
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    auto backend = std::make_unique<Backend>();
    backend->context = context;
    Backend* self = backend.get();
    emscripten_set_touchstart_callback(Canvas, self, EM_TRUE, Backend::OnTouch);
    emscripten_set_touchmove_callback(Canvas, self, EM_TRUE, Backend::OnTouch);
    emscripten_set_touchend_callback(Canvas, self, EM_TRUE, Backend::OnTouch);
    emscripten_set_touchcancel_callback(Canvas, self, EM_TRUE, Backend::OnTouch);
    emscripten_set_mousedown_callback(Canvas, self, EM_TRUE, Backend::OnMouse);
    emscripten_set_mousemove_callback(Canvas, self, EM_TRUE, Backend::OnMouse);
    emscripten_set_mouseup_callback(Canvas, self, EM_TRUE, Backend::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Backend::OnKey);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, Backend::OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Backend::OnResize);
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        backend->hidden = visibility.hidden;
    backend->SyncScreen();
    return std::unique_ptr<Window>(new Window(std::move(backend)));
}

std::unique_ptr<Window> Window::OpenOnDisplay(const WindowOptions& options, bool& noDisplay) {
    noDisplay = false;  // a page always has its canvas
    return Open(options);
}

Window::Window(std::unique_ptr<Backend> opened) : backend(std::move(opened)) {}

Window::~Window() = default;

bool Window::PumpEvents() {
    backend->SyncScreen();
    return true;  // a page is closed by its browser, without asking the game
}

void Window::RunFrames(const std::function<bool(double frameSeconds)>& frame) {
    backend->frame = frame;
    backend->lastFrameMs = emscripten_get_now();
    // Hidden pages get no animation frames; the game waits with them. Never returns (see the header).
    emscripten_set_main_loop_arg(Backend::Tick, backend.get(), 0, EM_FALSE);
    LeaveKeepingStack(emscripten_stack_get_current());
}

void Window::SwapBuffers() {}  // the browser shows the canvas once the frame's callback returns

Image Window::ReadPixels() const {
    return GlRenderer::ReadBackBuffer(DrawableWidth(), DrawableHeight());
}

int Window::DrawableWidth() const {
    return backend->width;
}

int Window::DrawableHeight() const {
    return backend->height;
}

int Window::RefreshRate() const {
    return 0;  // the page's animation frames keep the display's pace
}

IFileSystem& Window::PlayerFiles() {
    return backend->storage;
}

bool Window::EndsOnQuitRequest() const {
    return false;
}

bool Window::Visible() const {
    return !backend->hidden;
}

}  // namespace wr
