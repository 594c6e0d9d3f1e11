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
constexpr int64_t kKeepFrames = 120;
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
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), c.width * 4) == 0)
        c.cover = coverOf(pixels.data(), c.width, c.height, c.width * 4);
    else
        c.cover.blended = {{0, 0, c.width, c.height}};  // unread: all of it, blended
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
                const auto lay = [&](const std::vector<SDL_Rect>& rects, SDL_BlendMode mode) {
                    SDL_SetTextureBlendMode(c.texture, mode);
                    for (const SDL_Rect& rect : rects) {
                        SDL_Rect part;
                        if (!SDL_IntersectRect(&rect, &cut, &part)) continue;
                        copyPicture(target, nullptr, c.texture,
                                    PictureCopy::plain(part, {static_cast<float>(x0 + part.x),
                                                              static_cast<float>(y0 + part.y),
                                                              static_cast<float>(part.w), static_cast<float>(part.h)}));
                    }
                };
                // Opaque blocks blended at full alpha give the same pixels as a plain copy.
                lay(c.cover.opaque, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                lay(c.cover.blended, SDL_BLENDMODE_BLEND);
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            }
    // One chunk of the ring a frame, so walking on rarely waits for a whole row.
    bool ahead = false;
    for (int cy = cy1 + 1; cy >= cy0 - 1 && !ahead; --cy)
            for (int cx = cx0 - 1; cx <= cx1 + 1 && !ahead; ++cx) {
                // The ring is kept while it is the ring: let go after a while and drawn
                // again, it cost a chunk every frame while the camera stood still.
                if (auto it = chunks_.find({cx, cy, z}); it != chunks_.end()) {
                    it->second.seen = frame;
                    continue;
                }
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
