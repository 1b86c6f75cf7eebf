#include "com/halvora/platform/host/Screen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "com/halvora/platform/host/Log.h"
#include "com/halvora/platform/host/OpenGLFrame.h"
#include "com/halvora/platform/host/WindowInput.h"

#ifdef __SANITIZE_ADDRESS__
/// Keeps the graphics driver loaded. Once it is gone, all that its globals held would be reported as leaks.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

/// The sanitizer guesses the extent of a loaded library's thread-local storage from its address. When it
/// guesses wrong for the driver's, the leak check crashes.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace com::halvora::platform::host {
namespace {

using WindowHandle = Owned<SDL_Window, SDL_DestroyWindow>;

void logSoftwareFallback() {
    log("no OpenGL ES 1.1 context is to be had; using the software renderer");
}

/// A window with a context in it, or neither.
struct OpenGLWindow {
    OpenGLWindow() = default;
    OpenGLWindow(const char* title, int scale, Uint32 flags) {
        OpenGLFrame::requestContext();
        window.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      FRAME_WIDTH * scale, FRAME_HEIGHT * scale, flags | SDL_WINDOW_OPENGL));
        if (window) frame = OpenGLFrame::create(window.get());
        if (frame) return;

        window.reset();
        SDL_GL_ResetAttributes();
        logSoftwareFallback();
    }

    WindowHandle window;
    std::unique_ptr<OpenGLFrame> frame;
};

class OffscreenOpenGL final : public Screen {
public:
    Renderer renderer() const override { return _target.frame ? Renderer::OpenGL : Renderer::Software; }

    /// Nothing is shown, but the frame's work is done now, as it would be for a window.
    void presentOpenGLFrame() override { glFinish(); }

private:
    SdlSubsystem _video{SDL_INIT_VIDEO};
    OpenGLWindow _target{"", 1, SDL_WINDOW_HIDDEN};
};

/// The largest whole multiple of the frame that leaves a tenth of the desktop free.
int comfortableScale() {
    SDL_Rect desktop{};
    SDL_GetDisplayUsableBounds(0, &desktop);
    return std::max(1, std::min(desktop.w * 9 / 10 / FRAME_WIDTH, desktop.h * 9 / 10 / FRAME_HEIGHT));
}

/// Whole multiples are shown crisp; any other size is smoothed so that its pixels come out even.
bool needsSmoothing(const SDL_Rect& area) {
    return area.w % FRAME_WIDTH != 0;
}

class Window final : public Screen {
public:
    bool open(const char* title, Renderer wanted);

    Renderer renderer() const override { return _target.frame ? Renderer::OpenGL : Renderer::Software; }
    void presentOpenGLFrame() override { showLastFrame(); }
    void presentBitmap(const Bitmap& frame) override;
    void deliverInput(InputListener& listener, std::optional<Microseconds> timeout) override;

private:
    bool openForBitmaps(const char* title, int scale, Uint32 flags);
    void showLastFrame();

    SdlSubsystem _video{SDL_INIT_VIDEO};
    OpenGLWindow _target;
    Owned<SDL_Renderer, SDL_DestroyRenderer> _presenter;
    Owned<SDL_Texture, SDL_DestroyTexture> _lastBitmap;
    std::optional<WindowInput> _input;
};

bool Window::open(const char* title, Renderer wanted) {
    if (!_video.isRunning()) return false;

    // With no desktop SDL falls back on a driver that shows nothing, which only whoever names it can want.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetError("there is no display");
        return false;
    }

    constexpr Uint32 FLAGS = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    const int scale = comfortableScale();
    if (wanted == Renderer::OpenGL) _target = OpenGLWindow(title, scale, FLAGS);
    if (!_target.frame && !openForBitmaps(title, scale, FLAGS)) return false;

    _input.emplace(_target.window.get());
    SDL_SetWindowMinimumSize(_target.window.get(), FRAME_WIDTH / 2, FRAME_HEIGHT / 2);
    SDL_ShowWindow(_target.window.get());
    return true;
}

bool Window::openForBitmaps(const char* title, int scale, Uint32 flags) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _target.window.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          FRAME_WIDTH * scale, FRAME_HEIGHT * scale, flags));
    if (!_target.window) return false;

    // Some desktops take no plain pixels; there SDL finds its own way to show them.
    _presenter.reset(SDL_CreateRenderer(_target.window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!_presenter) _presenter.reset(SDL_CreateRenderer(_target.window.get(), -1, 0));
    if (!_presenter) return false;

    _lastBitmap.reset(SDL_CreateTexture(_presenter.get(), SDL_PIXELFORMAT_XRGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, FRAME_WIDTH, FRAME_HEIGHT));
    return _lastBitmap != nullptr;
}

void Window::presentBitmap(const Bitmap& frame) {
    SDL_UpdateTexture(_lastBitmap.get(), nullptr, frame.pixels.data(),
                      frame.width * int{sizeof(std::uint32_t)});
    showLastFrame();
}

void Window::showLastFrame() {
    SDL_Point size{};
    SDL_GetWindowSizeInPixels(_target.window.get(), &size.x, &size.y);
    const SDL_Rect area = frameAreaIn(size.x, size.y);

    if (_target.frame) {
        _target.frame->show(area, needsSmoothing(area));
        return;
    }
    SDL_SetTextureScaleMode(_lastBitmap.get(),
                            needsSmoothing(area) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderClear(_presenter.get());
    SDL_RenderCopy(_presenter.get(), _lastBitmap.get(), nullptr, &area);
    SDL_RenderPresent(_presenter.get());
}

void Window::deliverInput(InputListener& listener, std::optional<Microseconds> timeout) {
    // SDL notices a signal only when it wakes, so no sleep is longer than this.
    constexpr Microseconds LONGEST_SLEEP = 250 * MILLISECOND;
    const Microseconds sleep = std::min(timeout.value_or(LONGEST_SLEEP), LONGEST_SLEEP);

    bool needsShowing = false;
    SDL_Event event{};
    bool arrived = SDL_WaitEventTimeout(&event, static_cast<int>((sleep + MILLISECOND - 1) / MILLISECOND));
    for (; arrived; arrived = SDL_PollEvent(&event)) {
        needsShowing |= event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
        _input->translate(event, listener);
    }
    if (needsShowing) showLastFrame();
}

}  // namespace

std::unique_ptr<Screen> openWindow(const char* title, Renderer wanted) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    auto window = std::make_unique<Window>();
    if (window->open(title, wanted)) return window;

    log("cannot open a window: %s", SDL_GetError());
    return nullptr;
}

namespace {

/// Without a display there is nobody to show a box to, and the log already holds its text.
bool isDisplayNamed() {
    return std::ranges::any_of(std::array{"DISPLAY", "WAYLAND_DISPLAY"}, [](const char* variable) {
        const char* name = std::getenv(variable);
        return name && *name;
    });
}

}  // namespace

void showMessageBox(const char* title, const char* text) {
    // On X the box needs the server's core fonts, which a plain server may lack; the player would see
    // nothing, so the log says why.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) != 0 && isDisplayNamed()) {
        log("the box that says so cannot be shown: %s", SDL_GetError());
    }
}

std::unique_ptr<Screen> openOffscreen(Renderer wanted) {
    if (wanted == Renderer::Software) return std::make_unique<Screen>();

    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return std::make_unique<OffscreenOpenGL>();
}

}  // namespace com::halvora::platform::host
