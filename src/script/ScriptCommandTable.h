#pragma once

#include <string>
#include <string_view>
#include <vector>

// What each command keyword needs of its line. A line that does not fit (too
// few fields, text where a number belongs) is shown as a message instead of
// run, and the content checker reports it.
struct ScriptCommandShape {
    std::string_view keyword;
    size_t minFields;
    // One letter per field after the keyword: i integer, f number, b block
    // number (integer >= 0), s text, anything else unchecked. Fields beyond the
    // pattern or missing optional fields are not checked.
    std::string_view pattern;
};

// The shape of `keyword`, or null when it is no command (a message line).
const ScriptCommandShape* findScriptCommand(std::string_view keyword);
// All keywords, in table order (for the checker's spelling hints).
const std::vector<ScriptCommandShape>& scriptCommands();

// Empty when the fields fit their command; otherwise why they do not.
std::string scriptLineProblem(const ScriptCommandShape& shape, const std::vector<std::string>& fields);
