#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/ClipSamples.h"

class SongMemoryBudget;

// Where a clip's samples live. Either they are given at once and kept for good
// (effects, clips made in code), or a maker makes them on first use and they may
// be let go and made again, the same, when next asked for (songs). Whoever asks
// gets shared ownership of the buffer: letting go only drops the store's own
// hold, so samples never vanish under the mixer, and samples someone still holds
// are never let go (they would only be made twice).
class ClipSampleStore {
public:
    using Maker = std::function<std::vector<int16_t>()>;

    explicit ClipSampleStore(ClipSamples samples);
    // Whatever `make` returns is cut or padded with silence to `count` samples.
    ClipSampleStore(Maker make, size_t count);
    // Waits for a render ahead still running.
    ~ClipSampleStore();
    ClipSampleStore(const ClipSampleStore&) = delete;
    ClipSampleStore& operator=(const ClipSampleStore&) = delete;

    // The samples, made first (on the calling thread) when not held. Counts as a
    // use for the budget, which may then let other songs go.
    std::shared_ptr<const ClipSamples> get();
    // Makes the samples on a thread of its own, and keeps them from the budget
    // until they are next asked for: they are wanted for a play about to come.
    void prepareAhead();
    // The budget's hold for a play ahead lapses (too many are held).
    void lapseAhead() { aheadSince_.store(0); }

    bool isReady() const { return ready_.load(std::memory_order_acquire); }
    bool canRemake() const { return static_cast<bool>(make_); }
    // Bytes of samples the store holds now.
    size_t bytes() const { return bytes_.load(); }
    // The budget's stamp of the last use, and of the hold ahead (0: none).
    uint64_t lastUse() const { return lastUse_.load(); }
    uint64_t heldAheadSince() const { return aheadSince_.load(); }

    // Lets the samples go if they can be made again, no one else holds them, no
    // play ahead wants them and no render is running; returns the bytes freed.
    size_t release();

    // The budget that counts this store's samples; the first one to ask keeps it.
    bool joinBudget(const std::shared_ptr<SongMemoryBudget>& budget);

private:
    // With mutex_ held.
    const std::shared_ptr<const ClipSamples>& makeLocked();
    std::shared_ptr<SongMemoryBudget> budget() const;

    const Maker make_;
    const size_t count_ = 0;
    mutable std::mutex mutex_;  // held through a render
    std::shared_ptr<const ClipSamples> samples_;
    std::atomic<bool> ready_{false};
    std::atomic<size_t> bytes_{0};
    std::atomic<uint64_t> lastUse_{0};
    std::atomic<uint64_t> aheadSince_{0};
    mutable std::mutex budgetMutex_;
    std::weak_ptr<SongMemoryBudget> budget_;
    std::mutex aheadMutex_;
    // Last, so it goes first: its destructor waits for a render still running.
    std::future<void> ahead_;
};
