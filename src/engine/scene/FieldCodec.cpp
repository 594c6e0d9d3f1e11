/*
 * Turns "#rrggbb" or "#rrggbbaa" text into four floats in 0..1 for the Color codec, writing the
 * result only once every digit has parsed.
 */
#include "engine/scene/FieldCodec.h"

namespace fieldcodec_detail {
bool parseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Six digits fill three slots, so alpha stays 1: "#ff8000" gives 1, 128/255, 0, 1.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = hex(text[1 + i * 2]), lo = hex(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
}  // namespace fieldcodec_detail
