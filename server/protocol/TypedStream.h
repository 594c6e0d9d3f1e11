#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Protocol.h"
#include "protocol/Wire.h"

// The ordered stream of typed values a networked object writes each tick and
// its copies read back in the same order. Every value carries its tag, so a
// reader that expects an int where a bool was written fails instead of
// misreading bytes.
class TypedWriter {
public:
    void writeInt(int32_t v);
    void writeBool(bool v);
    // Strings longer than the protocol's limit are cut at the limit, on a
    // character boundary.
    void writeString(std::string_view s);

    const std::vector<uint8_t>& bytes() const { return out_.bytes; }
    std::vector<uint8_t> take() { return std::move(out_.bytes); }
    void clear() { out_.bytes.clear(); }

private:
    ByteWriter out_;
};

class TypedReader {
public:
    explicit TypedReader(std::span<const uint8_t> data) : in_(data) {}

    // Each returns false (and leaves the stream failed) on a short read or a
    // value of another type; the out value is then untouched.
    bool readInt(int32_t& v);
    bool readBool(bool& v);
    bool readString(std::string& v);

    bool hasMore() const { return ok_ && !in_.atEnd(); }
    bool ok() const { return ok_; }
    // What went wrong first, for the desync report.
    const std::string& error() const { return error_; }

private:
    bool expect(ValueTag tag, const char* what);
    ByteReader in_;
    bool ok_ = true;
    std::string error_;
};

// Whether bytes are a well-formed sequence of typed values (the server relays
// nothing else).
bool validTypedStream(std::span<const uint8_t> data);

// The longest prefix of s, at most maxBytes, that does not split a UTF-8 character.
std::string_view utf8Prefix(std::string_view s, size_t maxBytes);
