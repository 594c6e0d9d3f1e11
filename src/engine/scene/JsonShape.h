#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The shape of a JSON text, read without parsing it, so that a hostile file can
// be refused before the parser or the loaders built on it spend the stack or
// memory on it.
struct JsonShape {
    int depth = 0;       // deepest nesting of arrays and objects
    size_t values = 0;   // about how many values it holds (an upper bound)
    size_t members = 0;  // keys of objects, the costly values once parsed
};

JsonShape jsonShapeOf(std::string_view text);

// Limits on one scene or map file (and on JSON held in a map's text
// properties), far above any real content and the same as the data files'.
struct SceneFileLimits {
    static constexpr std::uintmax_t maxBytes = 32u * 1024u * 1024u;
    static constexpr int maxDepth = 32;
    // Values in one file (at least 16 bytes each once parsed; a map's tile
    // data is most of them) and keys of objects (about 100 bytes each).
    static constexpr size_t maxValues = 4u * 1024u * 1024u;
    static constexpr size_t maxMembers = 256u * 1024u;
    // Objects built from one file (scene objects, or a map's editor objects).
    static constexpr size_t maxObjects = 50000;
};
