#pragma once

#include <charconv>
#include <string>
#include <string_view>

// Builds save-slot keys such as "AllyStates12Skill3" (plain decimal, no leading
// zeros) in one reused buffer. The view returned lives until the next call.
class SaveKey {
public:
    std::string_view operator()(std::string_view a, int n) {
        buffer_.assign(a);
        appendNumber(n);
        return buffer_;
    }
    std::string_view operator()(std::string_view a, int n, std::string_view b) {
        operator()(a, n);
        buffer_ += b;
        return buffer_;
    }
    std::string_view operator()(std::string_view a, int n, std::string_view b, int k) {
        operator()(a, n, b);
        appendNumber(k);
        return buffer_;
    }

private:
    void appendNumber(int n) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        buffer_.append(digits, end);
    }

    std::string buffer_;
};
