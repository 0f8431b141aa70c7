/*
 * Opens an SDL window with its OpenGL context, presents and paces frames, and reads the drawn
 * image back. open hands out a Window only when both the window and the context exist, so the
 * other methods use window_ unchecked. Pacing is left to the swap when vsync was granted;
 * otherwise present sleeps, measuring from lastPresent_. Sizes are asked from SDL on each call, so
 * they follow resizing and fullscreen changes.
 */
#include "platform/sdl/sdl_window.h"

#include <epoxy/gl.h>

#include "platform/log.h"

namespace platform::sdl {

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    // The GL attributes must be set before SDL_CreateWindow, because they affect the pixel format
    // the window is created with.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // With high DPI allowed, the drawable can have more pixels than the window has screen units,
    // so the two sizes must not be mixed.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Owned from the start, so each early return below runs the destructor, which releases
    // whatever was already created.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    w->fullscreen_ = config.fullscreen;
    // A cap of zero or less becomes 60, which also keeps the division in present valid.
    w->frameCap_ = config.frameCap > 0 ? config.frameCap : 60;
    // True only if vsync was requested and the driver accepted it. Otherwise the interval is set
    // to 0, so the swap does not wait in addition to the sleep in present.
    w->vsync_ = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) SDL_GL_SetSwapInterval(0);
    log::info("window", std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " / " +
                            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                            (w->vsync_ ? ", vsync" : ", frame cap " + std::to_string(w->frameCap_)));
    w->lastPresent_ = SDL_GetPerformanceCounter();
    return w;
}

Window::~Window() {
    // The context goes before the window it was created for. Either may be null when open failed
    // halfway.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    if (!vsync_) {
        // Hold the frame cap: sleep away what is left of the frame.
        const uint64_t freq = SDL_GetPerformanceFrequency();
        // At 1,000,000,000 ticks per second and a cap of 60, a frame is 16,666,666 ticks. If
        // 10,000,000 have passed, 6,666,666 remain, and the whole-number division gives a 6 ms
        // sleep.
        const uint64_t frameTicks = freq / static_cast<uint64_t>(frameCap_);
        const uint64_t now = SDL_GetPerformanceCounter();
        const uint64_t elapsed = now - lastPresent_;
        // The comparison also guards the unsigned subtraction, which would wrap to a huge delay
        // for a frame that ran late.
        if (elapsed < frameTicks) SDL_Delay(static_cast<Uint32>((frameTicks - elapsed) * 1000 / freq));
    }
    // Read after the sleep, so the next frame's time does not include this wait.
    lastPresent_ = SDL_GetPerformanceCounter();
}

void Window::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int Window::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

DeviceOrientation Window::orientation() const {
    // A square drawable counts as portrait, since the comparison is strict.
    return drawableWidth() > drawableHeight() ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

std::vector<uint8_t> Window::readPixels(int& width, int& height) const {
    width = drawableWidth();
    height = drawableHeight();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are packed without padding, matching the row size used below. This setting and the read
    // buffer stay changed after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The default framebuffer must be bound for reading, as GL_BACK is not valid for a framebuffer
    // object. After a swap the back buffer's contents are undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; images run top-down.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    // With a height of 3, output rows 0, 1, 2 come from GL rows 2, 1, 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(height - 1 - y) * row, row, flipped.data() + static_cast<size_t>(y) * row);
    return flipped;
}

}  // namespace platform::sdl
