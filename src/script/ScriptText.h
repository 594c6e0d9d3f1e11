#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The event-script text format: a script is an array of blocks, a block is
// split into lines at line feeds, a line into fields at colons (no escaping).
namespace ScriptText {
// Content is trusted in shape but not in size: longer blocks are cut here.
inline constexpr size_t kMaxLines = 4096;
inline constexpr size_t kMaxFields = 256;

std::vector<std::string> lines(std::string_view block);
// A whole script written as one text (as map editors hold it): blocks are
// separated by lines of just "---".
std::vector<std::string> blocks(std::string_view script);
std::vector<std::string> fields(std::string_view line);

// Every "zuda" becomes "dero" (done to a block before it runs, and kept).
void replaceNames(std::string& block);

// A message text as shown: ";" breaks the line, "[P]" is the player's name.
std::string messageText(std::string_view text, std::string_view playerName);

// Decimal integers and fractions with a point, nothing else around them.
std::optional<int> toInt(std::string_view field);
std::optional<float> toFloat(std::string_view field);

// A field whose command shape was already checked: its value, 0 if it is none.
inline int number(std::string_view field) { return toInt(field).value_or(0); }
inline float decimal(std::string_view field) { return toFloat(field).value_or(0.0f); }
}  // namespace ScriptText
