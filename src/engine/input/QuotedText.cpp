/*
 * Escapes text piece by piece, where a piece is one character or one escape, and stops before the
 * piece that would pass the limit. Neither a character nor an escape is therefore ever cut in
 * half.
 */
#include "engine/input/QuotedText.h"

#include <cstdio>

namespace {
// Length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t utf8Length(std::string_view text, size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t n = 0;
    // C0 and C1 are left out because they could only begin overlong forms.
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3;
    else if (b >= 0xF0 && b <= 0xF4) n = 4;
    else return 0;
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}
}  // namespace

std::string quotedPrefix(std::string_view text, size_t maxBytes) {
    std::string out = "\"";
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t take = 1;
        if (b >= 0x80) take = utf8Length(text, i);
        std::string piece;
        if (b == '"' || b == '\\') {
            piece = {'\\', static_cast<char>(b)};
        } else if (b == '\t') {
            piece = "\\t";
        } else if (b < 0x20 || b == 0x7F || take == 0) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            piece = hex;
            // Moves on by a single byte, so a valid character right after a broken one is still
            // recognised.
            take = 1;
        } else {
            piece = text.substr(i, take);
        }
        // The opening quote is not counted towards the limit, but escapes count at their written
        // length: a control byte takes 4.
        if (out.size() - 1 + piece.size() > maxBytes) break;
        out += piece;
        i += take;
    }
    out += '"';
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}
