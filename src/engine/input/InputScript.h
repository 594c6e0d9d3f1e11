#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/input/Input.h"

// One line of an input script:
//   <frame> tap X Y | tap NAME | down X Y | move X Y | up | key K [FRAMES]
// where <frame> is an absolute frame number or +N (N frames after the previous
// line), X and Y are canvas units (828 x 1475, origin bottom-left) and K is z,
// left, right, up or down.
struct InputCommand {
    enum class Kind { TapAt, TapNamed, Down, Move, Up, Key };
    Kind kind = Kind::TapAt;
    int64_t frame = 0;
    Vec2 at;               // canvas units
    std::string name;      // TapNamed
    Key key = Key::Z;      // Key
    int64_t duration = 1;  // Key: frames held
    int line = 0;
};

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole script; throws InputScriptError naming the first bad line.
std::vector<InputCommand> parseInputScript(std::string_view text, std::string_view sourceName = "input");
std::vector<InputCommand> loadInputScript(const std::filesystem::path& file);

std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);
