/*
 * Runs small 2D scenes through the physics world and checks contact notices, blocking and sliding,
 * forces, tile shapes and point queries. The objects made by the fixture carry a ContactLog that
 * writes to one shared list, so a test can compare exactly who heard what and in which order. Most
 * tests call the physics step directly and bypass the world's frames; the last one goes through
 * frames to check that the world clock drives the same steps. Gravity is off unless a test sets
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/TileSet.h"
#include "engine/tilemap/Tilemap.h"

namespace {

// Records every contact notice its object gets, as "kind other".
class ContactLog : public Component {
public:
    // Used without a null check, so it must be set before the first contact. The fixture does this
    // when it makes an object.
    std::vector<std::string>* out = nullptr;
    void onTriggerEnter(GameObject& other) override { add("triggerEnter", other); }
    void onTriggerExit(GameObject& other) override { add("triggerExit", other); }
    void onCollisionEnter(GameObject& other) override { add("collisionEnter", other); }
    void onCollisionExit(GameObject& other) override { add("collisionExit", other); }

private:
    // The listener's name comes first, then the notice, then the other object, as in "Player
    // triggerEnter Area".
    void add(const char* kind, GameObject& other) { out->push_back(gameObject().name() + " " + kind + " " + other.name()); }
};

using Log = std::vector<std::string>;

struct PhysicsTest : ::testing::Test {
    World world;
    Log log;
    // Initialised from the world, so it must stay declared after it.
    PhysicsWorld& physics = installPhysics(world);

    void SetUp() override { physics.setGravity({0, 0}); }

    GameObject* object(const char* name, Vec2 at) {
        GameObject* o = world.createObject(name);
        o->setPosition({at.x, at.y, 0});
        o->addComponent<ContactLog>().out = &log;
        return o;
    }
    // A kinematic character with a circle, as the player is built.
    Rigidbody2D& character(const char* name, Vec2 at, float radius = 0.25f) {
        GameObject* o = object(name, at);
        auto& rb = o->addComponent<Rigidbody2D>();
        rb.bodyType = RigidbodyType2D::Kinematic;
        o->addComponent<CircleCollider2D>().radius = radius;
        return rb;
    }
    BoxCollider2D& box(const char* name, Vec2 at, Vec2 size, bool trigger = false) {
        auto& b = object(name, at)->addComponent<BoxCollider2D>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    // Steps only the physics, without a world frame. 50 steps are one second.
    void steps(int n) {
        for (int i = 0; i < n; ++i) physics.step(world.fixedDeltaTime());
    }
    // Moves a character by `d` each step, n steps.
    void walk(Rigidbody2D& rb, Vec2 d, int n) {
        for (int i = 0; i < n; ++i) {
            // One move for each physics step, so `d` is a distance and not a speed: {0.1, 0} over
            // 20 steps is 2 units.
            rb.moveAndSlide(d);
            physics.step(world.fixedDeltaTime());
        }
    }
};

TEST_F(PhysicsTest, TriggerEnterAndExitReachBothObjectsOnceWithTheOther) {
    Rigidbody2D& player = character("Player", {-3, 0});
    box("Area", {0, 0}, {2, 2}, true);
    player.gameObject().addComponent<ContactLog>().out = &log;  // a second component hears it too

    walk(player, {0.1f, 0}, 20);  // ends at x = -1 + ... inside
    // The player has two logs, one from the fixture and one added above, so it appears twice and
    // the area once.
    EXPECT_EQ(log, (Log{"Player triggerEnter Area", "Player triggerEnter Area", "Area triggerEnter Player"}));
    EXPECT_NEAR(player.position().x, -1.0f, 1e-4f) << "triggers never block";

    log.clear();
    // 3 more units take the player from -1 to 2. The circle leaves the area when its centre passes
    // 1 + 0.25.
    walk(player, {0.1f, 0}, 30);  // stays inside for a while, then leaves on the right
    EXPECT_EQ(log, (Log{"Player triggerExit Area", "Player triggerExit Area", "Area triggerExit Player"}));
}

TEST_F(PhysicsTest, SolidContactBeginsAndEndsOncePerObject) {
    Rigidbody2D& player = character("Player", {-2, 0});
    box("Wall", {0, 0}, {1, 4});
    // The circle meets the wall face at x = -0.5 with its centre at -0.75, after about 13 steps.
    // The other steps push against it and must not report the contact again.
    walk(player, {0.1f, 0}, 30);  // pushes against the wall for many steps
    EXPECT_EQ(log, (Log{"Player collisionEnter Wall", "Wall collisionEnter Player"}));
    log.clear();
    walk(player, {-0.1f, 0}, 5);
    EXPECT_EQ(log, (Log{"Player collisionExit Wall", "Wall collisionExit Player"}));
}

TEST_F(PhysicsTest, CharacterStopsAtAWallAndSlidesAlongIt) {
    Rigidbody2D& player = character("Player", {-2, 0}, 0.25f);
    box("Wall", {0, 0}, {1, 40});  // face at x = -0.5
    // Without the wall both coordinates would change by 3. The wall holds x at about -0.75, while
    // y keeps its full 30 * 0.1.
    walk(player, {0.1f, 0.1f}, 30);
    const Vec2 p = player.position();
    EXPECT_LT(p.x, -0.5f - 0.25f + 1e-3f) << "does not sink into the wall";
    EXPECT_GT(p.x, -0.5f - 0.25f - 0.05f) << "stops at the wall, not short of it";
    EXPECT_NEAR(p.y, 3.0f, 0.05f) << "the move along the wall goes on";
    EXPECT_EQ(player.gameObject().position().xy(), p) << "the object follows the body";
}

TEST_F(PhysicsTest, AColliderAddedBeforeItsBodyStillStopsTheCharacter) {
    // Maps add a tile object's collider first and the body named in its
    // components after it; the shape must move with the body all the same.
    GameObject* o = object("Villager", {-2, 0});
    // Keep this order, collider before body, since it is the case under test. The other tests add
    // the body first.
    o->addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    auto& rb = o->addComponent<Rigidbody2D>();
    rb.bodyType = RigidbodyType2D::Kinematic;
    box("Wall", {0, 0}, {1, 40});
    walk(rb, {0.1f, 0.0f}, 30);
    EXPECT_LT(rb.position().x, -0.5f - 0.25f + 1e-3f);
}

TEST_F(PhysicsTest, SlidesAlongAWallOfSeparateTilesWithoutCatching) {
    TileSet set("walls");
    Tile* rock = set.make<Tile>(-1, "rock", TileImage{});
    rock->setSolid(true);
    GameObject* gridObject = world.createObject("Grid");
    gridObject->addComponent<Grid>();
    auto layer = std::make_unique<GameObject>("Object");
    Tilemap& map = layer->addComponent<Tilemap>();
    // Forty separate solid cells in column 0 form a wall whose left face is at x = 0, with a seam
    // at every whole y.
    for (int y = -20; y < 20; ++y) map.setTile({0, y, 0}, rock);
    map.setTile({-3, 5, 0}, set.make<Tile>(-1, "flower", TileImage{}));  // not solid
    layer->addComponent<TilemapCollider2D>();
    // Only the owning pointer moves here; the layer object stays where it is, so `map` remains
    // valid.
    gridObject->addChild(std::move(layer));

    Rigidbody2D& player = character("Player", {-2, -10});
    for (int i = 0; i < 60; ++i) {
        const float before = player.position().y;
        player.moveAndSlide({0.1f, 0.1f});
        physics.step(world.fixedDeltaTime());
        // The 1.75 units to the wall take about 18 steps, so from here on the player is sliding.
        // Each step must gain the full 0.1 in y; catching on a seam between two tiles would show
        // as a shorter one.
        if (i > 20) {
            EXPECT_NEAR(player.position().y - before, 0.1f, 1e-3f) << "step " << i;
        }
    }
    EXPECT_LT(player.position().x, -0.25f + 1e-3f);
    EXPECT_NEAR(player.position().y, -4.0f, 0.01f);

    // Walking over the flower is not blocked.
    Rigidbody2D& other = character("Other", {-4.5f, 5.5f});
    walk(other, {0.1f, 0}, 20);
    // Ends at -4.5 + 2 = -2.5, in the middle of the flower's cell, so the player has really
    // entered it.
    EXPECT_NEAR(other.position().x, -2.5f, 1e-3f);
}

TEST_F(PhysicsTest, SwitchedOffColliderLetsABodyThrough) {
    Rigidbody2D& player = character("Player", {-2, 0});
    BoxCollider2D& wall = box("Wall", {0, 0}, {1, 4});
    wall.setEnabled(false);
    walk(player, {0.1f, 0}, 40);
    // The full 40 * 0.1 = 4 units from -2, straight through the wall.
    EXPECT_NEAR(player.position().x, 2.0f, 1e-3f);
    EXPECT_TRUE(log.empty()) << "no contact with a switched-off shape";

    wall.setEnabled(true);
    // Unblocked, this walk would end at -2 again. The wall's right face at 0.5 stops it instead.
    walk(player, {-0.1f, 0}, 40);
    EXPECT_GT(player.position().x, 0.5f) << "on again, it blocks from the other side";
    EXPECT_EQ(log, (Log{"Player collisionEnter Wall", "Wall collisionEnter Player"}));

    // Switching the player's own shape off while touching ends the contact at once.
    log.clear();
    player.gameObject().getComponent<CircleCollider2D>()->setEnabled(false);
    // No step has run since the shape was switched off, so the exit notices must come from within
    // setEnabled itself.
    EXPECT_EQ(log, (Log{"Player collisionExit Wall", "Wall collisionExit Player"}));
    walk(player, {-0.1f, 0}, 40);
    EXPECT_LT(player.position().x, -1.0f) << "a character without its shape passes over obstacles";
}

TEST_F(PhysicsTest, DestroyedObjectEndsItsContactsWithTheOther) {
    Rigidbody2D& player = character("Player", {0, 0});
    box("Area", {0, 0}, {2, 2}, true);
    // The two already overlap when they are made; one step is enough to report it, once to each
    // object.
    steps(1);
    ASSERT_EQ(log.size(), 2u);
    log.clear();
    world.destroy(world.find("Area"));
    world.endOfFrame();
    EXPECT_EQ(log, (Log{"Player triggerExit Area"})) << "the survivor hears of it; the dying object does not";
    // Further steps must not report the end of the contact a second time.
    steps(2);
    EXPECT_EQ(log.size(), 1u);
    (void)player;
}

TEST_F(PhysicsTest, HiddenObjectLeavesAndReturnsToTriggers) {
    character("Player", {0, 0});
    box("Area", {0, 0}, {2, 2}, true);
    steps(1);
    log.clear();
    world.find("Player")->setActive(false);
    // Hiding ends the contact inside setActive, without a step, and only the object still active
    // is told.
    EXPECT_EQ(log, (Log{"Area triggerExit Player"}));
    log.clear();
    // Looks through the scene's root objects, where a hidden object is still listed.
    for (GameObject* r : world.scenes().activeScene()->rootObjects())
        if (r->name() == "Player") r->setActive(true);
    steps(1);
    // Coming back counts as a new contact, so both sides hear an enter again although neither has
    // moved.
    EXPECT_EQ(log, (Log{"Player triggerEnter Area", "Area triggerEnter Player"}));
}

TEST_F(PhysicsTest, DynamicBodiesMoveByForceAndStopAtWalls) {
    GameObject* ball = object("Ball", {0, 0});
    auto& rb = ball->addComponent<Rigidbody2D>();
    rb.gravityScale = 0;
    rb.mass = 2;
    ball->addComponent<CircleCollider2D>().radius = 0.5f;
    steps(10);
    EXPECT_EQ(ball->position(), Vec3(0, 0, 0)) << "no gravity, no force: it stays";

    rb.addForce({100, 0});  // for one step of 1/50 s: 100 / 2 * 0.02 = 1 unit/s
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-3f);
    rb.addForce({0, 1}, ForceMode2D::Impulse);  // 1 / 2 = 0.5 unit/s
    // An impulse changes the velocity at once, with no step in between, unlike the force above.
    EXPECT_NEAR(rb.velocity().y, 0.5f, 1e-3f);
    // Replaces what the impulse left, so the ball heads straight for the wall.
    rb.setVelocity({5, 0});
    box("Wall", {3, 0}, {1, 4});
    steps(50);
    // At 5 units/s the ball would travel 5 units in this second. The wall face at 2.5 less the
    // radius 0.5 stops its centre at about 2.
    EXPECT_LT(ball->position().x, 2.0f + 0.05f) << "stopped by the wall";
    EXPECT_GT(ball->position().x, 1.9f);
    EXPECT_EQ(log.front(), "Ball collisionEnter Wall");

    rb.addTorque(10);
    steps(1);
    EXPECT_GT(rb.angularVelocity(), 0.0f);
    steps(5);
    EXPECT_NE(ball->rotation(), 0.0f) << "the object turns with the body";
}

TEST_F(PhysicsTest, GravityPullsUnlessScaledToZero) {
    physics.setGravity({0, -10});
    GameObject* a = object("Falling", {0, 0});
    a->addComponent<Rigidbody2D>();
    GameObject* b = object("Floating", {5, 0});
    b->addComponent<Rigidbody2D>().gravityScale = 0;
    steps(50);
    // One second of free fall is 10 / 2 = 5 units. Adding the speed step by step comes out
    // slightly different, which the tolerance allows for.
    EXPECT_NEAR(a->position().y, -5.0f, 0.3f);
    EXPECT_EQ(b->position().y, 0.0f);
}

TEST_F(PhysicsTest, CodeMovingAnObjectMovesItsShape) {
    BoxCollider2D& door = box("Door", {0, 0}, {1, 1});
    Rigidbody2D& player = character("Player", {-2, 5});
    door.gameObject().setPosition({0, 5, 0});  // moved by a script, no body of its own
    walk(player, {0.1f, 0}, 30);
    // Without the door the walk would end at x = 1. With it in the way, the centre stays left of
    // the door's face at -0.5.
    EXPECT_LT(player.position().x, -0.5f) << "the shape moved with the object";
    EXPECT_EQ(physics.overlapPoint({0, 5}), &door);
    // The old place must be empty as well, or the shape would have been copied and not moved.
    EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, ColliderSizeChangesTakeEffect) {
    BoxCollider2D& door = box("Door", {0, 0}, {1, 1});
    steps(1);
    EXPECT_EQ(physics.overlapPoint({1.2f, 0}), nullptr);
    // The door reaches 0.5 to the right at width 1 and 1.5 at width 3, so only the new size
    // contains x = 1.2. The field is set directly, and the next step picks it up.
    door.size = {3, 1};
    steps(1);
    EXPECT_EQ(physics.overlapPoint({1.2f, 0}), &door);
}

TEST_F(PhysicsTest, TileCollisionCoversExactlyTheSolidCells) {
    TileSet set("t");
    Tile* rock = set.make<Tile>(-1, "rock", TileImage{});
    rock->setSolid(true);
    Tile* half = set.make<Tile>(-1, "half", TileImage{});
    half->setSolid(true);
    // A box centred at (0.5, 0.25) with size 1 by 0.5, measured from the cell's corner: the lower
    // half of the cell.
    half->setShapes({TileShape{TileShape::Kind::Box, {0.5f, 0.25f}, {1.0f, 0.5f}}});
    Tile* grass = set.make<Tile>(-1, "grass", TileImage{});

    GameObject* o = world.createObject("Object");
    Tilemap& map = o->addComponent<Tilemap>();
    // An L of rock, a gap, grass, a stacked rock above grass and a half tile.
    const Vec3Int rocks[] = {{-3, -3}, {-2, -3}, {-1, -3}, {-3, -2}, {-3, -1}, {1, -3}, {5, 5, 1}};
    for (Vec3Int c : rocks) map.setTile(c, rock);
    map.setTile({0, -3, 0}, grass);
    map.setTile({5, 5, 0}, grass);
    map.setTile({7, 0, 0}, half);
    auto& collider = o->addComponent<TilemapCollider2D>();
    steps(1);

    // Covers all the rocks with an empty margin around them and stops short of the half tile in
    // column 7, which is checked on its own below.
    for (int x = -5; x <= 6; ++x)
        for (int y = -5; y <= 6; ++y) {
            bool solid = false;
            // Depth is left out on purpose: the rock at depth 1 blocks its cell although the grass
            // at depth 0 doesn't.
            for (Vec3Int c : rocks) solid |= c.x == x && c.y == y;
            const Vec2 centre{x + 0.5f, y + 0.5f};
            EXPECT_EQ(physics.overlapPoint(centre) != nullptr, solid) << x << "," << y;
        }
    EXPECT_NE(physics.overlapPoint({7.5f, 0.2f}), nullptr) << "lower half of the half tile";
    EXPECT_EQ(physics.overlapPoint({7.5f, 0.8f}), nullptr) << "upper half is open";

    map.setTile({0, -3, 0}, rock);  // edits rebuild the shapes
    steps(1);
    // The centre of cell (0, -3), which was open while it held grass.
    EXPECT_NE(physics.overlapPoint({0.5f, -2.5f}), nullptr);
    collider.allTilesSolid = true;
    steps(1);
    // The half tile's own shape no longer matters, so its upper half, open a moment ago, is solid.
    EXPECT_NE(physics.overlapPoint({7.5f, 0.8f}), nullptr) << "a collision layer fills every used cell";
}

TEST_F(PhysicsTest, StepsComeFromTheWorldClock) {
    GameObject* a = object("Mover", {0, 0});
    auto& rb = a->addComponent<Rigidbody2D>();
    rb.gravityScale = 0;
    rb.setVelocity({1, 0});
    for (int i = 0; i < 60; ++i) world.stepFrame();
    // 60 frames must run exactly 50 physics steps of 1/50 s. One step more or less would shift the
    // object by 0.02, well outside the tolerance.
    EXPECT_NEAR(a->position().x, 1.0f, 1e-3f) << "one second of frames is one second of physics";
}

}  // namespace
