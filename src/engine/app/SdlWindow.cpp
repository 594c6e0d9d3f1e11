/*
 * Opens the window, draws the game screen into an off-screen texture of fixed size and shows that
 * texture scaled and centred in whatever size the window has. A frame runs pollInput(), bind(),
 * drawing through the renderer, then present(), which switches the target to the window and so
 * makes the next bind() necessary. letterbox() is the shared geometry: present() places the
 * picture with it and pollInput() inverts it to map the mouse back to game pixels.
 */
#include "engine/app/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Screen.h"

SdlWindow::SdlWindow(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    // SDL reads this hint when a texture is created, so it must be set before screen_ is made for
    // the stretched picture to be smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    int w = Screen::width(), h = Screen::height();
    SDL_Rect usable;
    // Shrinks the window to leave a margin on the display, and never enlarges it because of the
    // 1.0 in the minimum. A 1080 by 1920 screen on a usable area of 1920 by 1040 gets scale 0.498,
    // hence a window of 538 by 956. The lower limits apply to each side separately, so they can
    // change the aspect ratio; the letterbox absorbs that.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        const float scale = std::min({1.0f, usable.w * 0.95f / static_cast<float>(w),
                                      usable.h * 0.92f / static_cast<float>(h)});
        w = std::max(200, static_cast<int>(w * scale));
        h = std::max(356, static_cast<int>(h * scale));
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                    SDL_RENDERER_TARGETTEXTURE);
    vsync_ = renderer_ != nullptr;
    // The software fallback does not ask for vsync, and vsync_ is already false here, so present()
    // does the pacing itself.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Sized by the game screen, not the window, so resizing the window changes only the final
    // stretch and not the drawing resolution.
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Screen::width(),
                                Screen::height());
    if (!screen_) throw std::runtime_error(std::string("cannot create the screen texture: ") + SDL_GetError());
    lastFrameCounter_ = SDL_GetPerformanceCounter();
}

SdlWindow::~SdlWindow() {
    // Texture, renderer, window: each is released before the object it was made from, since
    // destroying a renderer also frees its textures.
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::width() const { return Screen::width(); }
int SdlWindow::height() const { return Screen::height(); }

void SdlWindow::bind() { SDL_SetRenderTarget(renderer_, screen_); }

SdlWindow::Letterbox SdlWindow::letterbox() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // The smaller ratio makes the whole screen fit, and the leftover is split evenly into bars. A
    // 400 by 800 screen in a 1000 by 800 output gets scale 1 and the box {300, 0, 400, 800}.
    const float scale = std::min(ow / static_cast<float>(Screen::width()), oh / static_cast<float>(Screen::height()));
    const int w = static_cast<int>(Screen::width() * scale), h = static_cast<int>(Screen::height() * scale);
    return {(ow - w) / 2, (oh - h) / 2, w, h};
}

bool SdlWindow::pollInput(InputState& state) {
    bool open = true;
    SDL_Event e;
    // Draining the queue also refreshes the mouse and keyboard state read below, so it has to come
    // first. The result is false just for the call that takes SDL_QUIT off the queue, so the
    // caller must act on it at once.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
    }
    int mx = 0, my = 0;
    const Uint32 buttons = SDL_GetMouseState(&mx, &my);
    // Window coordinates to screen pixels (origin bottom-left) through the letterbox.
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // On a high-DPI display the output has more pixels than the window has mouse units, so the
    // position is scaled to output pixels before the letterbox is removed. The lower bound of 1
    // avoids dividing by zero.
    const float px = mx * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
    const float py = my * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
    const Letterbox box = letterbox();
    // With the box {300, 0, 400, 800} and a 400 pixel wide screen, output pixel 500 becomes 200.
    // Nothing is clamped, so a pointer over the bars gives values outside the screen.
    const float sx = (px - box.x) * Screen::width() / static_cast<float>(std::max(box.w, 1));
    const float sy = (py - box.y) * Screen::height() / static_cast<float>(std::max(box.h, 1));
    state_.pointer = {sx, static_cast<float>(Screen::height()) - sy};
    state_.pointerHeld = (buttons & SDL_BUTTON_LMASK) != 0;

    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    state_.keys[static_cast<int>(Key::Z)] = keys[SDL_SCANCODE_Z] != 0;
    state_.keys[static_cast<int>(Key::Left)] = keys[SDL_SCANCODE_LEFT] != 0;
    state_.keys[static_cast<int>(Key::Right)] = keys[SDL_SCANCODE_RIGHT] != 0;
    state_.keys[static_cast<int>(Key::Up)] = keys[SDL_SCANCODE_UP] != 0;
    state_.keys[static_cast<int>(Key::Down)] = keys[SDL_SCANCODE_DOWN] != 0;
    state = state_;
    return open;
}

void SdlWindow::present() {
    // The window must be the target before the clear, which would otherwise wipe the finished
    // frame in screen_. Clearing also paints the bars black.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Letterbox box = letterbox();
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, screen_, nullptr, &dst);
    SDL_RenderPresent(renderer_);

    // Without vsync, sleep to keep 60 frames per second.
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = freq / 60;
    Uint64 now = SDL_GetPerformanceCounter();
    // Also entered with vsync when under half a frame has passed, meaning the present call did not
    // block; without this the loop would run unchecked.
    if (!vsync_ || now - lastFrameCounter_ < frameTicks / 2) {
        while (now - lastFrameCounter_ < frameTicks) {
            const Uint64 left = frameTicks - (now - lastFrameCounter_);
            // Sleeps one millisecond less than what is left, as a sleep may overrun, and spins
            // through the remainder: 10 ms left means a sleep of 9.
            if (left * 1000 / freq > 2) SDL_Delay(static_cast<Uint32>(left * 1000 / freq - 1));
            now = SDL_GetPerformanceCounter();
        }
    }
    lastFrameCounter_ = now;
}

bool SdlWindow::savePng(const std::filesystem::path& file, std::string& error) {
    // present() leaves the window as the target, so screen_ is selected again to capture the game
    // screen at its own size, without bars.
    SDL_SetRenderTarget(renderer_, screen_);
    return saveRendererPng(renderer_, Screen::width(), Screen::height(), file, error);
}
