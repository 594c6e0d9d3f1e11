#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class ClipSampleStore;

// Keeps rendered songs within a number of bytes. Once the songs' samples add up
// to more, the least recently used ones that no one holds (no mixer source, no
// caller, no play prepared ahead) are let go, to be rendered again when next
// asked for. Songs held stay, even past the limit. Checked before a song renders
// (making room for it), at every use of a song and whenever the limit changes.
class SongMemoryBudget : public std::enable_shared_from_this<SongMemoryBudget> {
public:
    static constexpr size_t kDefaultLimitBytes = size_t{32} << 20;
    // Songs prepared ahead and never played would be held for good: past this
    // many, the oldest holds lapse.
    static constexpr size_t kMaxHeldAhead = 8;

    explicit SongMemoryBudget(size_t limitBytes = kDefaultLimitBytes) : limit_(limitBytes) {}

    // Counts `store` from now on (stores that cannot be made again are ignored,
    // as is a store already counted by another budget).
    void track(const std::shared_ptr<ClipSampleStore>& store);

    void setLimit(size_t bytes);
    size_t limit() const;
    // Bytes of song samples rendered and held now.
    size_t renderedBytes() const;

    // A fresh stamp for "used now" (later stamps are more recent).
    uint64_t stamp() { return ++clock_; }
    // Lets songs go, least recently used first, until within the limit with
    // `incoming` bytes more (a song about to be rendered).
    void enforce(size_t incoming = 0);

private:
    std::vector<std::shared_ptr<ClipSampleStore>> liveStores();
    // Returns the bytes let go.
    size_t letGoOverLimit(size_t incoming);

    mutable std::mutex mutex_;
    size_t limit_;
    std::vector<std::weak_ptr<ClipSampleStore>> stores_;
    std::atomic<uint64_t> clock_{0};
};
