#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/StoreError.h"

// Persistent map from string keys to int, float or string values: the save slot's
// storage. A missing key (or a key holding another kind) reads as 0, 0.0 or "".
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual int getInt(std::string_view key) const = 0;
    virtual float getFloat(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteAll() = 0;

    // Transactions nest; only the outermost commit writes. See StoreTransaction.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // A number that changes whenever what the store holds may have changed (a
    // write of another value, a deletion, a rollback), never the same for two
    // stores of the process: a caller that saw this number after its own writes
    // knows the store still holds them. 0: the store keeps none, assume nothing.
    virtual uint64_t revision() const { return 0; }

protected:
    static uint64_t nextRevision() {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }
};

// Scope that makes a group of writes atomic: committed by commit(), rolled back
// when the scope ends without it (an exception in the middle of a save leaves the
// previous save whole).
class StoreTransaction {
public:
    explicit StoreTransaction(KeyValueStore& store) : store_(store) { store_.begin(); }
    ~StoreTransaction() {
        if (!done_) store_.rollback();
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    void commit() {
        if (!done_) {
            done_ = true;
            store_.commit();
        }
    }

private:
    KeyValueStore& store_;
    bool done_ = false;
};
