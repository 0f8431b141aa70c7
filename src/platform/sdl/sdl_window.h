// The game window: SDL2 with an OpenGL 3.3 core context, vsync or a frame cap,
// fullscreen toggle, high-DPI drawable size, and orientation from the aspect.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace platform::sdl {

struct WindowConfig {
    std::string title;
    int width = 1280;          // window size in screen units
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 60;         // frames per second when vsync is unavailable or off
    bool hidden = false;       // tests: a window that is never shown
};

class Window {
public:
    // Opens the window and its GL context; nullptr with `error` set when it cannot.
    static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Presents the frame; without vsync sleeps to hold the frame cap.
    void present();
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    bool vsync() const { return vsync_; }

    int drawableWidth() const;   // pixels
    int drawableHeight() const;
    int windowWidth() const;     // screen units
    int windowHeight() const;
    // Landscape when wider than tall.
    DeviceOrientation orientation() const;

    // The frame drawn so far (call before present), RGBA, top row first.
    std::vector<uint8_t> readPixels(int& width, int& height) const;

    SDL_Window* handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    int frameCap_ = 60;
    uint64_t lastPresent_ = 0;
};

}  // namespace platform::sdl
