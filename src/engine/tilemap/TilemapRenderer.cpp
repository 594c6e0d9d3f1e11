#include "engine/tilemap/TilemapRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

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

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

int clampCell(float v) {
    if (!(v > -1.0e8f)) return -100000000;
    if (!(v < 1.0e8f)) return 100000000;
    return static_cast<int>(std::floor(v));
}
}  // namespace

TilemapRenderer::TilemapRenderer(const TilemapRenderer& other)
    : Renderer(other), color(other.color), pixelsPerUnit(other.pixelsPerUnit) {}

float TilemapRenderer::sortY() const { return std::numeric_limits<float>::max(); }

Sprite* TilemapRenderer::pictureOf(const std::string& path) {
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    SpriteRequest request;
    request.pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 32.0f;
    Sprite* s = gameObject().world() ? loadSprite(*gameObject().world(), path, request) : nullptr;
    pictures_.emplace(path, s);
    return s;
}

void TilemapRenderer::draw(const CameraView& view, RenderTarget& target) {
    const Tilemap* map = gameObject().getComponent<Tilemap>();
    if (!map || map->tileCount() == 0 || color.a <= 0.0f) return;
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 32.0f;

    // The cells the camera can see, in the layer's own cell units.
    const Rect seen = view.worldRect();
    const Vec3 size = map->cellSize();
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (Vec2 corner : {Vec2{seen.x, seen.y}, Vec2{seen.x + seen.width, seen.y}, Vec2{seen.x, seen.y + seen.height},
                        Vec2{seen.x + seen.width, seen.y + seen.height}}) {
        const Vec3 local = gameObject().worldToLocal({corner.x, corner.y, 0});
        minX = std::min(minX, local.x / size.x);
        maxX = std::max(maxX, local.x / size.x);
        minY = std::min(minY, local.y / size.y);
        maxY = std::max(maxY, local.y / size.y);
    }
    const long long ms = gameObject().world() ? gameObject().world()->frame() * 1000 / World::kFramesPerSecond : 0;

    map->forEachTileIn(clampCell(minX) - kOverhang, clampCell(minY) - kOverhang, clampCell(maxX) + 1,
                       clampCell(maxY) + 1, [&](Vec3Int cell, const Tile& tile, uint8_t flags) {
                           const Tile& shown = tile.displayAt(*map, cell).frameAt(ms);
                           const TileImage& img = shown.image();
                           if (img.empty()) return;
                           Sprite* picture = pictureOf(img.path);
                           if (!picture) return;
                           SDL_Texture* texture = target.textureOf(*picture);
                           if (!texture) return;
                           // Pictures may be rasterised at another size than declared.
                           const float sx = picture->nativeSize().x > 0
                                                ? static_cast<float>(picture->pixelWidth()) / picture->nativeSize().x
                                                : 1.0f;
                           const float sy = picture->nativeSize().y > 0
                                                ? static_cast<float>(picture->pixelHeight()) / picture->nativeSize().y
                                                : 1.0f;
                           const float w = img.width > 0 ? static_cast<float>(img.width) : picture->nativeSize().x;
                           const float h = img.height > 0 ? static_cast<float>(img.height) : picture->nativeSize().y;
                           const SDL_Rect src{static_cast<int>(std::lround(img.x * sx)),
                                              static_cast<int>(std::lround(img.y * sy)),
                                              static_cast<int>(std::lround(w * sx)), static_cast<int>(std::lround(h * sy))};
                           const Vec3 corner = map->cellToWorld(cell);
                           const Vec2 topLeft = view.toPixels({corner.x, corner.y + h / ppu});
                           const Vec2 bottomRight = view.toPixels({corner.x + w / ppu, corner.y});
                           // Whole pixels edge to edge, so neighbouring tiles never leave a seam.
                           const int x0 = static_cast<int>(std::floor(topLeft.x + 0.5f));
                           const int y0 = static_cast<int>(std::floor(topLeft.y + 0.5f));
                           const int x1 = static_cast<int>(std::floor(bottomRight.x + 0.5f));
                           const int y1 = static_cast<int>(std::floor(bottomRight.y + 0.5f));
                           if (x1 <= x0 || y1 <= y0) return;
                           const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
                           SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
                           SDL_SetTextureAlphaMod(texture, channel(color.a));
                           PictureCopy copy;
                           copy.src = src;
                           copy.dst = {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                                       static_cast<float>(dst.h)};
                           if (flags == 0) {
                               copyPicture(target, *picture, texture, copy);
                               return;
                           }
                           // The editor's diagonal flip is a turn by 90 degrees plus a mirror;
                           // the mirrors then swap axes.
                           bool flipX = flags & Tilemap::FlipX, flipY = flags & Tilemap::FlipY;
                           double angle = 0.0;
                           if (flags & Tilemap::FlipDiagonal) {
                               const bool h0 = flipX;
                               flipX = flipY;
                               flipY = !h0;
                               angle = 90.0;
                           }
                           copy.flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                                     (flipY ? SDL_FLIP_VERTICAL : 0));
                           copy.angle = angle;
                           copy.turningCopy = true;
                           copyPicture(target, *picture, texture, copy);
                       });
}
