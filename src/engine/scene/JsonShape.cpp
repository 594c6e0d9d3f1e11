/*
 * Estimates the nesting, value count and key count of a JSON text in one pass over its characters,
 * ignoring brackets, commas and colons inside strings and without checking that the text is well
 * formed.
 */
#include "engine/scene/JsonShape.h"

#include <algorithm>

// {"a":[1,2]} gives depth 2 and one member; two opening brackets, one comma and the final addition
// make 4 values.
JsonShape jsonShapeOf(std::string_view text) {
    JsonShape shape;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    bool any = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; any = true; break;
            case '[':
            case '{':
                shape.depth = std::max(shape.depth, ++depth);
                ++shape.values;
                break;
            case ']':
            case '}': --depth; break;
            case ',': ++shape.values; break;
            case ':': ++shape.members; break;
            case ' ': case '\t': case '\n': case '\r': break;
            default: any = true; break;
        }
    }
    // A lone scalar, or the last element after the final comma.
    if (any) ++shape.values;
    return shape;
}
