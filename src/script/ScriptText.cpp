/*
 * Cuts script text into blocks, lines and fields, and reads numbers out of single fields. The
 * three cutting functions share one splitter with a limit on the parts, and the text substitutions
 * share one replacement loop. The number readers accept a field only as a whole; the header's
 * number and decimal turn a refusal into 0. Nothing is kept between calls.
 */
#include "script/ScriptText.h"

#include <charconv>
#include <cmath>

namespace ScriptText {

namespace {
// The last part allowed takes the rest uncut: "a:b:c" with limit 2 gives "a" and "b:c". Empty text
// gives one empty part, so the result is not empty.
std::vector<std::string> split(std::string_view text, char separator, size_t limit) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (parts.size() + 1 == limit || at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

std::vector<std::string> lines(std::string_view block) { return split(block, '\n', kMaxLines); }

std::vector<std::string> blocks(std::string_view script) {
    std::vector<std::string> out(1);
    for (const auto& line : split(script, '\n', kMaxLines * 4)) {
        if (line == "---" || line == "---\r") {
            out.emplace_back();
            continue;
        }
        // The line feed is added only once the block has text, so empty lines at its start are
        // dropped.
        if (!out.back().empty()) out.back() += '\n';
        out.back() += line;
    }
    return out;
}

std::vector<std::string> fields(std::string_view line) { return split(line, ':', kMaxFields); }

void replaceNames(std::string& block) { replaceAll(block, "zuda", "dero"); }

std::string messageText(std::string_view text, std::string_view playerName) {
    std::string shown(text);
    // Line breaks come first, so a ";" inside the player's name is shown as typed.
    replaceAll(shown, ";", "\n");
    replaceAll(shown, "[P]", playerName);
    return shown;
}

// The parse must reach the end of the field: "12a", " 12", "+12" and a number too large for int
// all give nothing.
std::optional<int> toInt(std::string_view field) {
    int value = 0;
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> toFloat(std::string_view field) {
    if (field.empty()) return std::nullopt;
    // Digits with at most one point and an optional leading minus.
    size_t i = field[0] == '-' ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < field.size(); ++i) {
        if (field[i] >= '0' && field[i] <= '9')
            digits = true;
        else if (field[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // The scan above keeps out forms that from_chars would accept, such as "1e5" or "inf". A lone
    // "-" or "." gets this far but has no digit.
    if (!digits) return std::nullopt;
    float value = 0.0f;
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace ScriptText
