/*
 * Keeps a picture's pixels and, for an SVG, the document they can be made from again. An SVG is
 * either waiting, holding pixels, handed over to a texture, or failed; the two flags and the pixel
 * pointer together tell which. Reading the surface moves it from waiting or handed over to holding
 * or failed, and releasing idle pixels moves it back to waiting. Several waiting pictures can be
 * rasterised at once on threads, but only the calling thread changes the sprites. These state
 * changes are made through const methods and take no lock.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/SvgRaster.h"

namespace {
uint64_t nextSerial() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

// Takes ownership of the surface. The document stays empty, which is how releasePixels and
// handOverPixels recognise a picture that cannot be made again.
Sprite::Sprite(std::string path, SDL_Surface* pixels, Vec2 nativeSize, const SpriteRequest& request)
    : path_(std::move(path)), pixels_(pixels), nativeSize_(nativeSize), request_(request), serial_(nextSerial()) {}

Sprite::Sprite(std::string path, std::vector<char> svg, int width, int height, Vec2 nativeSize,
               const SpriteRequest& request)
    : path_(std::move(path)),
      pixels_(nullptr),
      svg_(std::move(svg)),
      width_(width),
      height_(height),
      nativeSize_(nativeSize),
      request_(request),
      serial_(nextSerial()) {
    if (svg_.empty()) svg_.push_back('\0');  // still to rasterise (and fail)
    rasterised_ = false;
}

Sprite::~Sprite() { SDL_FreeSurface(pixels_); }

// The state is settled even when rasterising fails, so a broken SVG is reported once and then
// keeps returning nullptr.
SDL_Surface* Sprite::surface() const {
    if (!rasterised_ || handedOver_) {
        std::string error;
        pixels_ = rasteriseSvgAt(svg_, width_, height_, error);
        rasterised_ = true;
        handedOver_ = false;
        if (!pixels_) contentError(path_ + ": " + error);
    }
    lastUsed_ = clock();
    return pixels_;
}

// A waiting or handed-over picture answers with the size it will have; a failed one answers 0.
int Sprite::pixelWidth() const { return pixels_ ? pixels_->w : (rasterised_ && !handedOver_ ? 0 : width_); }
int Sprite::pixelHeight() const { return pixels_ ? pixels_->h : (rasterised_ && !handedOver_ ? 0 : height_); }

namespace {
// Relaxed order is enough, as the counter publishes no other data.
std::atomic<uint64_t>& drawClock() {
    static std::atomic<uint64_t> frames{0};
    return frames;
}
}  // namespace

uint64_t Sprite::clock() { return drawClock().load(std::memory_order_relaxed); }
void Sprite::tick() { drawClock().fetch_add(1, std::memory_order_relaxed); }

size_t Sprite::releasePixels() const {
    if (handedOver_) {
        // Only the textures hold it: the caller lets them go.
        handedOver_ = false;
        rasterised_ = false;
        // The picture has no pixels of its own left, so this is the size of one texture at 4 bytes
        // per pixel. It must not be 0, because the caller drops the textures only for a non-zero
        // result.
        return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    }
    // A picture that failed keeps its failure: it is not rasterised (and reported) again.
    if (svg_.empty() || !rasterised_ || !pixels_) return 0;
    const size_t bytes = static_cast<size_t>(pixels_->pitch) * static_cast<size_t>(pixels_->h);
    SDL_FreeSurface(pixels_);
    pixels_ = nullptr;
    rasterised_ = false;
    return bytes;
}

size_t Sprite::handOverPixels() const {
    if (svg_.empty() || !rasterised_ || !pixels_) return 0;
    const size_t bytes = static_cast<size_t>(pixels_->pitch) * static_cast<size_t>(pixels_->h);
    // With unpadded rows, 128 x 128 is 65536 bytes and is handed over; 127 x 128 is 65024 and
    // stays.
    if (bytes < kBigPictureBytes) return 0;
    SDL_FreeSurface(pixels_);
    pixels_ = nullptr;
    handedOver_ = true;
    return bytes;
}

void Sprite::rasteriseTogether(std::vector<const Sprite*> pictures) {
    std::erase_if(pictures, [](const Sprite* s) { return !s || s->rasterised(); });
    // Sorting brings duplicates together for unique. A picture listed twice would be rasterised
    // twice, and the second surface would replace the first without freeing it.
    std::sort(pictures.begin(), pictures.end());
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    // A large picture (a full-screen backdrop) is cut into bands of rows, one job each.
    constexpr long kLarge = 256 * 1024;
    struct Job {
        size_t picture;
        int y0, y1;
        SDL_Surface* made = nullptr;
        std::string error;
    };
    std::vector<Job> jobs;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Sprite* s = pictures[i];
        // With four cores, 828 x 1475 is 1221300 pixels and gets four bands, starting at rows 0,
        // 368, 737 and 1106. Multiplying before dividing makes each band end where the next
        // begins, so the last one reaches row 1475.
        const int bands = static_cast<long>(s->width_) * s->height_ >= kLarge && s->height_ >= 64 ? cores : 1;
        for (int b = 0; b < bands; ++b) jobs.push_back({i, s->height_ * b / bands, s->height_ * (b + 1) / bands, nullptr, {}});
    }
    if (jobs.size() < 2) return;  // one is rasterised where it is drawn
    std::atomic<size_t> next{0};
    // The atomic counter gives each job to one thread, which writes only to that job. The vector
    // is not resized meanwhile, so the references hold.
    const auto work = [&] {
        for (size_t j; (j = next++) < jobs.size();) {
            Job& job = jobs[j];
            const Sprite* s = pictures[job.picture];
            job.made = job.y0 == 0 && job.y1 == s->height_
                           ? rasteriseSvgAt(s->svg_, s->width_, s->height_, job.error)
                           : rasteriseSvgRows(s->svg_, s->width_, s->height_, job.y0, job.y1, job.error);
        }
    };
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread works as well.
    for (unsigned k = 1; k < std::min<size_t>(cores, jobs.size()); ++k) helpers.emplace_back(work);
    work();
    for (auto& t : helpers) t.join();
    // Jobs were added picture by picture, so the bands of one picture lie side by side from j up
    // to e.
    for (size_t j = 0; j < jobs.size();) {
        const Sprite* s = pictures[jobs[j].picture];
        size_t e = j;
        while (e < jobs.size() && jobs[e].picture == jobs[j].picture) ++e;
        SDL_Surface* whole = nullptr;
        std::string error;
        if (e - j == 1) {
            whole = jobs[j].made;
            error = jobs[j].error;
        } else {
            whole = SDL_CreateRGBSurfaceWithFormat(0, s->width_, s->height_, 32, SDL_PIXELFORMAT_ARGB8888);
            // A band's surface starts at row 0, hence the y - y0, and its pitch may differ from
            // the whole's, hence the copy row by row. Each band is freed even if the whole surface
            // could not be made.
            for (size_t k = j; k < e; ++k) {
                if (!jobs[k].made && error.empty()) error = jobs[k].error;
                if (whole && jobs[k].made)
                    for (int y = jobs[k].y0; y < jobs[k].y1; ++y)
                        std::memcpy(static_cast<Uint8*>(whole->pixels) + y * whole->pitch,
                                    static_cast<const Uint8*>(jobs[k].made->pixels) + (y - jobs[k].y0) * jobs[k].made->pitch,
                                    static_cast<size_t>(s->width_) * 4);
                SDL_FreeSurface(jobs[k].made);
            }
            // One failed band discards the picture, so it is never shown with a gap.
            if (!error.empty() && whole) {
                SDL_FreeSurface(whole);
                whole = nullptr;
            }
        }
        s->pixels_ = whole;
        s->rasterised_ = true;
        s->lastUsed_ = clock();
        if (!whole) contentError(s->path_ + ": " + (error.empty() ? std::string("cannot rasterise SVG") : error));
        j = e;
    }
}
