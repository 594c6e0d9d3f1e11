/*
 * Runs timed fades of the whole screen and draws the cover they produce. FadeIn and FadeOut both
 * go through begin(), which ends the previous fade and starts a routine for the new one;
 * coverage() works out the present value from the world's frame number, so nothing is stepped per
 * frame. A fade ends either in complete(), which runs its action, or in abandon(), which does not.
 * When drawing, each mask pixel's grey value decides at what coverage it is painted. Mask pictures
 * and the built cover are kept between frames.
 */
#include "engine/ui/ScreenFade.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<ScreenFade>("ScreenFade")
                              .field("masks", &ScreenFade::masks)
                              .field("color", &ScreenFade::color)
                              .field("edge", &ScreenFade::edge)
                              .field("sortingOrder", &ScreenFade::sortingOrder)
                              .field("covered", &ScreenFade::covered)
                              .field("openMask", &ScreenFade::openMask)
                              .field("openSeconds", &ScreenFade::openSeconds);

constexpr size_t kMaxMasks = 64;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Copies just the seven registered fields. A running fade, its resting coverage and the cached
// pictures stay behind, so a copy begins from `covered`.
ScreenFade::ScreenFade(const ScreenFade& other)
    : Component(other),
      masks(other.masks),
      color(other.color),
      edge(other.edge),
      sortingOrder(other.sortingOrder),
      covered(other.covered),
      openMask(other.openMask),
      openSeconds(other.openSeconds) {}

// Constructor and destructor are defined here because the header only declares Sprite, and the
// unique_ptr member needs the full type to delete it.
ScreenFade::ScreenFade() = default;
ScreenFade::~ScreenFade() = default;

FadeWait ScreenFade::FadeIn(int mask, float seconds, std::function<void()> onCovered) {
    return begin(mask, 1.0f, seconds, std::move(onCovered));
}

FadeWait ScreenFade::FadeOut(int mask, float seconds, std::function<void()> onUncovered) {
    return begin(mask, 0.0f, seconds, std::move(onUncovered));
}

// Linear in frames: a fade from 0 to 1 over 30 frames stands at 0.4 after 12. The division is
// sound because running_ is only set for fades of at least one frame. Without a world the fade
// stays at its starting value.
float ScreenFade::coverage() const {
    if (!running_) return rest_.value_or(covered ? 1.0f : 0.0f);
    const int64_t now = gameObject().world() ? gameObject().world()->frame() : running_->startFrame;
    const float t = std::clamp(static_cast<float>(now - running_->startFrame) / static_cast<float>(running_->frames),
                               0.0f, 1.0f);
    return running_->from + (running_->to - running_->from) * t;
}

FadeWait ScreenFade::begin(int mask, float target, float seconds, std::function<void()> onDone) {
    // One that reaches its end this very frame completes first, whichever routine
    // happens to run earlier; one cut short ends without its action.
    settleDue();
    // Must come before coverage() is read below: it stores the present value in rest_, so a fade
    // cut short at 0.4 is continued from 0.4 without a jump.
    abandon();
    auto t = std::make_shared<Transition>();
    t->from = coverage();
    t->to = target;
    t->onDone = std::move(onDone);
    t->startFrame = gameObject().world() ? gameObject().world()->frame() : 0;
    t->frames = seconds > 0.0f ? framesForSeconds(seconds) : 0;
    mask_ = mask;
    // Whoever looks first in the last frame (the fade's routine or a waiter)
    // completes the fade, so a waiter never lags a frame behind.
    FadeWait wait([done = t->done, life = lifeToken(), this] {
        // The flag is shared and outlives the component, while `this` does not, so the life token
        // is checked before settleDue() is called.
        if (!*done && !life.expired()) settleDue();
        return *done;
    });
    if (t->frames > 0) {
        running_ = t;
        t->routine = startRoutine(run(t));
        if (t->routine != 0) return wait;
        // An inactive fade cannot run: it lands on its end state at once rather
        // than leave its caller waiting.
        running_.reset();
    }
    complete(t);
    return wait;
}

// A fade begun at frame 100 over 30 frames is due from frame 130 on.
void ScreenFade::settleDue() {
    const World* w = gameObject().world();
    if (running_ && w && w->frame() >= running_->startFrame + running_->frames) complete(running_);
}

Routine ScreenFade::run(std::shared_ptr<Transition> t) {
    co_await frames(t->frames);
    // Does nothing if a waiter or the next fade has already completed this one.
    complete(t);
}

void ScreenFade::complete(std::shared_ptr<Transition> t) {  // by value: it may be running_ itself
    if (*t->done) return;  // already completed early, when the next fade began on its last frame
    // The end state is stored before the action runs, so an action that asks for coverage() or
    // starts another fade sees this one as finished.
    if (running_ == t) running_.reset();
    rest_ = t->to;
    covered = t->to >= 1.0f;
    *t->done = true;
    // Taken out first: the action may start the next fade.
    auto action = std::move(t->onDone);
    t->onDone = nullptr;
    if (action) action();
}

// Stops the running fade where it is: the look stays, its waiters are let go and
// its action is dropped.
void ScreenFade::abandon() {
    if (!running_) return;
    // Read while running_ is still set; afterwards coverage() would return the older resting
    // value.
    const float now = coverage();
    auto t = std::move(running_);
    running_.reset();
    rest_ = now;
    // Only a full cover counts: a fade stopped at 0.6 leaves `covered` false, while rest_ keeps
    // the 0.6.
    covered = now >= 1.0f;
    stopRoutine(t->routine);
    *t->done = true;
}

void ScreenFade::start() {
    // The returned wait is not needed, as the fade runs on its own routine.
    if (openMask >= 0 && covered) FadeOut(openMask, openSeconds);
}

// Freezes the look at its present coverage and lets waiters go, since their flag is set.
void ScreenFade::onDisable() { abandon(); }

// Returns the mask as one order value per pixel at the given size. Each mask has one cache entry,
// remade when the size changes. The reference points into maskCache_, so it must not be kept
// across a call that may resize it.
const ScreenFade::MaskPicture& ScreenFade::maskPicture(int mask, int width, int height) {
    static const MaskPicture plain;
    if (mask < 0 || static_cast<size_t>(mask) >= std::min(masks.size(), kMaxMasks)) {
        // Each bad number is reported once rather than on every drawn frame. Negative numbers
        // share slot 0 and those from 64 up share slot 64, which bounds the list.
        const size_t slot = static_cast<size_t>(std::clamp(mask, 0, static_cast<int>(kMaxMasks)));
        if (reported_.size() <= slot) reported_.resize(slot + 1, false);
        if (!reported_[slot]) {
            reported_[slot] = true;
            contentError(gameObject().name() + " > ScreenFade: no fade mask " + std::to_string(mask) +
                         " (a plain fade is used)");
        }
        return plain;
    }
    if (maskCache_.size() < masks.size()) maskCache_.resize(masks.size());
    MaskPicture& m = maskCache_[static_cast<size_t>(mask)];
    if (m.width == width && m.height == height) return m;
    m = MaskPicture{};
    // The size is recorded before loading, so a mask that fails to load stays plain and is not
    // tried again until the size changes.
    m.width = width;
    m.height = height;
    const std::string& path = masks[static_cast<size_t>(mask)];
    if (path.empty() || !gameObject().world()) return m;
    SpriteRequest request;
    request.rasterWidth = width;
    request.rasterHeight = height;
    const Sprite* pic = loadSprite(*gameObject().world(), path, request);
    SDL_Surface* s = pic ? pic->surface() : nullptr;
    // The loop below reads width by height pixels of 32 bits with alpha on top, so another size or
    // format falls back to a plain fade.
    if (!s || s->w != width || s->h != height || s->format->format != SDL_PIXELFORMAT_ARGB8888) return m;
    m.order.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            const Uint32 p = row[x];
            // The three colour weights add up to 1, so an opaque grey of 128 gets order 128.
            const float a = static_cast<float>((p >> 24) & 0xff) / 255.0f;
            const float r = static_cast<float>((p >> 16) & 0xff), g = static_cast<float>((p >> 8) & 0xff),
                        b = static_cast<float>(p & 0xff);
            // Seen over white: an unpainted part of the mask covers last.
            const float grey = (0.299f * r + 0.587f * g + 0.114f * b) * a + 255.0f * (1.0f - a);
            m.order[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(std::lround(std::clamp(grey, 0.0f, 255.0f)));
        }
    }
    SDL_UnlockSurface(s);
    m.plain = false;
    return m;
}

// Needs a picture that is not plain, since a plain one has no order values. The alpha is worked
// out once for each of the 256 orders, and pixels then just look it up.
void ScreenFade::buildCover(const MaskPicture& m, float c) {
    if (!cover_ || cover_->pixelWidth() != m.width || cover_->pixelHeight() != m.height) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        cover_ = std::make_unique<Sprite>("fade", s, Vec2{static_cast<float>(m.width), static_cast<float>(m.height)},
                                          SpriteRequest{});
        // Coverage lies between 0 and 1, so -1 never matches and marks the new surface as unbuilt.
        coverBuiltFor_ = -1.0f;
    }
    // The lower bound keeps the division by e below from being one by zero.
    const float e = std::clamp(edge, 0.01f, 1.0f);
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    Uint32 table[256];
    const Uint32 rgb = (Uint32{channel(color.r)} << 16) | (Uint32{channel(color.g)} << 8) | channel(color.b);
    for (int v = 0; v < 256; ++v) {
        // With e = 0.12 and c = 0.5, order 0 is fully covered, order 128 gets (0.5 - 0.44) / 0.12,
        // about 0.49, and order 255 is still clear. Scaling the order by 1 - e makes the last
        // pixels reach full cover exactly at c = 1.
        const float a = std::clamp((c - static_cast<float>(v) / 255.0f * (1.0f - e)) / e, 0.0f, 1.0f);
        table[v] = (Uint32{channel(a * alpha)} << 24) | rgb;
    }
    SDL_Surface* s = cover_->surface();
    SDL_LockSurface(s);
    for (int y = 0; y < m.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        const uint8_t* order = m.order.data() + static_cast<size_t>(y) * m.width;
        for (int x = 0; x < m.width; ++x) row[x] = table[order[x]];
    }
    SDL_UnlockSurface(s);
    coverBuiltFor_ = c;
}

void ScreenFade::drawFade(RenderTarget& target) {
    const float c = coverage();
    if (c <= 0.0f || color.a <= 0.0f) return;
    SDL_Renderer* r = target.renderer();
    // The mask works at half the screen's resolution; its soft edge hides the steps.
    const int w = std::max(1, target.width() / 2), h = std::max(1, target.height() / 2);
    // At full coverage each pixel is painted whatever its order, so the mask is skipped and a
    // filled rectangle does.
    const MaskPicture* m = c >= 1.0f ? nullptr : &maskPicture(mask_, w, h);
    if (!m || m->plain) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, channel(color.r), channel(color.g), channel(color.b), channel(color.a * c));
        SDL_RenderFillRect(r, nullptr);
        return;
    }
    // While a fade rests at a partial coverage with the same mask, the cover already built is
    // drawn again.
    const bool rebuilt = coverBuiltFor_ != c || coverMask_ != mask_ || !cover_;
    if (rebuilt) {
        buildCover(*m, c);
        coverMask_ = mask_;
    }
    if (!cover_) return;
    SDL_Texture* tex = target.textureOf(*cover_);
    if (!tex) return;
    // The cover sprite is reused from frame to frame, so its texture has to be given the new
    // pixels after a rebuild.
    if (rebuilt) SDL_UpdateTexture(tex, nullptr, cover_->surface()->pixels, cover_->surface()->pitch);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_RenderCopy(r, tex, nullptr, nullptr);
}
