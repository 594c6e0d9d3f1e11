/*
 * Checks the triangles that a line renderer builds from its points, then draws one line to see its
 * colour. Tests create a line with line(), take its triangles as a flat list of corners and
 * examine them with has(), which looks for a corner, and area(), which adds up the surface.
 * Together these show that joints meet without gaps or overlap, that width changes along the
 * length and that unusable points yield no triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "RenderFixture.h"

namespace {

struct LineRendererTest : RenderFixture {
    // Sets just the start width. Where a test leaves endWidth alone, it expects that width along
    // the whole line.
    LineRenderer& line(std::vector<Vec3> points, float width) {
        LineRenderer& l = object("line")->addComponent<LineRenderer>();
        l.points = std::move(points);
        l.startWidth = width;
        return l;
    }
};

// Reads three corners per triangle. The absolute value makes winding irrelevant, and overlapping
// triangles count twice, so an overlap at a joint shows as too large an area.
float area(const std::vector<Vec2>& tris) {
    float sum = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 a = tris[i], b = tris[i + 1], c = tris[i + 2];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

bool has(const std::vector<Vec2>& points, Vec2 p) {
    for (Vec2 q : points)
        if (std::fabs(q.x - p.x) < 1e-4f && std::fabs(q.y - p.y) < 1e-4f) return true;
    return false;
}

TEST_F(LineRendererTest, AStraightLineIsARectangleOfItsWidth) {
    const auto tris = line({{0, 0, 0}, {2, 0, 0}}, 0.2f).triangles();
    // One segment is two triangles of three corners, with edges 0.1 to each side of the line. Its
    // area is 2 * 0.2 = 0.4.
    ASSERT_EQ(tris.size(), 6u);
    for (Vec2 v : tris) EXPECT_NEAR(std::fabs(v.y), 0.1f, 1e-5f);
    EXPECT_NEAR(area(tris), 0.4f, 1e-5f);
}

TEST_F(LineRendererTest, ACornerIsMitred) {
    const auto tris = line({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.2f).triangles();
    // Both arms reach 0.1 to each side, so their outer edges y -0.1 and x 1.1 cross here.
    EXPECT_TRUE(has(tris, {1.1f, -0.1f}));  // outer corner
    EXPECT_TRUE(has(tris, {0.9f, 0.1f}));   // inner corner
    // Two 1-unit arms of width 0.2 meeting in a square joint.
    EXPECT_NEAR(area(tris), 0.4f, 1e-4f);
}

TEST_F(LineRendererTest, WidthGoesFromStartToEnd) {
    LineRenderer& l = line({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 0.4f);
    l.endWidth = 0.1f;
    const auto tris = l.triangles();
    EXPECT_TRUE(has(tris, {0, 0.2f}));
    // Width follows distance, not the point's index: 0.4 - 0.3 / 3 = 0.3, so the edge is at 0.15.
    // By index the middle point would get 0.25.
    EXPECT_TRUE(has(tris, {1, 0.15f}));  // a third of the way along: width 0.3
    EXPECT_TRUE(has(tris, {3, -0.05f}));
}

// When a line nearly doubles back, the outer edges would meet very far away. The joint may reach
// at most 2 * 0.1 = 0.2 past the turn, hence x 2.2.
TEST_F(LineRendererTest, TurningBackIsCutAtTwiceTheHalfWidth) {
    const auto tris = line({{0, 0, 0}, {2, 0, 0}, {0, 0.01f, 0}}, 0.2f).triangles();
    for (Vec2 v : tris) EXPECT_LE((v - Vec2{2, 0}).length(), 2.0f + 0.21f);
    for (Vec2 v : tris) EXPECT_LE(v.x, 2.2f + 1e-4f);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
    LineRenderer& l = line({{0, 0, 0}, {1, 0, 0}}, 0.2f);
    l.useWorldSpace = false;
    l.gameObject().setPosition({5, 5, 0});
    // The quarter turn comes before the move: (1, 0) becomes (0, 1) and then (5, 6), with the
    // edges at x 4.9 and 5.1.
    l.gameObject().setLocalRotation(90);
    const auto tris = l.triangles();
    EXPECT_TRUE(has(tris, {5.1f, 6}) || has(tris, {4.9f, 6})) << tris[0].x << "," << tris[0].y;
}

TEST_F(LineRendererTest, DegenerateLinesDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(line({}, 0.2f).triangles().empty());
    EXPECT_TRUE(line({{1, 1, 0}}, 0.2f).triangles().empty());
    // The repeated point adds no length and the NaN point cannot be used, so no segment is left.
    EXPECT_TRUE(line({{1, 1, 0}, {1, 1, 0}, {nan, 0, 0}}, 0.2f).triangles().empty());
    // A repeated point in the middle does not break the joint.
    EXPECT_NEAR(area(line({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.2f).triangles()), 0.4f, 1e-5f);
}

TEST_F(LineRendererTest, TheLineIsDrawnInItsColour) {
    SurfaceTarget target(100, 100);
    Camera& cam = object("Main Camera")->addComponent<Camera>();
    cam.orthographicSize = 1;
    cam.backgroundColor = {0, 0, 0, 1};
    // At 50 px per unit the line is 5 px thick around row 50, so row 40 must still show the
    // background.
    LineRenderer& l = line({{-1, 0, 0}, {1, 0, 0}}, 0.1f);
    l.color = {1, 0.5f, 0, 1};
    drawCameras(world, target);
    EXPECT_TRUE(near(pixel(target, 50, 50), 255, 128, 0, 3)) << pixel(target, 50, 50);
    EXPECT_TRUE(near(pixel(target, 50, 40), 0, 0, 0)) << pixel(target, 50, 40);
}

}  // namespace
