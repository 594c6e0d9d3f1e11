#include "engine/audio/ClipSampleStore.h"

#include "engine/audio/SongMemoryBudget.h"

ClipSampleStore::ClipSampleStore(ClipSamples samples)
    : samples_(std::make_shared<const ClipSamples>(std::move(samples))) {
    bytes_ = samples_->bytes();
    ready_ = true;
}

ClipSampleStore::ClipSampleStore(Maker make, size_t count) : make_(std::move(make)), count_(count) {}

ClipSampleStore::~ClipSampleStore() = default;

std::shared_ptr<SongMemoryBudget> ClipSampleStore::budget() const {
    std::lock_guard lock(budgetMutex_);
    return budget_.lock();
}

bool ClipSampleStore::joinBudget(const std::shared_ptr<SongMemoryBudget>& budget) {
    std::lock_guard lock(budgetMutex_);
    if (!budget_.expired() || !make_) return false;
    budget_ = budget;
    return true;
}

const std::shared_ptr<const ClipSamples>& ClipSampleStore::makeLocked() {
    if (!samples_) {
        auto made = std::make_shared<ClipSamples>();
        made->pcm = make_ ? make_() : std::vector<int16_t>{};
        made->pcm.resize(count_, 0);
        bytes_ = made->bytes();
        samples_ = std::move(made);
        ready_.store(true, std::memory_order_release);
    }
    return samples_;
}

std::shared_ptr<const ClipSamples> ClipSampleStore::get() {
    std::shared_ptr<SongMemoryBudget> b = budget();
    // Room first, so the songs held never add up to more than the limit.
    if (b && !isReady()) b->enforce(count_ * sizeof(int16_t));
    std::shared_ptr<const ClipSamples> held;
    {
        std::lock_guard lock(mutex_);
        held = makeLocked();
    }
    // The play it was held for has come: from now on whoever plays it holds it.
    aheadSince_ = 0;
    // Enforced while `held` keeps these samples, so the budget never takes them
    // back before the caller has them.
    if (b) {
        lastUse_ = b->stamp();
        b->enforce();
    }
    return held;
}

void ClipSampleStore::prepareAhead() {
    if (!make_) return;
    const std::shared_ptr<SongMemoryBudget> b = budget();
    const uint64_t now = b ? b->stamp() : 1;
    lastUse_ = now;
    aheadSince_ = now;
    {
        // A release that takes the lock after this sees the hold.
        std::unique_lock held(mutex_, std::try_to_lock);
        if (held.owns_lock() && samples_) return;
    }
    // Not made yet, being made, or being let go right now: made on a thread of
    // its own. The thread does not report to the budget (the next use does), so
    // that no store can end on its own render thread.
    std::lock_guard lock(aheadMutex_);
    if (ahead_.valid() && ahead_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    ahead_ = std::async(std::launch::async, [this] {
        std::lock_guard lock(mutex_);
        (void)makeLocked();
    });
}

size_t ClipSampleStore::release() {
    if (!make_) return 0;
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || !samples_ || aheadSince_ != 0 || samples_.use_count() > 1) return 0;
    // No one else holds them and new holders come only through mutex_: these are
    // the last owner's samples, freed here on the releasing thread. The fence
    // orders the free after the last reads of a holder that just let go (the
    // count above is read relaxed).
    std::atomic_thread_fence(std::memory_order_acquire);
    ready_.store(false, std::memory_order_release);
    samples_.reset();
    return bytes_.exchange(0);
}
