/*
 * Works out after each physics step which colliders touch or overlap, compares that with the pairs
 * of the step before and tells both objects about each change. update and forget turn changes into
 * notices, and send delivers them through one queue, so handlers that cause further changes do not
 * nest deliveries.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Null for a fixture that carries no collider.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Triggers need a real overlap. Solid shapes count as touching within kContactOffset, since a
// blocked body can rest just short of a surface, as moveAndSlide leaves it.
bool touching(b2Fixture& f, b2Fixture& g, bool trigger) {
    if (trigger) return b2TestOverlap(f.GetShape(), 0, g.GetShape(), 0, f.GetBody()->GetTransform(), g.GetBody()->GetTransform());
    b2DistanceInput in;
    in.proxyA.Set(f.GetShape(), 0);
    in.proxyB.Set(g.GetShape(), 0);
    in.transformA = f.GetBody()->GetTransform();
    in.transformB = g.GetBody()->GetTransform();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= PhysicsWorld::kContactOffset;
}

class Candidates : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

}  // namespace

void ContactTracker::update(const std::vector<Collider2D*>& colliders) {
    std::map<Key, Pair> now;
    Candidates query;
    for (Collider2D* c : colliders) {
        // Static shapes are found from the moving side, so two static colliders never form a pair.
        if (!c->body_ || c->fixtures_.empty() || c->body_->GetType() == b2_staticBody) continue;
        for (b2Fixture* f : c->fixtures_) {
            b2AABB box = f->GetAABB(0);
            const b2Vec2 grow(PhysicsWorld::kContactOffset, PhysicsWorld::kContactOffset);
            box.lowerBound -= grow;
            box.upperBound += grow;
            query.found.clear();
            world_.QueryAABB(&query, box);
            for (b2Fixture* g : query.found) {
                Collider2D* d = colliderOf(g);
                if (!d || d == c || g->GetBody() == f->GetBody()) continue;
                const bool trigger = f->IsSensor() || g->IsSensor();
                // Ordering by serial gives a pair one key from whichever side it is found: serials
                // 7 and 3 always give 3, 7. The trigger flag is part of the key, so switching
                // isTrigger ends one pair and begins another.
                Collider2D* a = c->serial() < d->serial() ? c : d;
                Collider2D* b = a == c ? d : c;
                const Key key{a->serial(), b->serial(), trigger};
                if (now.count(key)) continue;
                if (touching(*f, *g, trigger)) now.emplace(key, Pair{a, b, trigger});
            }
        }
    }
    // Exits are queued before enters.
    std::vector<Notice> notices;
    for (auto& [key, p] : pairs_)
        if (!now.count(key)) report(p, false, notices);
    for (auto& [key, p] : now)
        if (!pairs_.count(key)) report(p, true, notices);
    // Stored before sending, because a handler may lead to forget, which edits pairs_.
    pairs_ = std::move(now);
    send(std::move(notices));
}

// Must run while the collider and its object still exist, as the notices are built from them.
void ContactTracker::forget(const Collider2D& c) {
    std::vector<Notice> notices;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            report(it->second, false, notices);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    send(std::move(notices));
}

void ContactTracker::report(const Pair& p, bool enter, std::vector<Notice>& out) const {
    GameObject& a = p.a->gameObject();
    GameObject& b = p.b->gameObject();
    out.push_back({enter, p.trigger, &a, &b});
    out.push_back({enter, p.trigger, &b, &a});
}

void ContactTracker::send(std::vector<Notice> notices) {
    queue_.insert(queue_.end(), notices.begin(), notices.end());
    // A handler may switch colliders off, which ends more pairs: those notices join
    // the queue and go out in this same pass.
    if (sending_) return;
    sending_ = true;
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Copied, since a handler may make the queue grow and move its elements.
        const Notice n = queue_[i];
        // Tested at delivery, so an object that an earlier handler switched off or destroyed hears
        // nothing.
        if (n.to->destroyPending() || !n.to->activeInHierarchy()) continue;
        for (size_t k = 0; k < n.to->components().size(); ++k) {
            Component* comp = n.to->components()[k].get();
            if (!comp) continue;
            if (n.trigger) {
                if (n.enter)
                    comp->onTriggerEnter(*n.other);
                else
                    comp->onTriggerExit(*n.other);
            } else {
                if (n.enter)
                    comp->onCollisionEnter(*n.other);
                else
                    comp->onCollisionExit(*n.other);
            }
        }
    }
    queue_.clear();
    sending_ = false;
}
