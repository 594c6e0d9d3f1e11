/*
 * Draws the Tilemap found on the same object, choosing between two ways each time. A still layer
 * on a software target goes through cached chunks, unless a chunk would get too large; otherwise
 * the visible cell range is worked out and drawCells copies tile by tile. drawCells can also paint
 * into a chunk, where tint and blending differ from drawing on the frame. Pictures are remembered
 * by path, and whether the layer is animated is remembered for one map revision.
 */
#include "engine/tilemap/TilemapRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/PictureCopy.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tilemap/Tilemap.h"

namespace {
const auto registration = ComponentType<TilemapRenderer>("TilemapRenderer")
                              .field<int>("sortingOrder", &TilemapRenderer::sortingOrder)
                              .field<int>("layer", &TilemapRenderer::layer)
                              .field("color", &TilemapRenderer::color)
                              .field("pixelsPerUnit", &TilemapRenderer::pixelsPerUnit);

// Tiles larger than a cell reach up and right of it; look this many cells further.
constexpr int kOverhang = 4;

// Clamped first so the cast can't wrap; 0.5 gives 127.5 and rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Casting a float outside the int range is undefined, hence the limits, which also leave room for
// the overhang added later. The negated comparisons catch NaN, which ends up at the lower limit.
int clampCell(float v) {
    if (!(v > -1.0e8f)) return -100000000;
    if (!(v < 1.0e8f)) return 100000000;
    return static_cast<int>(std::floor(v));
}
}  // namespace

// Remembered pictures and chunks aren't carried over; the copy builds its own.
TilemapRenderer::TilemapRenderer(const TilemapRenderer& other)
    : Renderer(other), color(other.color), pixelsPerUnit(other.pixelsPerUnit) {}

// A constant, so the layer's position has no influence on this key.
float TilemapRenderer::sortY() const { return std::numeric_limits<float>::max(); }

Sprite* TilemapRenderer::pictureOf(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    SpriteRequest request;
    request.pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 32.0f;
    Sprite* s = gameObject().world() ? loadSprite(*gameObject().world(), path, request) : nullptr;
    // A null result is stored too, so a picture that failed to load isn't requested again for each
    // tile and frame.
    pictures_.emplace(path, s);
    return s;
}

bool TilemapRenderer::animated(const Tilemap& map) {
    // The full scan runs once per map revision; later calls reuse the answer.
    if (map.revision() == animatedRevision_) return animated_;
    animatedRevision_ = map.revision();
    animated_ = false;
    map.forEachTile([&](Vec3Int cell, const Tile& tile, uint8_t) {
        // forEachTile can't be stopped early, so the flag test comes first and makes the remaining
        // calls cheap.
        if (!animated_ && tile.displayAt(map, cell).frames().size() > 1) animated_ = true;
    });
    return animated_;
}

void TilemapRenderer::onDisable() { chunks_.clear(); }

void TilemapRenderer::draw(const CameraView& view, RenderTarget& target) {
    const Tilemap* map = gameObject().getComponent<Tilemap>();
    if (!map || map->tileCount() == 0 || color.a <= 0.0f) return;
    // Chunks pay where pictures are scaled in software; seen from very close a chunk
    // would be larger than the frame, and tiles are drawn one by one.
    const float chunkSide = TileChunks::kCells * std::max(map->cellSize().x, map->cellSize().y) * view.pixelsPerUnit;
    // Animated tiles change their look without the map's revision moving, so such a layer is drawn
    // tile by tile.
    if (!animated(*map) && target.isSoftware() && chunkSide <= TileChunks::kMaxSide) {
        chunks_.draw(*this, *map, view, target, gameObject().world() ? gameObject().world()->frame() : 0);
        return;
    }
    // The cells the camera can see, in the layer's own cell units.
    const Rect seen = view.worldRect();
    const Vec3 size = map->cellSize();
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (Vec2 corner : {Vec2{seen.x, seen.y}, Vec2{seen.x + seen.width, seen.y}, Vec2{seen.x, seen.y + seen.height},
                        Vec2{seen.x + seen.width, seen.y + seen.height}}) {
        // The object may be turned or scaled, so all four corners are converted and the range is
        // the box around them.
        const Vec3 local = gameObject().worldToLocal({corner.x, corner.y, 0});
        minX = std::min(minX, local.x / size.x);
        maxX = std::max(maxX, local.x / size.x);
        minY = std::min(minY, local.y / size.y);
        maxY = std::max(maxY, local.y / size.y);
    }
    // Widened to the left and below, because tiles are anchored at their lower-left corner. With
    // the view's left edge at 10.3 the scan starts at cell 6, so a tile five cells wide placed
    // there is still drawn.
    drawCells(*map, view, target, clampCell(minX) - kOverhang, clampCell(minY) - kOverhang, clampCell(maxX) + 1,
              clampCell(maxY) + 1, false);
}

void TilemapRenderer::drawCells(const Tilemap& map, const CameraView& view, RenderTarget& target, int minX, int minY,
                                int maxX, int maxY, bool intoChunk) {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 32.0f;
    // Multiplies before dividing, as integer division would otherwise drop the fraction. The time
    // comes from the world's frame counter, so tiles sharing an animation stay in step.
    const long long ms = gameObject().world() ? gameObject().world()->frame() * 1000 / World::kFramesPerSecond : 0;
    const Vec3 size = map.cellSize();
    // Cells a picture already lies on: a tile over another blends, a first one is copied as it is.
    std::unordered_set<uint64_t> covered;
    // Passing through uint32_t stops a negative y from spilling its sign bits into the x half. z
    // is left out on purpose of the key: tiles at different depths over the same cell must share
    // it.
    const auto cellKey = [](Vec3Int c) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) | static_cast<uint32_t>(c.y);
    };
    // Lower depths arrive first, which is what lets covered tell a bottom tile from one laid over
    // it. Tiles skipped for lack of a picture return before they are recorded there.
    map.forEachTileIn(minX, minY, maxX, maxY, [&](Vec3Int cell, const Tile& tile, uint8_t flags) {
        const Tile& shown = tile.displayAt(map, cell).frameAt(ms);
        const TileImage& img = shown.image();
        if (img.empty()) return;
        Sprite* picture = pictureOf(img.path);
        if (!picture) return;
        SDL_Texture* texture = target.textureOf(*picture);
        if (!texture) return;
        // Pictures may be rasterised at another size than declared.
        const float sx =
            picture->nativeSize().x > 0 ? static_cast<float>(picture->pixelWidth()) / picture->nativeSize().x : 1.0f;
        const float sy =
            picture->nativeSize().y > 0 ? static_cast<float>(picture->pixelHeight()) / picture->nativeSize().y : 1.0f;
        const float w = img.width > 0 ? static_cast<float>(img.width) : picture->nativeSize().x;
        const float h = img.height > 0 ? static_cast<float>(img.height) : picture->nativeSize().y;
        // Scales the declared rectangle to real pixels: a picture declared 64 wide but rasterised
        // at 128 has sx = 2, so an img.x of 16 reads from pixel 32.
        const SDL_Rect src{static_cast<int>(std::lround(img.x * sx)), static_cast<int>(std::lround(img.y * sy)),
                           static_cast<int>(std::lround(w * sx)), static_cast<int>(std::lround(h * sy))};
        const Vec3 corner = map.cellToWorld(cell);
        // The picture grows up and right from the cell's corner: 64 pixels high at 32 per unit
        // puts its top edge 2 units above.
        const Vec2 topLeft = view.toPixels({corner.x, corner.y + h / ppu});
        const Vec2 bottomRight = view.toPixels({corner.x + w / ppu, corner.y});
        // Whole pixels edge to edge, so neighbouring tiles never leave a seam.
        const int x0 = static_cast<int>(std::floor(topLeft.x + 0.5f));
        // Adding half and flooring rounds halves the same way on both sides of zero, while lround
        // would send -0.5 to -1 and 0.5 to 1.
        const int y0 = static_cast<int>(std::floor(topLeft.y + 0.5f));
        const int x1 = static_cast<int>(std::floor(bottomRight.x + 0.5f));
        const int y1 = static_cast<int>(std::floor(bottomRight.y + 0.5f));
        // Seen from far away a tile can round to no pixels at all.
        if (x1 <= x0 || y1 <= y0) return;
        PictureCopy copy;
        copy.src = src;
        copy.dst = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                    static_cast<float>(y1 - y0)};
        if (intoChunk) {
            // The chunk is tinted as a whole when it is laid over the frame.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            // Copying without blending replaces what is underneath, transparent pixels included,
            // so it is kept for an unflipped picture of exactly one cell with nothing drawn there
            // before. The insert happens for a smaller picture too, so the next tile on that cell
            // blends.
            const bool fillsCell = w / ppu == size.x && h / ppu == size.y;
            const bool first = covered.insert(cellKey(cell)).second;
            SDL_SetTextureBlendMode(texture, fillsCell && first && flags == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        } else {
            // These settings stay on the texture, so they are set for each tile; drawing into a
            // chunk leaves them at full white.
            SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
            SDL_SetTextureAlphaMod(texture, channel(color.a));
        }
        if (flags != 0) {
            // The editor's diagonal flip is a turn by 90 degrees plus a mirror;
            // the mirrors then swap axes.
            bool flipX = flags & Tilemap::FlipX, flipY = flags & Tilemap::FlipY;
            double angle = 0.0;
            if (flags & Tilemap::FlipDiagonal) {
                // Keeps the old flipX, which the next line overwrites. Diagonal alone gives a
                // vertical mirror plus the turn; diagonal with FlipX cancels both mirrors and
                // leaves a pure quarter turn.
                const bool h0 = flipX;
                flipX = flipY;
                flipY = !h0;
                angle = 90.0;
            }
            copy.flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0));
            copy.angle = angle;
            copy.turningCopy = true;
        }
        copyPicture(target, picture, texture, copy);
        // Drawing on the frame doesn't set a blend mode itself, so a texture left without blending
        // would lose its transparency there.
        if (intoChunk) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    });
}
