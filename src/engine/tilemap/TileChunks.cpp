#include "engine/tilemap/TileChunks.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/PictureCopy.h"
#include "engine/render/RenderTarget.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"

namespace {
// Chunks out of sight this long are let go (their pictures are a few megabytes each).
constexpr int64_t kKeepFrames = 30;
// Ring chunks are drawn ahead once the view comes this near them.
constexpr float kAheadPixels = 192.0f;
// Tiles larger than a cell reach up and right of it; chunks look this many cells further.
constexpr int kOverhang = 4;

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int snap(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Restores the renderer's target and clip rectangle when drawing into a chunk is done.
struct TargetSwitch {
    SDL_Renderer* r;
    SDL_Texture* previous;
    SDL_Rect clip{};
    bool clipped;
    TargetSwitch(SDL_Renderer* renderer, SDL_Texture* into)
        : r(renderer), previous(SDL_GetRenderTarget(renderer)), clipped(SDL_RenderIsClipEnabled(renderer)) {
        if (clipped) SDL_RenderGetClipRect(r, &clip);
        SDL_SetRenderTarget(r, into);
        SDL_RenderSetClipRect(r, nullptr);  // the frame's clip would cut a chunk wider than the frame
    }
    ~TargetSwitch() {
        SDL_SetRenderTarget(r, previous);
        SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    }
};
}  // namespace

TileChunks::~TileChunks() { clear(); }

void TileChunks::clear() {
    // A target that is gone took its textures with its renderer.
    if (target_ && RenderTarget::live(targetSerial_) == target_)
        for (auto& [key, c] : chunks_)
            if (c.texture) SDL_DestroyTexture(c.texture);
    chunks_.clear();
}

long TileChunks::heldPixels() const {
    long n = 0;
    for (const auto& [key, c] : chunks_) {
        int w = 0, h = 0;
        if (c.texture && SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) == 0) n += static_cast<long>(w) * h;
    }
    return n;
}

void TileChunks::pack(Chunk& c, RenderTarget& target, const std::vector<uint32_t>& pixels) {
    std::vector<const SDL_Rect*> rects;
    long covered = 0;
    for (const auto* list : {&c.cover.opaque, &c.cover.blended})
        for (const SDL_Rect& rect : *list) {
            rects.push_back(&rect);
            covered += static_cast<long>(rect.w) * rect.h;
        }
    if (rects.empty()) {
        // Tiles reach near it but nothing lands on it.
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
        return;
    }
    // An upper layer's chunk is mostly empty: keep only what it lays over the frame,
    // its rectangles on shelves of one picture as wide as the chunk.
    if (covered * 4 > static_cast<long>(c.width) * c.height * 3) return;
    std::vector<size_t> order(rects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rects[a]->h > rects[b]->h; });
    std::vector<SDL_Point> at(rects.size());
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const SDL_Rect& rect = *rects[i];
        if (x + rect.w > c.width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        at[i] = {x, y};
        x += rect.w;
        shelf = std::max(shelf, rect.h);
    }
    const int height = y + shelf;
    if (static_cast<long>(height) * 4 > static_cast<long>(c.height) * 3) return;
    std::vector<uint32_t> packed(static_cast<size_t>(c.width) * static_cast<size_t>(height), 0);
    for (size_t i = 0; i < rects.size(); ++i) {
        const SDL_Rect& rect = *rects[i];
        for (int row = 0; row < rect.h; ++row)
            std::copy_n(pixels.begin() + static_cast<long>(rect.y + row) * c.width + rect.x, rect.w,
                        packed.begin() + static_cast<long>(at[i].y + row) * c.width + at[i].x);
    }
    SDL_Texture* small =
        SDL_CreateTexture(target.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.width, height);
    if (!small) return;
    if (SDL_UpdateTexture(small, nullptr, packed.data(), c.width * 4) != 0) {
        SDL_DestroyTexture(small);
        return;
    }
    SDL_SetTextureBlendMode(small, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(c.texture);
    c.texture = small;
    c.packedAt = std::move(at);
}

TileChunks::Chunk& TileChunks::chunkAt(TilemapRenderer& layer, const Tilemap& map, const CameraView& view,
                                       RenderTarget& target, Vec3Int key) {
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    Chunk& c = chunks_[key];
    const int x0 = key.x * kCells, y0 = key.y * kCells;
    // The cells whose pictures can reach into the chunk's picture (one pixel wider and
    // taller than its cells, so neighbouring chunks never leave a seam).
    const int minX = x0 - kOverhang, minY = y0 - 1 - kOverhang, maxX = x0 + kCells, maxY = y0 + kCells - 1;
    bool any = false;
    map.forEachTileIn(minX, minY, maxX, maxY, [&](Vec3Int, const Tile&, uint8_t) { any = true; });
    if (!any) return c;
    const Vec3 size = map.cellSize();
    c.width = static_cast<int>(std::lround(kCells * size.x * view.pixelsPerUnit)) + 1;
    // An odd width, so a row's bytes are not a multiple of 8: the software renderer
    // copies opaque blocks between two such pictures 8 bytes at a time, well
    // behind the C library's copy (40 % of a Field1 frame). The column is never shown.
    c.width |= 1;
    c.height = static_cast<int>(std::lround(kCells * size.y * view.pixelsPerUnit)) + 1;
    SDL_Renderer* r = target.renderer();
    c.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, c.width, c.height);
    if (!c.texture) return c;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    ++drawn_;
    const Vec3 topLeft = map.cellToWorld({x0, y0 + kCells, 0});
    CameraView into;
    into.pixelsPerUnit = view.pixelsPerUnit;
    into.halfWidth = c.width / view.pixelsPerUnit / 2;
    into.halfHeight = c.height / view.pixelsPerUnit / 2;
    into.center = {topLeft.x + into.halfWidth, topLeft.y - into.halfHeight};
    into.pixels = {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    into.layerMask = view.layerMask;
    TargetSwitch switched(r, c.texture);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    layer.drawCells(map, into, target, minX, minY, maxX, maxY, true);
    std::vector<uint32_t> pixels(static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), c.width * 4) == 0) {
        c.cover = coverOf(pixels.data(), c.width, c.height, c.width * 4);
        pack(c, target, pixels);
    } else {
        c.cover.blended = {{0, 0, c.width, c.height}};  // unread: all of it, blended
    }
    return c;
}

void TileChunks::draw(TilemapRenderer& layer, const Tilemap& map, const CameraView& view, RenderTarget& target,
                      int64_t frame) {
    if (&target != target_ || target.serial() != targetSerial_ || map.revision() != revision_ ||
        view.pixelsPerUnit != pixelsPerUnit_) {
        clear();
        target_ = &target;
        targetSerial_ = target.serial();
        revision_ = map.revision();
        pixelsPerUnit_ = view.pixelsPerUnit;
    }
    Vec3Int lo, hi;
    if (!map.usedBounds(lo, hi)) return;
    // The chunks the camera can see, and the ring round them to draw ahead of need.
    const Rect seen = view.worldRect();
    const Vec3Int a = map.worldToCell({seen.x, seen.y, 0});
    const Vec3Int b = map.worldToCell({seen.x + seen.width, seen.y + seen.height, 0});
    const int cx0 = floorDiv(std::max(std::min(a.x, b.x), lo.x - kCells), kCells);
    const int cx1 = floorDiv(std::min(std::max(a.x, b.x), hi.x + kCells), kCells);
    const int cy0 = floorDiv(std::max(std::min(a.y, b.y), lo.y - kCells), kCells);
    const int cy1 = floorDiv(std::min(std::max(a.y, b.y), hi.y + kCells), kCells);
    // Every depth of the layer draws into the same chunk, in depth order.
    const int z = 0;
    for (int cy = cy1; cy >= cy0; --cy)
            for (int cx = cx0; cx <= cx1; ++cx) {
                Chunk& c = chunkAt(layer, map, view, target, {cx, cy, z});
                c.seen = frame;
                if (!c.texture) continue;
                // Placed on the frame's whole pixels and cut where the next chunk starts.
                const Vec2 tl = view.toPixels(map.cellToWorld({cx * kCells, (cy + 1) * kCells, z}).xy());
                const Vec2 br = view.toPixels(map.cellToWorld({(cx + 1) * kCells, cy * kCells, z}).xy());
                const int x0 = snap(tl.x), y0 = snap(tl.y);
                const int w = std::min(snap(br.x) - x0, c.width), h = std::min(snap(br.y) - y0, c.height);
                if (w <= 0 || h <= 0) continue;
                SDL_SetTextureColorMod(c.texture, channel(layer.color.r), channel(layer.color.g),
                                       channel(layer.color.b));
                const Uint8 alpha = channel(layer.color.a);
                SDL_SetTextureAlphaMod(c.texture, alpha);
                const SDL_Rect cut{0, 0, w, h};
                size_t index = 0;
                const auto lay = [&](const std::vector<SDL_Rect>& rects, SDL_BlendMode mode) {
                    SDL_SetTextureBlendMode(c.texture, mode);
                    for (const SDL_Rect& rect : rects) {
                        const size_t i = index++;
                        SDL_Rect part;
                        if (!SDL_IntersectRect(&rect, &cut, &part)) continue;
                        SDL_Rect from = part;
                        if (!c.packedAt.empty()) {
                            from.x += c.packedAt[i].x - rect.x;
                            from.y += c.packedAt[i].y - rect.y;
                        }
                        copyPicture(target, nullptr, c.texture,
                                    PictureCopy::plain(from, {static_cast<float>(x0 + part.x),
                                                              static_cast<float>(y0 + part.y),
                                                              static_cast<float>(part.w), static_cast<float>(part.h)}));
                    }
                };
                // Opaque blocks blended at full alpha give the same pixels as a plain copy.
                lay(c.cover.opaque, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                lay(c.cover.blended, SDL_BLENDMODE_BLEND);
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            }
    // One chunk of the ring a frame, so walking on rarely waits for a whole row. Only
    // the ring chunks the view is about to reach: a chunk is larger than half the
    // frame, and a whole ring held three times the pictures in view.
    const auto near = [&](int cx, int cy, float pixels) {
        const float m = pixels / view.pixelsPerUnit;
        const Vec3Int p = map.worldToCell({seen.x - m, seen.y - m, 0});
        const Vec3Int q = map.worldToCell({seen.x + seen.width + m, seen.y + seen.height + m, 0});
        return cx * kCells <= std::max(p.x, q.x) && (cx + 1) * kCells > std::min(p.x, q.x) &&
               cy * kCells <= std::max(p.y, q.y) && (cy + 1) * kCells > std::min(p.y, q.y);
    };
    bool ahead = false;
    for (int cy = cy1 + 1; cy >= cy0 - 1 && !ahead; --cy)
            for (int cx = cx0 - 1; cx <= cx1 + 1 && !ahead; ++cx) {
                // The ring is kept while it is near: let go after a while and drawn
                // again, it cost a chunk every frame while the camera stood still.
                if (auto it = chunks_.find({cx, cy, z}); it != chunks_.end()) {
                    if (near(cx, cy, 2 * kAheadPixels)) it->second.seen = frame;
                    continue;
                }
                if (!near(cx, cy, kAheadPixels)) continue;
                if (cx * kCells > hi.x + kOverhang || (cx + 1) * kCells < lo.x || cy * kCells > hi.y ||
                    (cy + 1) * kCells < lo.y - kOverhang)
                    continue;
                chunkAt(layer, map, view, target, {cx, cy, z}).seen = frame;
                ahead = true;
            }
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (frame - it->second.seen > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}
