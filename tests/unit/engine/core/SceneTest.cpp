/*
 * Checks how a World loads, runs and tears down scenes, largely by comparing the exact order of
 * life-cycle calls. Scene files use the Recorder component, which is built and filled through its
 * registration; its callbacks append to the global events, while scene notices go to a list in the
 * fixture. Many tests clear events after their preparation, so that what remains comes from the
 * step under test. loadSceneNow acts at once, but loadScene, unloadSceneAsync and destroy leave
 * their work to the end of the frame, so stepFrame or endOfFrame has to run before the result
 * shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace {

// Global because the scene loader creates the Recorders, so a test has no chance to hand them a
// list of its own. SetUp empties it, or entries from an earlier test would show up in the next.
std::vector<std::string> events;

// Logs each life-cycle call together with its tag. The fields cover the kinds a scene file can
// fill here: text, number, list, object reference, component reference and colour.
class Recorder : public Component {
public:
    std::string tag;
    float speed = 0;
    std::vector<int> numbers;
    GameObject* target = nullptr;
    Recorder* peer = nullptr;
    Color tint;

    void awake() override { events.push_back("awake " + tag); }
    void onEnable() override { events.push_back("enable " + tag); }
    void start() override { events.push_back("start " + tag); }
    void onDisable() override { events.push_back("disable " + tag); }
    void onDestroy() override { events.push_back("destroy " + tag); }
};

// Initialised before main runs, so the type and its fields are known by the time a test loads a
// scene. The fields must be public for the member pointers to be taken here.
const auto registration = ComponentType<Recorder>("Recorder")
                              .field("tag", &Recorder::tag)
                              .field("speed", &Recorder::speed)
                              .field("numbers", &Recorder::numbers)
                              .field("target", &Recorder::target)
                              .field("peer", &Recorder::peer)
                              .field("tint", &Recorder::tint);

struct SceneTest : ::testing::Test {
    std::vector<std::string> notices;  // before the world: its teardown still sends notices
    World world;

    void SetUp() override {
        events.clear();
        world.scenes().setContentRoot(LUMINATA_TEST_FIXTURES "/engine");
        world.scenes().sceneLoaded.add([this](Scene& s, LoadSceneMode m) {
            notices.push_back("loaded " + s.name() + (m == LoadSceneMode::Additive ? " additive" : " single"));
        });
        world.scenes().sceneUnloaded.add([this](Scene& s) { notices.push_back("unloaded " + s.name()); });
    }
};

TEST_F(SceneTest, SceneFileBuildsObjectsFieldsAndReferences) {
    Scene* s = world.scenes().loadSceneNow("Scenes/Alpha");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Alpha");
    ASSERT_EQ(s->rootObjects().size(), 3u);

    GameObject* canvas = world.find("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* r = canvas->getComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->tag, "canvas");
    EXPECT_FLOAT_EQ(r->speed, 1.5f);
    EXPECT_EQ(r->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r->target, canvas->findChild("Window/Label"));
    ASSERT_NE(r->peer, nullptr) << "references reach inactive objects of the same file";
    EXPECT_EQ(r->peer->tag, "hidden");
    // Colour channels are held as fractions of 1, so a byte value of 128 becomes about 0.502.
    EXPECT_FLOAT_EQ(r->tint.g, 128.0f / 255.0f);

    // World transform through a scaled parent.
    GameObject* label = canvas->findChild("Window/Label");
    // x is 1 + 2 * 11 = 23 and y is 2 + 2 * 1 = 4: offsets below the scaled object are summed and
    // then scaled, while its own offset is added unscaled.
    EXPECT_EQ(label->position(), Vec3(1 + 2 * (10 + 1), 2 + 2 * 1, 0));
}

// Each object gets awake and enable together before the next one is reached, parent first, all
// inside loadSceneNow. The tags in the log show that fields are filled before awake. The hidden
// object leaves no entry, and start waits for the next frame.
TEST_F(SceneTest, AwakeAndEnableForActiveObjectsOnlyStartBeforeFirstUpdate) {
    world.scenes().loadSceneNow("Scenes/Alpha");
    EXPECT_EQ(events, (std::vector<std::string>{"awake canvas", "enable canvas", "awake label", "enable label"}));
    events.clear();
    world.stepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"start canvas", "start label"}));
}

TEST_F(SceneTest, LoadAndUnloadNoticesHappenAtEndOfFrameInOrder) {
    world.scenes().loadScene("Scenes/Alpha");
    EXPECT_EQ(world.scenes().sceneCount(), 0u);
    world.stepFrame();
    world.scenes().loadScene("Scenes/Beta", LoadSceneMode::Additive);
    world.stepFrame();
    EXPECT_EQ(world.scenes().activeScene()->name(), "Alpha") << "an additive load leaves the active scene";

    world.scenes().unloadSceneAsync("Beta");
    EXPECT_NE(world.scenes().getSceneByName("Beta"), nullptr) << "unloading waits for the end of the frame";
    world.stepFrame();
    EXPECT_EQ(world.scenes().getSceneByName("Beta"), nullptr);

    world.scenes().loadScene("Scenes/Beta", LoadSceneMode::Additive);
    world.stepFrame();
    world.scenes().loadScene("Scenes/Alpha", LoadSceneMode::Single);
    world.stepFrame();
    // The last load is single, so both old scenes go, in the order they were loaded, before the
    // new one is announced. The old Alpha is unloaded too, although the new scene has the same
    // name.
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded Alpha single", "loaded Beta additive", "unloaded Beta",
                                                 "loaded Beta additive", "unloaded Alpha", "unloaded Beta",
                                                 "loaded Alpha single"}));
    EXPECT_EQ(world.scenes().sceneCount(), 1u);
}

// The handler queues Beta while the end of the frame is already working through its loads, and a
// single stepFrame must still pick it up. The name check keeps Beta's own notice from queuing yet
// another load.
TEST_F(SceneTest, LoadedNoticeMayLoadTheNextSceneInTheSameFrame) {
    world.scenes().sceneLoaded.add([this](Scene& s, LoadSceneMode) {
        if (s.name() == "Alpha") world.scenes().loadScene("Scenes/Beta", LoadSceneMode::Additive);
    });
    world.scenes().loadScene("Scenes/Alpha");
    world.stepFrame();
    EXPECT_NE(world.scenes().getSceneByName("Beta"), nullptr);
}

TEST_F(SceneTest, UnloadTearsDownComponentsAndStopsTheirCallbacks) {
    world.scenes().loadSceneNow("Scenes/Alpha");
    world.scenes().loadSceneNow("Scenes/Beta", LoadSceneMode::Additive);
    GameObject* battle = world.find("Battle");
    Component* owner = battle->getComponent<Recorder>();
    int calls = 0;
    // The token ties the handler to the life of a component in Beta. The count stays 0 only if
    // that component is gone before the notice for its own scene is sent.
    world.scenes().sceneUnloaded.add([&](Scene&) { ++calls; }, owner->lifeToken());
    // Lets the pending start calls run now, so that they are cleared with the rest and do not mix
    // with the teardown.
    world.stepFrame();
    events.clear();
    world.scenes().unloadSceneAsync("Beta");
    world.stepFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"disable beta", "destroy beta", "disable battle", "destroy battle"}));
    EXPECT_EQ(calls, 0) << "a callback owned by a destroyed component is not called";
}

// destroy only marks the object: until endOfFrame it can be found and changed, and no callback
// runs. Children are torn down before their parent, and the second request for the label adds no
// second pair of calls.
TEST_F(SceneTest, DestroyHappensAtEndOfFrameAndObjectStaysUsableUntilThen) {
    world.scenes().loadSceneNow("Scenes/Alpha");
    world.stepFrame();
    GameObject* canvas = world.find("Canvas");
    events.clear();
    world.destroy(canvas);
    world.destroy(canvas->findChild("Window/Label"));  // inside an object already going
    EXPECT_EQ(world.find("Canvas"), canvas);
    canvas->setLocalPosition({5, 5, 0});
    EXPECT_TRUE(events.empty());
    world.endOfFrame();
    EXPECT_EQ(world.find("Canvas"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"disable label", "destroy label", "disable canvas", "destroy canvas"}));
}

// Takes another object down with it, as a window closing its pop-ups does.
class TakesAlong : public Component {
public:
    GameObject* other = nullptr;
    // Runs during endOfFrame, so this request arrives while other objects are being destroyed. The
    // pointer must be set and its object still alive by then.
    void onDestroy() override { world().destroy(other); }
};

TEST_F(SceneTest, DestroyingManySiblingsKeepsTheRestInOrder) {
    GameObject* box = world.createObject("Box");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 8; ++i) {
        // The box takes ownership; kids holds plain pointers that end with their objects. That is
        // why the survivors are read from the box's children later and not from this list.
        kids.push_back(box->addChild(std::make_unique<GameObject>("k" + std::to_string(i))));
        kids.back()->addComponent<Recorder>().tag = "k" + std::to_string(i);
    }
    GameObject* loose = world.createObject("Loose");
    kids[6]->addComponent<TakesAlong>().other = kids[7];  // asked for while the batch is torn down
    world.stepFrame();
    events.clear();
    // Four of eight go by request and k7 follows k6, which leaves k1, k3 and k5 in their old
    // order. Loose has no parent, so removal from the world's roots is covered as well. The counts
    // below show that k7 goes in the same pass, exactly once.
    for (int i : {0, 2, 4, 6}) world.destroy(kids[static_cast<size_t>(i)]);
    world.destroy(loose);
    world.endOfFrame();

    std::vector<std::string> left;
    for (auto& c : box->children()) left.push_back(c->name());
    EXPECT_EQ(left, (std::vector<std::string>{"k1", "k3", "k5"}));
    EXPECT_EQ(world.find("Loose"), nullptr);
    EXPECT_EQ(world.find("Box"), box);
    EXPECT_EQ(std::count(events.begin(), events.end(), "destroy k7"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "destroy k5"), 0);
}

TEST_F(SceneTest, FindByNameRules) {
    world.scenes().loadSceneNow("Scenes/Alpha");
    world.scenes().loadSceneNow("Scenes/Beta", LoadSceneMode::Additive);
    EXPECT_EQ(world.find("Hidden"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(world.find("UnderHidden"), nullptr) << "nor the children of inactive objects";
    ASSERT_NE(world.find("Label"), nullptr) << "a name is found at any depth";
    EXPECT_EQ(world.find("Canvas/Window/Label"), world.find("Label"));
    EXPECT_EQ(world.find("Window/Label"), world.find("Label")) << "a path may start below the root";
    EXPECT_EQ(world.find("Canvas/Label"), nullptr) << "a path goes through direct children only";
    EXPECT_EQ(world.find("Dup")->scene()->name(), "Alpha") << "the first loaded scene wins";

    // Taken from the root list by position, because find skips inactive objects.
    GameObject* hidden = world.scenes().getSceneByName("Alpha")->rootObjects()[1];
    EXPECT_NE(hidden->findChild("UnderHidden"), nullptr) << "findChild includes inactive children";
    EXPECT_EQ(hidden->findChild("Missing"), nullptr);
    // An empty name matches nothing; it does not stand for the object itself.
    EXPECT_EQ(hidden->findChild(""), nullptr);

    // Hiding a parent leaves the child's own flag set and changes only its state in the hierarchy,
    // which is what find goes by.
    world.find("Window")->setActive(false);
    EXPECT_EQ(world.find("Label"), nullptr);
    EXPECT_TRUE(world.find("Canvas")->findChild("Window/Label")->activeSelf());
    EXPECT_FALSE(world.find("Canvas")->findChild("Window/Label")->activeInHierarchy());
}

// Both directions go parent first, unlike destruction, where children come first. Showing the
// objects again enables them without a second awake.
TEST_F(SceneTest, HidingAParentDisablesAndShowingItReenablesChildren) {
    world.scenes().loadSceneNow("Scenes/Alpha");
    events.clear();
    world.find("Canvas")->setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"disable canvas", "disable label"}));
    events.clear();
    // Goes through the root list, since find no longer returns the canvas once it is inactive.
    world.scenes().getSceneByName("Alpha")->rootObjects()[0]->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"enable canvas", "enable label"}));
}

// An object loaded inactive gets its awake on first activation; later switches bring only enable
// and disable.
TEST_F(SceneTest, ActivatingAHiddenObjectWakesItOnce) {
    world.scenes().loadSceneNow("Scenes/Alpha");
    GameObject* hidden = world.scenes().getSceneByName("Alpha")->rootObjects()[1];
    events.clear();
    hidden->setActive(true);
    hidden->setActive(false);
    hidden->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"awake hidden", "enable hidden", "disable hidden", "enable hidden"}));
}

// The copy goes through awake and enable in the same order as a loaded scene. Its log entries
// carry the tags of the source, so the fields must be copied before awake runs. Children are new
// objects, not shared with the source.
TEST_F(SceneTest, InstantiateCopiesComponentsFieldsAndChildren) {
    world.scenes().loadSceneNow("Scenes/Alpha");
    GameObject* canvas = world.find("Canvas");
    events.clear();
    GameObject* copy = world.instantiate(*canvas);
    EXPECT_EQ(copy->name(), "Canvas(Clone)");
    auto* r = copy->getComponent<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->tag, "canvas");
    EXPECT_EQ(r->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_NE(copy->findChild("Window/Label"), nullptr);
    EXPECT_NE(copy->findChild("Window/Label"), canvas->findChild("Window/Label"));
    EXPECT_EQ(copy->findChild("Window/Label")->getComponent<Recorder>()->tag, "label");
    EXPECT_EQ(events, (std::vector<std::string>{"awake canvas", "enable canvas", "awake label", "enable label"}));
}

TEST_F(SceneTest, BrokenSceneIsReportedAndTheRestLoads) {
    // The error count outlives a single world, so it is reset to leave out errors from earlier
    // tests.
    resetContentErrorCount();
    Scene* s = world.scenes().loadSceneNow("Scenes/Broken");
    ASSERT_NE(s, nullptr);
    EXPECT_GE(contentErrorCount(), 6);
    ASSERT_NE(world.find("StillLoads"), nullptr);
    EXPECT_EQ(world.find("StillLoads")->getComponent<Recorder>()->tag, "survivor");
    EXPECT_EQ(world.find("StillLoads")->getComponent<Recorder>()->target, nullptr);
}

// References work both ways between the files: User points at Template1, and Template2 points back
// at User. They can therefore be resolved only once the objects of all the joined files exist.
TEST_F(SceneTest, IncludedFilesJoinTheSceneOneLevelDeep) {
    resetContentErrorCount();
    Scene* s = world.scenes().loadSceneNow("Scenes/Including");
    ASSERT_NE(s, nullptr) << world.scenes().lastError();
    std::vector<std::string> roots;
    for (GameObject* o : s->rootObjects()) roots.push_back(o->name());
    // A file that includes others (itself included) is refused whole: no cycles.
    EXPECT_EQ(roots, (std::vector<std::string>{"User", "Template1", "Template2"}));
    auto* user = s->rootObjects()[0]->getComponent<Recorder>();
    ASSERT_NE(user->target, nullptr) << "a reference reaches an included template";
    EXPECT_EQ(user->target->name(), "Template1");
    auto* t2 = s->rootObjects()[2]->getComponent<Recorder>();
    ASSERT_NE(t2->peer, nullptr) << "an included object may refer back to the including file";
    EXPECT_EQ(t2->peer->tag, "user");
    // Missing file, the climb out of the content folder, the two nested includes.
    EXPECT_GE(contentErrorCount(), 4);
}

TEST_F(SceneTest, MissingOrUnparsableSceneFailsWithAReason) {
    EXPECT_EQ(world.scenes().loadSceneNow("Scenes/NoSuchScene"), nullptr);
    EXPECT_NE(world.scenes().lastError().find("NoSuchScene"), std::string::npos);
    EXPECT_EQ(world.scenes().loadSceneNow("Scenes/NotJson"), nullptr);
    EXPECT_NE(world.scenes().lastError().find("NotJson.json"), std::string::npos);
    EXPECT_EQ(world.scenes().loadSceneNow("Scenes/.."), nullptr);
    // A number no double can hold fails the parse; it must not escape as an exception.
    EXPECT_EQ(world.scenes().loadSceneNow("Scenes/HugeNumber"), nullptr);
    EXPECT_NE(world.scenes().lastError().find("HugeNumber.json"), std::string::npos);
    // One for each refused load above: the missing file, the unparsable one, the path made of dots
    // and the huge number. The world is new for each test, so the count starts at 0.
    EXPECT_EQ(world.scenes().failedLoads(), 4);
}

// A screen that cannot be loaded is reported and play goes on where it was:
// nothing is unloaded, and the active scene stays active.
TEST_F(SceneTest, AQueuedLoadThatFailsLeavesTheScenesAsTheyWere) {
    // The second pass loads Alpha again in the default single mode, which replaces the scene of
    // the first pass, so each mode starts from one fresh scene. The failure count carries over,
    // hence the comparison with its earlier value.
    for (LoadSceneMode mode : {LoadSceneMode::Single, LoadSceneMode::Additive}) {
        Scene* alpha = world.scenes().loadSceneNow("Scenes/Alpha");
        ASSERT_NE(alpha, nullptr);
        const int failed = world.scenes().failedLoads();
        world.scenes().loadScene("Scenes/NoSuchScene", mode);
        world.stepFrame();
        EXPECT_EQ(world.scenes().failedLoads(), failed + 1);
        EXPECT_NE(world.scenes().lastError().find("NoSuchScene"), std::string::npos);
        // Compares pointers, so a scene unloaded and loaded again under the same name would not
        // pass.
        EXPECT_EQ(world.scenes().loadedScenes(), std::vector<Scene*>{alpha});
        EXPECT_EQ(world.scenes().activeScene(), alpha);
        EXPECT_NE(world.find("Canvas"), nullptr);
    }
}

TEST_F(SceneTest, ReparentingKeepsWorldPosition) {
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b");
    a->setLocalPosition({10, 0, 0});
    a->setLocalScale({2, 2, 1});
    a->setLocalRotation(90);
    b->setLocalPosition({3, 4, 0});
    // The world position stays and the local one is recomputed. From a at 10, 0 to b at 3, 4 is
    // -7, 4; turning that back by 90 degrees gives 4, 7, and dividing by the scale of 2 gives 2,
    // 3.5.
    b->setParent(a);
    const Vec3 p = b->position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    EXPECT_NEAR(b->localPosition().x, 2, 1e-4);
    EXPECT_NEAR(b->localPosition().y, 3.5, 1e-4);
    EXPECT_EQ(a->findChild("b"), b);
    b->setParent(nullptr);
    EXPECT_NEAR(b->position().x, 3, 1e-4);
    EXPECT_EQ(b->parent(), nullptr);
}

}  // namespace
