/*
 * Appends integers least significant byte first and reads them back the same way. The read methods
 * pass through take, which checks the space left before pos_ moves, so a failed read does not
 * advance past the data.
 */
#include "protocol/Wire.h"

void ByteWriter::u16(uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::u64(uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Cuts at 65535 bytes so that the u16 length always matches the bytes that follow.
void ByteWriter::str(std::string_view s) {
    size_t n = s.size() > 0xFFFF ? 0xFFFF : s.size();
    u16(static_cast<uint16_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

void ByteWriter::patchU16(size_t at, uint16_t v) {
    if (at + 2 > bytes.size()) return;
    bytes[at] = static_cast<uint8_t>(v);
    bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}

bool ByteReader::take(size_t n) {
    // pos_ never exceeds the size, so the subtraction cannot wrap, whereas pos_ + n could for a
    // huge n.
    if (!ok_ || data_.size() - pos_ < n) {
        ok_ = false;
        return false;
    }
    return true;
}

uint8_t ByteReader::u8() {
    if (!take(1)) return 0;
    return data_[pos_++];
}

uint16_t ByteReader::u16() {
    if (!take(2)) return 0;
    uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t ByteReader::u32() {
    if (!take(4)) return 0;
    uint32_t v = 0;
    // Bytes 34 12 00 00 give 0x34 | 0x12 << 8 = 0x1234.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
}

uint64_t ByteReader::u64() {
    if (!take(8)) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return v;
}

bool ByteReader::boolean() {
    uint8_t v = u8();
    if (v > 1) ok_ = false;
    return v == 1;
}

std::string ByteReader::str(size_t maxLength) {
    uint16_t n = u16();
    if (!ok_) return {};
    // The limit is tested before the string is built, so an oversized length allocates nothing.
    if (n > maxLength || !take(n)) {
        ok_ = false;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return s;
}

std::span<const uint8_t> ByteReader::raw(size_t n) {
    if (!take(n)) return {};
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
}
