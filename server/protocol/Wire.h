#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Little-endian byte writer and a bounded reader. A read past the end, or a
// string longer than its limit, makes the reader fail: every later read
// returns zero/empty and ok() stays false, so a decoder checks once at the end.
class ByteWriter {
public:
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void u64(uint64_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // u16 length + bytes; the caller keeps strings within the protocol limits.
    void str(std::string_view s);
    void raw(std::span<const uint8_t> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
    // Overwrites a u16 written earlier (counts known only at the end).
    void patchU16(size_t at, uint16_t v);
    size_t size() const { return bytes.size(); }

    std::vector<uint8_t> bytes;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    uint64_t u64();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    bool boolean();  // only 0 and 1 are booleans
    std::string str(size_t maxLength);
    std::span<const uint8_t> raw(size_t n);

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    size_t remaining() const { return ok_ ? data_.size() - pos_ : 0; }
    bool atEnd() const { return remaining() == 0; }

private:
    bool take(size_t n);
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool ok_ = true;
};
