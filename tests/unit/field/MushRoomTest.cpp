/*
 * Checks how MushRoom turns an event flag into the look and behaviour of the object it sits on.
 * add() assembles an object with the sibling components for its type, activates it and steps a
 * frame; the flag in FlagDatas, chosen by EventExist's number, then decides between two looks. The
 * tests read the result from the renderer, collider, Hasu component and child objects, and also
 * switch looks by direct calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/FlagDatas.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "field/CharaMove.h"
#include "field/EventExist.h"
#include "field/Hasu.h"
#include "field/MushRoom.h"

namespace {
struct MushroomPond : ::testing::Test {
    World world;
    FlagDatas flags;
    Sprite mushPicture{"mush", nullptr, Vec2{1, 1}, SpriteRequest{}};
    Sprite woodPicture{"wood", nullptr, Vec2{1, 1}, SpriteRequest{}};
    Scene* map = nullptr;

    void SetUp() override {
        SysDB.reset();
        resetContentErrorCount();
        // Sized before any object looks up its flag; the tests use slots 12 and 20, and 0 gives
        // the first look, wood or no leaf.
        flags.Event.assign(42, 0);
        world.makeCurrent();
        world.services().add("FlagDatas", &flags);
        map = world.scenes().createScene("Forest");
        world.scenes().setActiveScene(map);
        world.stepFrame();
    }
    void TearDown() override { SysDB.reset(); }

    MushRoom& add(int type, int flagNumber) {
        GameObject* o = world.createObject("thing", map);
        // Kept inactive while it is assembled, so that MushRoom does not start before its
        // siblings, type and pictures are in place; activation and the frame below then apply the
        // flag.
        o->setActive(false);
        o->addComponent<SpriteRenderer>();
        o->addComponent<EventExist>().EventFlagNumber = flagNumber;
        if (type == MushRoom::kWoodOrMushroom) {
            o->addComponent<BoxCollider2D>();
            o->addComponent<CharaMove>().notCharacter = true;
        } else {
            o->addComponent<Hasu>();
            world.createObject("shade", map)->setParent(o, false);
            world.createObject("wave", map)->setParent(o, false);
        }
        auto& m = o->addComponent<MushRoom>();
        m.type = type;
        m.mush = &mushPicture;
        m.wood = &woodPicture;
        o->setActive(true);
        world.stepFrame();
        return m;
    }
    static const SpriteRenderer& sprite(const MushRoom& m) { return *m.gameObject().getComponent<SpriteRenderer>(); }
};

struct LookCase {
    int flag;
    bool second;  // mushroom or leaf
};

TEST_F(MushroomPond, WoodOrMushroomFollowsTheFlag) {
    // Zero and below give wood, 1 and above the mushroom. The flag is written before add(), since
    // the look is chosen when the object starts.
    for (const LookCase c : {LookCase{-5, false}, {0, false}, {1, true}, {7, true}}) {
        SCOPED_TRACE(c.flag);
        flags.Event[12] = c.flag;
        // -1 would remove the object, so the lowest value tried here is -5.
        MushRoom& m = add(MushRoom::kWoodOrMushroom, 12);
        auto* cha = m.gameObject().getComponent<CharaMove>();
        auto* box = m.gameObject().getComponent<BoxCollider2D>();
        EXPECT_EQ(sprite(m).sprite, c.second ? &mushPicture : &woodPicture);
        EXPECT_EQ(sprite(m).sortingOrder, c.second ? 9 : 10);
        EXPECT_EQ(cha->EventTrigger, c.second ? EaseType::OnTrigger : EaseType::PressKey);
        EXPECT_EQ(box->enabled(), !c.second) << "only the wood is solid";
    }
}

TEST_F(MushroomPond, LeafPresentOrAbsentFollowsTheFlag) {
    // For a leaf the wood picture stands for the absent state, in which Hasu and both children are
    // switched off as well.
    for (const LookCase c : {LookCase{0, false}, {2, true}}) {
        SCOPED_TRACE(c.flag);
        flags.Event[20] = c.flag;
        MushRoom& m = add(MushRoom::kLotusLeaf, 20);
        EXPECT_EQ(sprite(m).sprite, c.second ? &mushPicture : &woodPicture);
        EXPECT_EQ(m.gameObject().getComponent<Hasu>()->enabled(), c.second);
        EXPECT_EQ(m.gameObject().findChild("shade")->activeSelf(), c.second);
        EXPECT_EQ(m.gameObject().findChild("wave")->activeSelf(), c.second);
    }
}

TEST_F(MushroomPond, ScriptsSwitchTheLookAtOnce) {
    MushRoom& wood = add(MushRoom::kWoodOrMushroom, 12);
    // No frame is stepped between the call and the checks, so the switch must be complete when it
    // returns.
    wood.ToMushroom();
    EXPECT_EQ(sprite(wood).sprite, &mushPicture);
    EXPECT_FALSE(wood.gameObject().getComponent<BoxCollider2D>()->enabled());
    wood.ToWood();
    EXPECT_TRUE(wood.gameObject().getComponent<BoxCollider2D>()->enabled());

    MushRoom& leaf = add(MushRoom::kLotusLeaf, 20);
    // Flag 20 is still 0, so the leaf starts absent; otherwise the checks after ToHasu() would
    // prove nothing.
    ASSERT_FALSE(leaf.gameObject().getComponent<Hasu>()->enabled());
    leaf.ToHasu();
    EXPECT_TRUE(leaf.gameObject().getComponent<Hasu>()->enabled());
    EXPECT_TRUE(leaf.gameObject().findChild("wave")->activeSelf());
}

TEST_F(MushroomPond, OtherTypesKeepTheirLook) {
    flags.Event[12] = 1;
    // Built by hand because add() would treat type 2 as a leaf and give it Hasu and children. The
    // order 4 differs from both 9 and 10, so a change to either would show.
    GameObject* o = world.createObject("odd", map);
    o->setActive(false);
    auto& sp = o->addComponent<SpriteRenderer>();
    sp.sortingOrder = 4;
    o->addComponent<EventExist>().EventFlagNumber = 12;
    auto& m = o->addComponent<MushRoom>();
    m.type = 2;
    m.mush = &mushPicture;
    o->setActive(true);
    world.stepFrame();
    EXPECT_EQ(sp.sprite, nullptr);
    EXPECT_EQ(sp.sortingOrder, 4);
}
}  // namespace
