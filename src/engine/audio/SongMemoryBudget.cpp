/*
 * Tracks sample stores by weak pointer, so counting a song never keeps it alive. Tracking a store,
 * changing the limit or announcing incoming bytes all lead to one pass under the mutex: it prunes
 * dead stores, lapses surplus holds, then releases stores by age until the total fits. Freed
 * memory is handed back afterwards, outside the lock.
 */
#include "engine/audio/SongMemoryBudget.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/audio/ClipSampleStore.h"
#include "engine/audio/FreedMemory.h"

void SongMemoryBudget::track(const std::shared_ptr<ClipSampleStore>& store) {
    if (!store || !store->joinBudget(shared_from_this())) return;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(stores_, [](const std::weak_ptr<ClipSampleStore>& s) { return s.expired(); });
        stores_.push_back(store);
    }
    // The mutex is not recursive and enforce locks it again, so the block above must end first.
    enforce();
}

void SongMemoryBudget::setLimit(size_t bytes) {
    {
        std::lock_guard lock(mutex_);
        limit_ = bytes;
    }
    enforce();
}

size_t SongMemoryBudget::limit() const {
    std::lock_guard lock(mutex_);
    return limit_;
}

size_t SongMemoryBudget::renderedBytes() const {
    std::lock_guard lock(mutex_);
    size_t total = 0;
    for (const auto& weak : stores_)
        if (auto s = weak.lock()) total += s->bytes();
    return total;
}

// The caller must hold mutex_. The returned pointers keep the stores alive while they are
// examined.
std::vector<std::shared_ptr<ClipSampleStore>> SongMemoryBudget::liveStores() {
    std::vector<std::shared_ptr<ClipSampleStore>> live;
    std::erase_if(stores_, [&](const std::weak_ptr<ClipSampleStore>& weak) {
        auto s = weak.lock();
        if (!s) return true;
        live.push_back(std::move(s));
        return false;
    });
    return live;
}

void SongMemoryBudget::enforce(size_t incoming) {
    if (letGoOverLimit(incoming) > 0) returnFreedMemory();
}

size_t SongMemoryBudget::letGoOverLimit(size_t incoming) {
    // Declared before the lock so the stores are dropped after it: a store that
    // ends here waits for its render ahead, and must not keep the budget locked.
    std::vector<std::shared_ptr<ClipSampleStore>> live;
    std::lock_guard lock(mutex_);
    live = liveStores();

    // Stamps are read once: other threads may use a song while this sorts.
    using Stamped = std::pair<uint64_t, ClipSampleStore*>;
    std::vector<Stamped> held;
    for (const auto& s : live)
        if (const uint64_t since = s->heldAheadSince(); since != 0) held.emplace_back(since, s.get());
    if (held.size() > kMaxHeldAhead) {
        // Newest holds first, so the ones past the first kMaxHeldAhead are the oldest.
        std::sort(held.begin(), held.end(), std::greater<>());
        for (size_t i = kMaxHeldAhead; i < held.size(); ++i) held[i].second->lapseAhead();
    }

    size_t total = incoming;
    for (const auto& s : live) total += s->bytes();
    if (total <= limit_) return 0;
    std::vector<Stamped> byAge;
    for (const auto& s : live)
        if (s->bytes() > 0) byAge.emplace_back(s->lastUse(), s.get());
    std::sort(byAge.begin(), byAge.end());
    size_t freed = 0;
    for (const auto& [used, s] : byAge) {
        // With 40 MiB counted against a 32 MiB limit, this stops once 8 MiB are freed; a store
        // that returns 0 is passed over.
        if (total <= freed + limit_) break;
        freed += s->release();
    }
    return freed;
}
