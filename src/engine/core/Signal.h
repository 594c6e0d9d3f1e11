#pragma once

#include <functional>
#include <memory>
#include <vector>

// A list of callbacks. A callback registered with an owner's life token is skipped
// and dropped once the owner is gone, so a destroyed component is never called.
// Callbacks may add or remove callbacks while the signal is being sent: removed
// ones are not called again, added ones wait for the next send.
template <class... Args>
class Signal {
public:
    using Token = int;

    Token add(std::function<void(Args...)> fn, std::weak_ptr<void> owner = {}) {
        const bool owned = !owner.expired();
        slots_.push_back({nextToken_, std::move(fn), std::move(owner), owned});
        return nextToken_++;
    }

    void remove(Token token) {
        for (auto& s : slots_)
            if (s.token == token) s.fn = nullptr;
    }

    void send(Args... args) {
        const size_t count = slots_.size();
        for (size_t i = 0; i < count && i < slots_.size(); ++i) {
            if (!slots_[i].fn) continue;
            if (slots_[i].owned && slots_[i].owner.expired()) {
                slots_[i].fn = nullptr;
                continue;
            }
            auto fn = slots_[i].fn;  // the callback may remove itself
            fn(args...);
        }
        std::erase_if(slots_, [](const Slot& s) { return !s.fn; });
    }

    size_t size() const {
        size_t n = 0;
        for (auto& s : slots_)
            if (s.fn && !(s.owned && s.owner.expired())) ++n;
        return n;
    }

private:
    struct Slot {
        Token token;
        std::function<void(Args...)> fn;
        std::weak_ptr<void> owner;
        bool owned;
    };
    std::vector<Slot> slots_;
    Token nextToken_ = 1;
};
