/*
 * Keeps values in two maps: committed_ holds the settled state, and pending_ is a full copy made
 * when the outermost transaction begins. live() and view() choose between them by depth_, so
 * setters and getters work the same inside a transaction and outside one.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/store/KeyValueStore.h"

// In-memory store with the same semantics as SqliteStore (missing or other-kind
// keys read as defaults, transactions all-or-nothing). For tests and benchmarks.
class MemoryStore final : public KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    void setInt(std::string_view key, int value) override {
        changed();
        live()[std::string(key)] = value;
    }
    void setFloat(std::string_view key, float value) override {
        changed();
        live()[std::string(key)] = value;
    }
    void setString(std::string_view key, std::string_view value) override {
        changed();
        live()[std::string(key)] = std::string(value);
    }

    int getInt(std::string_view key) const override { return get<int>(key, 0); }
    float getFloat(std::string_view key) const override { return get<float>(key, 0.0f); }
    std::string getString(std::string_view key) const override { return get<std::string>(key, {}); }

    // True for a key of any kind, even where a getter for another kind would return its default.
    bool hasKey(std::string_view key) const override { return view().count(std::string(key)) > 0; }
    void deleteAll() override {
        changed();
        live().clear();
    }

    void begin() override {
        // Only the outermost begin copies; nested ones go on writing to the same pending_.
        if (depth_++ == 0) pending_ = committed_;
    }
    void commit() override {
        // With two begins, the first commit lowers depth_ from 2 to 1 and the second publishes. No
        // changed() is needed, as readers already saw pending_. Without an open transaction this
        // does nothing.
        if (depth_ > 0 && --depth_ == 0) committed_ = std::move(pending_);
    }
    void rollback() override {
        if (depth_ > 0 && --depth_ == 0) {
            changed();
            pending_.clear();
        }
    }
    uint64_t revision() const override {
        // Drawn only when asked, so a run of writes costs one number. nextRevision() starts at 1,
        // which leaves 0 free as the marker.
        if (revision_ == 0) revision_ = nextRevision();
        return revision_;
    }

    // Every committed entry, in key order (tests compare whole saves with it).
    const std::map<std::string, Value, std::less<>>& entries() const { return committed_; }

private:
    std::map<std::string, Value, std::less<>>& live() { return depth_ > 0 ? pending_ : committed_; }
    const std::map<std::string, Value, std::less<>>& view() const { return depth_ > 0 ? pending_ : committed_; }

    template <class T>
    T get(std::string_view key, T fallback) const {
        const auto& m = view();
        // The std::less<> comparator lets find() take the view without building a string.
        auto it = m.find(key);
        if (it == m.end()) return fallback;
        if (const T* v = std::get_if<T>(&it->second)) return *v;
        return fallback;
    }

    std::map<std::string, Value, std::less<>> committed_;
    std::map<std::string, Value, std::less<>> pending_;
    int depth_ = 0;
    mutable uint64_t revision_ = 0;  // 0: changed since last asked

    void changed() { revision_ = 0; }
};
