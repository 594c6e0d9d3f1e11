/*
 * Runs the life of a game world: it steps frames, keeps sorted lists of the components that have
 * per-frame work, clones objects and takes dead ones apart. Components enter through
 * adoptComponent or bringToLife, which wake them and call refreshLiveness; when that finds a
 * change, setLive adds them to or drops them from the lists that visit walks. A component's order_
 * is its key in those lists, and 0 means it is not registered. The destroy calls only mark and
 * queue; processDestroys, run from endOfFrame, does the removal once the passes are over.
 */
#include "engine/object/World.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace {
World* currentWorld = nullptr;

// Parent before children. The child count is read again on each turn, so children that f appends
// are visited too.
template <class F>
void forSubtree(GameObject& root, F&& f) {
    f(root);
    for (size_t i = 0; i < root.childCount(); ++i) forSubtree(*root.child(i), f);
}
}  // namespace

World::World() : scenes_(*this) {
    if (!currentWorld) currentWorld = this;
}

World::~World() {
    // Scenes go first so components are torn down while the world still exists.
    for (Scene* s : scenes_.loadedScenes()) scenes_.doUnload(s);
    if (currentWorld == this) currentWorld = nullptr;
}

World* World::current() { return currentWorld; }
void World::makeCurrent() { currentWorld = this; }

template <class F>
void World::visit(Pass pass, F&& f) {
    // The start pass has no idle bit, because an entry there leaves after a single visit anyway.
    static constexpr uint8_t kIdleBit[kPassCount] = {0, Component::kIdleFixedUpdate, Component::kIdleUpdate,
                                                     Component::kIdleLateUpdate};
    auto& list = passes_[pass];
    // Components registered during the pass wait for the next one. While the pass
    // runs, entries are only blanked, never erased, so handlers may switch
    // components (or whole scenes) on and off under it.
    const uint64_t limit = nextOrder_;
    visiting_ = &list;
    // Keys ascend, so the first one at or past limit ends the walk: with nextOrder_ at 8, a
    // component registered mid-pass gets 8 and waits. One registered earlier but switched on
    // mid-pass has a lower key, so it is still visited in this pass if that key lies ahead of the
    // iterator.
    for (auto it = list.begin(); it != list.end() && it->first < limit; ++it) {
        Component* c = it->second;
        // destroy(Component*) leaves its component listed until the end of the frame, so the mark
        // is checked here to stop its handlers at once.
        if (!c || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        if (pass == kStartPass) {
            it->second = nullptr;
            blanks_ = true;
        }
        f(*c);
        // A handler that unloaded its own scene blanked its entry: only a listed
        // component is still alive.
        if (pass != kStartPass && it->second && (it->second->idlePhases_ & kIdleBit[pass])) {
            it->second = nullptr;
            blanks_ = true;
        }
    }
    visiting_ = nullptr;
    // visiting_ is already null here, so this is the point where the list may really shrink. An
    // entry that was blanked and then filled again by setLive is not null and keeps its place.
    if (std::exchange(blanks_, false)) std::erase_if(list, [](const auto& e) { return e.second == nullptr; });
}

// True when some listed component forces the next frame to run in full. A late-update entry with
// lateFollowsChanges_ set does not count, but the same component still counts through any other
// pass it is listed in.
bool World::hasIdleFrameWork() const {
    for (int pass = 0; pass < kPassCount; ++pass)
        for (const auto& [order, c] : passes_[pass])
            if (c && !(pass == kLatePass && c->lateFollowsChanges_)) return true;
    return false;
}

// Counts list entries, not distinct components: one that is listed for both update and late update
// adds 2.
size_t World::busyComponentCount() const {
    size_t n = 0;
    for (const auto& list : passes_)
        for (const auto& [order, c] : list) n += c ? 1 : 0;
    return n;
}

void World::stepFrame(const std::function<void()>& draw) {
    World* previous = currentWorld;
    currentWorld = this;
    ++frame_;
    scheduler_.beginFrame(frame_);

    visit(kStartPass, [](Component& c) {
        // started_ is set before start() runs, so whatever start() triggers already sees the
        // component as started and setLive will not list it for starting again.
        if (!c.started_) {
            c.started_ = true;
            c.start();
        }
    });

    // Whole-number bookkeeping keeps physics from drifting against the frame clock. At rate 50 the
    // accumulator reads 50 after the first frame (no step), then 100, which gives one step and
    // leaves 40; six frames add 300 and give exactly 5 steps. A rate above 60 gives some frames
    // more than one step.
    physicsAccumulator_ += physicsRate_;
    while (physicsAccumulator_ >= kFramesPerSecond) {
        physicsAccumulator_ -= kFramesPerSecond;
        // A component that came alive after this frame's start pass is listed here but not
        // started. The started_ check, repeated in the two later passes, holds its updates back
        // until a start pass has reached it.
        visit(kFixedPass, [](Component& c) {
            if (c.started_) c.fixedUpdate();
        });
        if (physics_) physics_->step(fixedDeltaTime());
    }

    visit(kUpdatePass, [](Component& c) {
        if (c.started_) c.update();
    });
    for (size_t i = 0; i < tickers_.size(); ++i) tickers_[i](1);
    scheduler_.runFrame();
    visit(kLatePass, [](Component& c) {
        if (c.started_) c.lateUpdate();
    });

    if (draw) draw();
    endOfFrame();
    // Restores the world that was current before the step; if there was none, this one stays
    // current.
    currentWorld = previous ? previous : this;
}

int64_t World::idleThrough(int64_t through) const {
    // Returning frame_ means nothing can be skipped, here and in the checks below.
    if (through <= frame_ || hasIdleFrameWork() || scheduler_.hasPredicateWaits()) return frame_;
    // What the end of the last frame destroyed or loaded may have changed fields
    // that a late update hands on: the next frame runs in full.
    if (!quietEnd_ || !pendingObjects_.empty() || !pendingComponents_.empty()) return frame_;
    if (physics_ && !physics_->atRest()) return frame_;
    const int64_t wake = scheduler_.nextTimedWake();
    if (wake >= 0 && wake <= frame_ + 1) return frame_;
    // The frame of the next wake-up must run in full, so the jump ends one before it. At frame 10
    // with a wake at 15 and through at 100 the result is 14; a wake at 11 leaves nothing to skip.
    // A negative wake means no timed wait, and only through limits the jump.
    return wake < 0 ? through : std::min(through, wake - 1);
}

int64_t World::skipIdleFrames(int64_t through) {
    const int64_t last = idleThrough(through);
    const int64_t skipped = last - frame_;
    if (skipped <= 0) return 0;
    World* previous = currentWorld;
    currentWorld = this;
    // The clock moves first, so the scheduler, the physics step and the tickers all see the frame
    // landed on.
    frame_ = last;
    scheduler_.beginFrame(frame_);
    // At rest, one step does what all the skipped ones would: it brings in any
    // shape moved before the jump, and the rest find nothing to do.
    const int64_t total = physicsAccumulator_ + skipped * physicsRate_;
    // Keeps the remainder that stepping frame by frame would have left. With 10 in the accumulator
    // and 7 frames skipped at rate 50, total is 360: six steps' worth, remainder 0, and one real
    // step taken for them. The total is 64 bits wide because a long jump can pass the range of
    // int.
    physicsAccumulator_ = static_cast<int>(total % kFramesPerSecond);
    if (total >= kFramesPerSecond && physics_) physics_->step(fixedDeltaTime());
    for (size_t i = 0; i < tickers_.size(); ++i) tickers_[i](skipped);
    currentWorld = previous ? previous : this;
    return skipped;
}

void World::endOfFrame() {
    // Sampled before the work below empties the queues, since idleThrough later asks whether there
    // was anything to do.
    quietEnd_ = pendingObjects_.empty() && pendingComponents_.empty() && !scenes_.hasQueued();
    processDestroys();
    scenes_.processQueued();
    // The second round picks up whatever was marked for destruction while the queued scene changes
    // ran.
    processDestroys();
}

void World::registerComponent(Component& c) {
    // Orders start at 1, so 0 can stand for unregistered, and a repeated call changes nothing.
    if (c.order_ != 0) return;
    c.order_ = nextOrder_++;
    ++registered_;
}

void World::unlist(Component& c) {
    for (auto& list : passes_) {
        auto it = list.find(c.order_);
        if (it == list.end()) continue;
        // Erasing from the list being walked could invalidate the iterator held by visit, so the
        // entry is only blanked there. The other lists are not being walked and shrink at once.
        if (&list == visiting_) {
            it->second = nullptr;
            blanks_ = true;
        } else {
            list.erase(it);
        }
    }
}

void World::setLive(Component& c, bool live) {
    c.liveNow_ = live;
    if (c.order_ == 0) return;
    if (!live) {
        unlist(c);
        return;
    }
    // insert_or_assign also refills a blanked entry: a component that switches itself off and on
    // inside its own update gets the same key back and keeps its place in the order. A pass whose
    // idle bit is set is not joined again.
    if (!c.started_) passes_[kStartPass].insert_or_assign(c.order_, &c);
    if (!(c.idlePhases_ & Component::kIdleFixedUpdate)) passes_[kFixedPass].insert_or_assign(c.order_, &c);
    if (!(c.idlePhases_ & Component::kIdleUpdate)) passes_[kUpdatePass].insert_or_assign(c.order_, &c);
    if (!(c.idlePhases_ & Component::kIdleLateUpdate)) passes_[kLatePass].insert_or_assign(c.order_, &c);
}

// On an inactive object the component is only registered; its awake waits until bringToLife runs
// for the activated tree.
void World::adoptComponent(Component& c) {
    registerComponent(c);
    GameObject& o = c.gameObject();
    if (o.activeInHierarchy()) {
        if (!c.awoken_) {
            // Set before the call, because awake may switch objects on and lead bringToLife back
            // to this same component.
            c.awoken_ = true;
            c.awake();
        }
        refreshLiveness(c);
    }
}

void World::refreshLiveness(Component& c) {
    const bool live = c.isActiveAndEnabled() && !c.destroyPending_;
    // Acting only on a change makes this cheap to call after anything that might affect liveness,
    // and keeps onEnable and onDisable strictly paired here. setLive records the new state before
    // either handler runs, so a handler that flips the component again is compared with the
    // current state.
    if (live == c.liveNow_) return;
    setLive(c, live);
    if (live) {
        c.onEnable();
    } else {
        scheduler_.stopAllOf(&c);
        c.onDisable();
    }
}

void World::bringToLife(GameObject& root) {
    // Awake and enable the components of a freshly added tree, in tree order.
    forSubtree(root, [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        // Walked by index with the size read each time, because awake may add components and so
        // move the vector's storage. Each component is awake and enabled before the next one is
        // woken.
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component& c = *o.components()[i];
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
            refreshLiveness(c);
        }
    });
}

void World::onActivityChanged(GameObject& root, bool active) {
    if (active) {
        bringToLife(root);
        return;
    }
    // Switching off needs no awake. Each component's own state decides, so those that were not
    // live before get no second onDisable.
    forSubtree(root, [&](GameObject& o) {
        for (size_t i = 0; i < o.components().size(); ++i) refreshLiveness(*o.components()[i]);
    });
}

GameObject* World::find(std::string_view path) const {
    const bool isPath = path.find('/') != std::string_view::npos;
    // For "Hud/Score" first is "Hud", and the rest, "Score", goes to findChild. The first part may
    // match at any depth, not just at a root, and if the rest is not found below one match the
    // search goes on.
    std::string_view first = isPath ? path.substr(0, path.find('/')) : path;
    GameObject* hit = nullptr;
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeSelf()) return false;  // inactive objects and their children are not found
        if (o.name() == first) {
            if (!isPath) {
                hit = &o;
                return true;
            }
            GameObject* c = o.findChild(path.substr(first.size() + 1));
            // findChild bypasses the activeSelf check that walk makes, so the result is checked
            // separately.
            if (c && c->activeInHierarchy()) {
                hit = c;
                return true;
            }
        }
        for (size_t i = 0; i < o.childCount(); ++i)
            if (walk(*o.child(i))) return true;
        return false;
    };
    for (Scene* s : const_cast<SceneManager&>(scenes_).loadedScenes())
        for (GameObject* r : s->rootObjects())
            if (walk(*r)) return hit;
    return nullptr;
}

Scene* World::activeSceneForNewObjects() {
    if (Scene* s = scenes_.activeScene()) return s;
    return scenes_.createScene("Untitled");
}

GameObject* World::createObject(std::string name, Scene* scene) {
    if (!scene) scene = activeSceneForNewObjects();
    return scene->addRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent) {
    // The whole tree is copied before any of it joins the world, so no awake can run on a
    // half-built copy. Local transforms are copied, so under a new parent the copy keeps its local
    // offset, not its world position. Pending destroy marks are not carried over.
    std::function<std::unique_ptr<GameObject>(const GameObject&)> copy = [&](const GameObject& from) {
        auto o = std::make_unique<GameObject>(from.name());
        o->activeSelf_ = from.activeSelf_;
        o->localPosition_ = from.localPosition_;
        o->localRotation_ = from.localRotation_;
        o->localScale_ = from.localScale_;
        for (auto& c : from.components()) {
            std::unique_ptr<Component> clone = ComponentRegistry::instance().clone(*c);
            // A component the registry returns no clone for is left out, and the rest of the
            // object is still copied.
            if (!clone) continue;
            clone->owner_ = o.get();
            o->components_.push_back(std::move(clone));
        }
        for (auto& ch : from.children()) {
            auto child = copy(*ch);
            child->parent_ = o.get();
            o->children_.push_back(std::move(child));
        }
        return o;
    };
    std::unique_ptr<GameObject> made = copy(original);
    made->setName(original.name() + "(Clone)");
    GameObject* raw = made.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(made));
        raw->adoptWorld(this, nullptr);
    } else {
        // Without a parent the copy joins the original's scene, or the active one when the
        // original is in none.
        Scene* scene = original.scene() ? original.scene() : activeSceneForNewObjects();
        scene->roots_.push_back(std::move(made));
        raw->adoptWorld(this, scene);
    }
    bringToLife(*raw);
    return raw;
}

void World::destroy(GameObject* object) {
    // The mark keeps an object from being queued twice. Its children are marked later, by
    // markDying.
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingObjects_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    pendingComponents_.push_back(component);
}

void World::unregister(Component& c) {
    if (c.order_ == 0) return;
    unlist(c);
    // Zeroing the order makes a second call do nothing, so registered_ drops once per component.
    c.order_ = 0;
    --registered_;
}

void World::markDying(GameObject& object) {
    forSubtree(object, [](GameObject& o) { o.destroyPending_ = true; });
}

void World::tearDown(GameObject& object) {
    // Children first, as the hierarchy is taken apart from the leaves up.
    for (size_t i = object.childCount(); i-- > 0;) tearDown(*object.child(i));
    // Clears any queued destroy for this object, and further down for its components, so the
    // queues hold no pointer to something about to be freed.
    std::erase(pendingObjects_, &object);
    for (size_t i = object.components().size(); i-- > 0;) {
        Component& c = *object.components()[i];
        c.destroyPending_ = true;
        if (c.liveNow_) {
            setLive(c, false);
            scheduler_.stopAllOf(&c);
            c.onDisable();
        }
        // Repeated because onDisable may itself have started routines.
        scheduler_.stopAllOf(&c);
        // A component that was never awake, such as one on an object that was never active, gets
        // no onDestroy.
        if (c.awoken_) c.onDestroy();
        unregister(c);
        std::erase(pendingComponents_, &c);
        c.life_.reset();
    }
}

void World::processDestroys() {
    // Handlers run below may call destroy again, so rounds repeat until both queues are empty.
    // Each round works on its own moved-out batch, which those calls cannot alter.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Component*> comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (Component* c : comps) {
            // Skip components whose object is going anyway; they go with it.
            bool objectGoing = false;
            for (GameObject* p = &c->gameObject(); p; p = p->parent())
                if (p->destroyPending_) objectGoing = true;
            if (objectGoing) continue;
            if (c->liveNow_) {
                setLive(*c, false);
                scheduler_.stopAllOf(c);
                c->onDisable();
            }
            scheduler_.stopAllOf(c);
            if (c->awoken_) c->onDestroy();
            unregister(*c);
            auto& list = c->gameObject().components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }

        std::vector<GameObject*> objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        // Only the topmost pending objects are removed; their subtrees go with them.
        // Everything in this batch is already marked, so an ancestor in it shows by its mark.
        std::vector<GameObject*> tops;
        for (GameObject* o : objs) {
            bool covered = false;
            for (GameObject* p = o->parent(); p && !covered; p = p->parent()) covered = p->destroyPending_;
            if (!covered) tops.push_back(o);
        }
        if (tops.empty()) continue;
        // Where each top hangs, taken before teardown runs anyone's onDestroy.
        std::vector<GameObject*> parents;
        std::vector<Scene*> scenes;
        for (GameObject* o : tops) {
            if (GameObject* p = o->parent()) parents.push_back(p);
            else if (Scene* sc = o->scene()) scenes.push_back(sc);
        }
        // Marked before any teardown so that an onDestroy calling destroy on a doomed object
        // returns early instead of queueing a pointer that will dangle.
        for (GameObject* o : tops) markDying(*o);
        for (GameObject* o : tops) tearDown(*o);

        // One sweep per list, so clearing thousands of pieces stays linear; the
        // objects are freed only after every teardown has run.
        const std::unordered_set<GameObject*> going(tops.begin(), tops.end());
        std::vector<std::unique_ptr<GameObject>> freed;
        auto sweep = [&](std::vector<std::unique_ptr<GameObject>>& list) {
            for (auto& entry : list)
                if (going.count(entry.get())) freed.push_back(std::move(entry));
            std::erase_if(list, [](const auto& entry) { return !entry; });
        };
        // Many tops may share one parent or scene; sorting and dropping repeats gives each list a
        // single sweep.
        std::sort(parents.begin(), parents.end());
        parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
        for (GameObject* p : parents) sweep(p->children_);
        std::sort(scenes.begin(), scenes.end());
        scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
        for (Scene* sc : scenes) sweep(sc->roots_);
        // Roots let go of their scene before freed goes out of scope and deletes them.
        for (auto& o : freed)
            if (!o->parent()) o->scene_ = nullptr;
    }
}
