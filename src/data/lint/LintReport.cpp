/*
 * Builds the report lines for the content rules and the record names that go into them. The three
 * size rules compare a table's entry count with a bound and hand a finished message to add, which
 * joins the parts and appends one line to lines_. Lines stay in the order the rules ran, and
 * repeats are not merged.
 */
#include "data/lint/LintReport.h"

namespace {
std::string entries(size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }
}  // namespace

void LintReport::add(std::string_view file, std::string_view record, std::string_view message) {
    std::string line(file);
    line += ": ";
    // A problem of the whole file has no record; leaving the part out avoids an empty name between
    // two colons.
    if (!record.empty()) {
        line += record;
        line += ": ";
    }
    line += message;
    lines_.push_back(std::move(line));
}

void LintReport::atLeast(std::string_view file, std::string_view table, size_t size, size_t needed,
                         std::string_view why) {
    // The bound itself passes: with needed 3, a size of 2 is reported and 3 is not.
    if (size < needed)
        add(file, table, "has " + entries(size) + "; at least " + std::to_string(needed) + " are needed (" +
                             std::string(why) + ")");
}

void LintReport::atMost(std::string_view file, std::string_view table, size_t size, size_t limit,
                        std::string_view why) {
    if (size > limit)
        add(file, table, "has " + entries(size) + "; at most " + std::to_string(limit) + " are allowed (" +
                             std::string(why) + ")");
}

void LintReport::exactly(std::string_view file, std::string_view table, size_t size, size_t needed,
                         std::string_view why) {
    if (size != needed)
        add(file, table, "has " + entries(size) + "; exactly " + std::to_string(needed) + " are needed (" +
                             std::string(why) + ")");
}

std::string at(std::string_view list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

std::string at(std::string_view list, size_t index, std::string_view field) {
    return at(list, index) + "." + std::string(field);
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }
