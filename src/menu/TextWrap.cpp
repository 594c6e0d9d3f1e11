/*
 * Inserts line breaks by walking the UTF-8 text one character at a time and adding up estimated
 * widths, restarting the sum at each break.
 */
#include "menu/TextWrap.h"

namespace {
// Length of the UTF-8 sequence starting with byte `c` (1 for a stray byte).
size_t sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

bool closesLine(std::string_view ch) {
    static constexpr std::string_view kClosing[] = {"、", "。", "，", "．", "」", "』", "）", "！", "？", "ー", "…", ",", ".", ")", "!", "?"};
    for (std::string_view c : kClosing)
        if (ch == c) return true;
    return false;
}
}  // namespace

std::string wrapText(std::string_view text, int fontSize, float width) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    float used = 0.0f;
    const float em = static_cast<float>(fontSize);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            out += '\n';
            used = 0.0f;
            ++i;
            continue;
        }
        if (text[i] == '<') {
            const size_t end = text.find('>', i);
            // An unclosed '<' gives an empty tag, which matches nothing below, so it is printed as
            // an ordinary character.
            const std::string_view tag = end == std::string_view::npos ? std::string_view{} : text.substr(i, end - i + 1);
            if (tag.starts_with("<color") || tag.starts_with("</color") || tag == "<b>" || tag == "</b>") {
                out += tag;
                i = end + 1;
                continue;
            }
        }
        // Clamped so that a sequence cut off at the end does not run past the text.
        const size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view ch = text.substr(i, n);
        const float w = n == 1 ? em * 0.55f : em;
        // At size 20 and width 100 five full-width characters fit exactly and a sixth starts a new
        // line, unless it is closing punctuation. Testing used > 0 keeps a character wider than
        // the line from leaving an empty line before it.
        if (used > 0.0f && used + w > width && !closesLine(ch)) {
            out += '\n';
            used = 0.0f;
        }
        out += ch;
        used += w;
        i += n;
    }
    return out;
}
