#pragma once

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/RenderTarget.h"

struct SDL_Window;

// The desktop window: opens at a size that fits the display, resizable, shows the
// game screen letterboxed, turns mouse and touch into the primary pointer and
// paces frames to the display (or to 60 per second without vsync).
class SdlWindow final : public RenderTarget {
public:
    // Throws std::runtime_error with SDL's reason when no window can be opened.
    explicit SdlWindow(const std::string& title);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles window events; returns false once the player closed the window.
    bool pollInput(InputState& state);
    // Shows the finished frame and waits for the next frame's time.
    void present();

    SDL_Renderer* renderer() const override { return renderer_; }
    int width() const override;
    int height() const override;
    void bind() override;
    bool savePng(const std::filesystem::path& file, std::string& error) override;

private:
    struct Letterbox {
        int x, y, w, h;
    };
    Letterbox letterbox() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    struct SDL_Texture* screen_ = nullptr;
    bool vsync_ = false;
    unsigned long long lastFrameCounter_ = 0;
    InputState state_;
};
