#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Problems found by the content rules, one line each:
//   "<file>: <record>: <what is wrong>"
// so an author can go straight to the record.
class LintReport {
public:
    void add(std::string_view file, std::string_view record, std::string_view message);

    // Size rules on a whole table; `why` says what needs the size.
    void atLeast(std::string_view file, std::string_view table, size_t size, size_t needed, std::string_view why);
    void atMost(std::string_view file, std::string_view table, size_t size, size_t limit, std::string_view why);
    void exactly(std::string_view file, std::string_view table, size_t size, size_t needed, std::string_view why);

    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }

private:
    std::vector<std::string> lines_;
};

// "List[i]" and "List[i].Field" record names.
std::string at(std::string_view list, size_t index);
std::string at(std::string_view list, size_t index, std::string_view field);
// A quoted text for messages: "名前".
std::string inQuotes(std::string_view text);
