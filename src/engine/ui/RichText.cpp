/*
 * Turns marked-up text into lines of styled spans in one pass from left to right. Plain characters
 * gather in a pending buffer, and two stacks hold the nested colours and sizes, with the innermost
 * on top. A line break or an accepted tag first turns the buffer into a span in the style that
 * held until then. stripRichText runs the same parser and keeps just the characters, so both agree
 * on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>

#include "engine/scene/FieldCodec.h"

namespace {

enum class TagKind { None, OpenColor, CloseColor, OpenSize, CloseSize };

struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    int size = 0;
};

// Removes one pair of quotes if both ends match; a value with mixed quotes stays as it is and then
// fails to parse.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// `body` is what lies between '<' and '>'.
Tag readTag(std::string_view body) {
    // The kind stays None for an unknown name or a bad value, which tells the parser to show the
    // tag as written.
    Tag tag;
    if (body == "/color") {
        tag.kind = TagKind::CloseColor;
    } else if (body == "/size") {
        tag.kind = TagKind::CloseSize;
    } else if (body.starts_with("color=")) {
        Color c;
        if (fieldcodec_detail::parseHexColor(std::string(unquote(body.substr(6))), c)) {
            tag.kind = TagKind::OpenColor;
            tag.color = c;
        }
    } else if (body.starts_with("size=")) {
        const std::string_view v = unquote(body.substr(5));
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The number must fill the whole value: "12px" is refused because parsing stops at the p,
        // and so are 0, negative sizes and sizes above 512.
        if (ec == std::errc() && end == v.data() + v.size() && n > 0 && n <= kMaxRichTextSize) {
            tag.kind = TagKind::OpenSize;
            tag.size = n;
        }
    }
    return tag;
}

}  // namespace

std::vector<RichLine> parseRichText(std::string_view text, Color baseColor, int baseSize) {
    if (text.size() > kMaxRichTextBytes) text = text.substr(0, kMaxRichTextBytes);
    // The bottom entry of each stack is the base style and is never popped, so back() is valid
    // throughout.
    std::vector<Color> colors{baseColor};
    std::vector<int> sizes{baseSize};
    std::vector<RichLine> lines(1);
    lines.back().size = baseSize;
    std::string pending;

    // Must run before a stack changes, because the span takes its style from the stack tops.
    auto flush = [&] {
        if (pending.empty()) return;
        lines.back().spans.push_back({std::move(pending), colors.back(), sizes.back()});
        pending.clear();
    };

    size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '\n') {
            flush();
            lines.emplace_back();
            lines.back().size = sizes.back();
            ++i;
            continue;
        }
        if (ch == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t nextOpen = text.find('<', i + 1);
            // Another '<' before the next '>' makes this one plain text: in "1 < 2 <size=40>" the
            // first bracket is shown and the second still opens a tag.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
                const Tag tag = readTag(text.substr(i + 1, close - i - 1));
                bool used = true;
                switch (tag.kind) {
                    case TagKind::OpenColor: {
                        flush();
                        Color c = tag.color;
                        c.a *= baseColor.a;  // a fading text fades its coloured words too
                        colors.push_back(c);
                        break;
                    }
                    case TagKind::OpenSize: flush(); sizes.push_back(tag.size); break;
                    case TagKind::CloseColor:
                        if (colors.size() > 1) { flush(); colors.pop_back(); } else used = false;
                        break;
                    case TagKind::CloseSize:
                        if (sizes.size() > 1) { flush(); sizes.pop_back(); } else used = false;
                        break;
                    case TagKind::None: used = false; break;
                }
                if (used) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a refused tag this adds just the '<'; the rest of it follows character by character.
        pending.push_back(ch);
        ++i;
    }
    flush();
    return lines;
}

std::string stripRichText(std::string_view text) {
    std::string out;
    for (const RichLine& line : parseRichText(text, Color{}, 1)) {
        for (const RichSpan& s : line.spans) out += s.text;
        out.push_back('\n');
    }
    // The loop ends each line with a break, one more than the text had.
    if (!out.empty()) out.pop_back();
    return out;
}
