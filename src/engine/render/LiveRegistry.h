#pragma once

#include <cstdint>
#include <map>

// Every instance of a drawing component, in creation order, so the drawer can find
// them without a walk of the scene tree. Instances add themselves when made
// (copies too: a copy is a new creation) and remove themselves when destroyed.
template <class T>
class LiveRegistry {
public:
    uint64_t add(T* item) {
        const uint64_t serial = ++next_;
        items_[serial] = item;
        return serial;
    }
    void remove(uint64_t serial) { items_.erase(serial); }
    template <class F>
    void forEach(F&& f) const {
        for (auto& [serial, item] : items_) f(item);
    }
    size_t size() const { return items_.size(); }

private:
    std::map<uint64_t, T*> items_;
    uint64_t next_ = 0;
};
