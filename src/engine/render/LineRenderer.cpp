/*
 * Draws a polyline by widening its points into triangles and passing them to SDL in a single call.
 * The work runs one way: worldPoints transforms and filters the points, triangles turns the result
 * into edge points and corners, and draw maps those corners through the camera's view. Nothing is
 * kept between calls, so a change to points, widths or the object's position shows in the next
 * draw, and the outline is built again for each draw. worldBounds starts from the same filtered
 * points, so a dropped point cannot stretch the bounds.
 */
#include "engine/render/LineRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/ComponentRegistry.h"

// sortingOrder and layer are declared in Renderer, so their member pointers have the base's type;
// naming int explicitly covers that.
static const auto registration = ComponentType<LineRenderer>("LineRenderer")
                                     .field("points", &LineRenderer::points)
                                     .field("useWorldSpace", &LineRenderer::useWorldSpace)
                                     .field("startWidth", &LineRenderer::startWidth)
                                     .field("endWidth", &LineRenderer::endWidth)
                                     .field("color", &LineRenderer::color)
                                     .field<int>("sortingOrder", &LineRenderer::sortingOrder)
                                     .field<int>("layer", &LineRenderer::layer);

namespace {
// Out of range colours saturate instead of wrapping; 0.5 gives 127.5, which rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A zero vector stays zero instead of dividing by zero; triangles tests for that result to spot a
// line that doubles back.
Vec2 normalised(Vec2 v) {
    const float len = v.length();
    return len > 0 ? Vec2{v.x / len, v.y / len} : Vec2{};
}
// A quarter turn counterclockwise with y up: direction (1, 0) gives (0, 1).
Vec2 leftNormal(Vec2 d) { return {-d.y, d.x}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

void LineRenderer::setPosition(size_t index, Vec3 p) {
    if (index < points.size()) points[index] = p;
}

// Growing fills the new places with default points.
void LineRenderer::setPositionCount(size_t count) { points.resize(std::min(count, kMaxPoints)); }

std::vector<Vec2> LineRenderer::worldPoints() const {
    std::vector<Vec2> out;
    // points is a public field that can be filled past the cap without setPositionCount, so the
    // cap is applied again here.
    const size_t n = std::min(points.size(), kMaxPoints);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = useWorldSpace ? points[i].xy() : gameObject().localToWorld(points[i]).xy();
        // The neighbours of a skipped point are then joined directly.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Repeated points give no direction; drop them so joints stay defined.
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    }
    return out;
}

std::vector<Vec2> LineRenderer::triangles() const {
    const std::vector<Vec2> p = worldPoints();
    std::vector<Vec2> tris;
    if (p.size() < 2) return tris;
    const float w0 = std::max(0.0f, startWidth);
    const float w1 = endWidth < 0 ? w0 : endWidth;
    float total = 0;
    for (size_t i = 1; i < p.size(); ++i) total += (p[i] - p[i - 1]).length();

    // Two edge points per line point: the mitre of the segments meeting there.
    std::vector<Vec2> left(p.size()), right(p.size());
    float along = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (i > 0) along += (p[i] - p[i - 1]).length();
        // Width follows distance, not index: with points at x = 0, 1 and 4 and widths 0.4 to 0.8,
        // the middle point is a quarter of the way, so its width is 0.5 and half is 0.25.
        const float half = 0.5f * (w0 + (w1 - w0) * (total > 0 ? along / total : 0));
        const Vec2 nIn = i > 0 ? leftNormal(normalised(p[i] - p[i - 1])) : Vec2{};
        const Vec2 nOut = i + 1 < p.size() ? leftNormal(normalised(p[i + 1] - p[i])) : Vec2{};
        // The mitre halves the angle between both normals and must be longer than half to keep the
        // width. Right then up gives normals (0, 1) and (-1, 0), a dot of 0.707 and a reach of
        // 1.41 times half; turns sharper than 120 degrees meet the cap.
        Vec2 miter = normalised(nIn + nOut);
        float reach = half;
        if (i == 0) {
            miter = nOut;
        } else if (i + 1 == p.size()) {
            miter = nIn;
        } else if (miter == Vec2{}) {
            miter = nIn;  // the line turns straight back
        } else {
            // Long spikes at sharp turns are cut at twice the half width.
            reach = std::min(half / std::max(dot(miter, nOut), 1e-3f), 2.0f * half);
        }
        left[i] = p[i] + miter * reach;
        right[i] = p[i] - miter * reach;
    }
    tris.reserve((p.size() - 1) * 6);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // Both triangles share the edge from right[i] to left[i + 1], so a segment has no gap;
        // three points give 12 corners.
        tris.insert(tris.end(), {left[i], right[i], left[i + 1]});
        tris.insert(tris.end(), {right[i], right[i + 1], left[i + 1]});
    }
    return tris;
}

std::optional<Rect> LineRenderer::worldBounds() const {
    const std::vector<Vec2> p = worldPoints();
    // Not nullopt, which would mean "always draw".
    if (p.empty()) return Rect{};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    const float pad = std::max(startWidth, endWidth);  // mitres reach at most twice the half width
    return Rect{x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void LineRenderer::draw(const CameraView& view, RenderTarget& target) {
    if (color.a <= 0.0f) return;
    const std::vector<Vec2> tris = triangles();
    if (tris.empty()) return;
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(tris.size());
    for (const Vec2& t : tris) {
        const Vec2 px = view.toPixels(t);
        vertices.push_back({{px.x, px.y}, c, {0, 0}});
    }
    // Without a texture SDL blends by the renderer's draw blend mode, and the {0, 0} texture
    // coordinates go unused.
    SDL_RenderGeometry(target.renderer(), nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}
