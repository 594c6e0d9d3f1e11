#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class b2World;
class Collider2D;
class GameObject;

// Which pairs of colliders touch (solid) or overlap (trigger), kept from one physics
// step to the next; a pair that begins or ends is told to both objects once.
class ContactTracker {
public:
    explicit ContactTracker(b2World& world) : world_(world) {}

    // After a step: finds the pairs of now and reports the changes.
    void update(const std::vector<Collider2D*>& colliders);
    // A collider leaves: its pairs end now, with exit notices.
    void forget(const Collider2D& c);
    size_t pairCount() const { return pairs_.size(); }

private:
    using Key = std::tuple<uint64_t, uint64_t, bool>;
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        bool trigger;
    };
    struct Notice {
        bool enter;
        bool trigger;
        GameObject* to;
        GameObject* other;
    };
    void report(const Pair& p, bool enter, std::vector<Notice>& out) const;
    void send(std::vector<Notice> notices);

    b2World& world_;
    std::map<Key, Pair> pairs_;
    std::vector<Notice> queue_;
    bool sending_ = false;
};
