/*
 * Writes and reads values that each carry a one-byte tag, on top of ByteWriter and ByteReader. The
 * typed reads first go through expect, which checks the tag, and then read the payload; the first
 * failure sets ok_ and error_, and later reads stop there, so the first message is kept.
 */
#include "protocol/TypedStream.h"

void TypedWriter::writeInt(int32_t v) {
    out_.u8(static_cast<uint8_t>(ValueTag::Int));
    out_.i32(v);
}

void TypedWriter::writeBool(bool v) {
    out_.u8(static_cast<uint8_t>(ValueTag::Bool));
    out_.u8(v ? 1 : 0);
}

void TypedWriter::writeString(std::string_view s) {
    out_.u8(static_cast<uint8_t>(ValueTag::String));
    out_.str(utf8Prefix(s, RoomLimits::kMaxString));
}

// Consumes the tag even on a mismatch, which does no harm because ok_ then blocks further reads.
bool TypedReader::expect(ValueTag tag, const char* what) {
    if (!ok_) return false;
    if (in_.atEnd()) {
        ok_ = false;
        error_ = std::string("short read: expected ") + what;
        return false;
    }
    uint8_t got = in_.u8();
    if (got != static_cast<uint8_t>(tag)) {
        ok_ = false;
        error_ = std::string("type mismatch: expected ") + what + ", found tag " + std::to_string(got);
        return false;
    }
    return true;
}

bool TypedReader::readInt(int32_t& v) {
    if (!expect(ValueTag::Int, "int")) return false;
    int32_t x = in_.i32();
    if (!in_.ok()) {
        ok_ = false;
        error_ = "short read: truncated int";
        return false;
    }
    // Assigned only after the payload check, so a failed read leaves the caller's value as it was.
    v = x;
    return true;
}

bool TypedReader::readBool(bool& v) {
    if (!expect(ValueTag::Bool, "bool")) return false;
    bool x = in_.boolean();
    if (!in_.ok()) {
        ok_ = false;
        error_ = "short read: truncated or invalid bool";
        return false;
    }
    v = x;
    return true;
}

bool TypedReader::readString(std::string& v) {
    if (!expect(ValueTag::String, "string")) return false;
    std::string x = in_.str(RoomLimits::kMaxString);
    if (!in_.ok()) {
        ok_ = false;
        error_ = "short read: truncated or oversized string";
        return false;
    }
    v = std::move(x);
    return true;
}

// Walks the values without keeping them. Empty input is valid, being a sequence of no values.
bool validTypedStream(std::span<const uint8_t> data) {
    ByteReader in(data);
    while (!in.atEnd()) {
        switch (static_cast<ValueTag>(in.u8())) {
            case ValueTag::Int: in.u32(); break;
            case ValueTag::Bool: in.boolean(); break;
            case ValueTag::String: in.str(RoomLimits::kMaxString); break;
            default: return false;
        }
        if (!in.ok()) return false;
    }
    return in.ok();
}

std::string_view utf8Prefix(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    // With two 3-byte characters and maxBytes 4, s[4] is a continuation byte, so n drops to 3 and
    // the first character is kept whole.
    size_t n = maxBytes;
    // Step back over continuation bytes so the cut lands before a lead byte.
    while (n > 0 && (static_cast<uint8_t>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}
