/*
 * Copies the fields of one JSON object into C++ variables, with an overload for each supported
 * type, and reports what does not fit. An overload looks up its key, which also notes the key as
 * asked for, converts the value and writes the target only on success, so a missing or bad field
 * keeps its default. After the last field, finish reports the keys nobody asked for. The reader
 * points into the JSON record, so the record must outlive it.
 */
#include "data/JsonRecordReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

std::string_view jsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        // The library stores 4.0 as a float, so it gets this name too and is refused where an
        // integer is wanted.
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

namespace {
std::string expected(std::string_view what, const nlohmann::json& got) {
    return "expected " + std::string(what) + ", got " + std::string(jsonKindName(got));
}

// Each returns the value, or a problem text in `error`.
std::optional<int> toInt(const nlohmann::json& v, std::string& error) {
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // values. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
        error = "integer out of range";
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto s = v.get<int64_t>();
        // Compared in 64 bits before the cast: -2147483648 passes, -2147483649 does not.
        if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max()) return static_cast<int>(s);
        error = "integer out of range";
        return std::nullopt;
    }
    error = expected("an integer", v);
    return std::nullopt;
}

std::optional<float> toFloat(const nlohmann::json& v, std::string& error) {
    // Integers are accepted as well: 3 becomes 3.0f.
    if (!v.is_number()) {
        error = expected("a number", v);
        return std::nullopt;
    }
    const double d = v.get<double>();
    // A double can hold values a float cannot: 1e39 is refused here, before the narrowing cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        error = "number out of range";
        return std::nullopt;
    }
    return static_cast<float>(d);
}

std::optional<bool> toBool(const nlohmann::json& v, std::string& error) {
    // Only JSON's own true and false count; 0 and 1 are refused.
    if (v.is_boolean()) return v.get<bool>();
    error = expected("true or false", v);
    return std::nullopt;
}

std::optional<std::string> toString(const nlohmann::json& v, std::string& error) {
    if (!v.is_string()) {
        error = expected("a string", v);
        return std::nullopt;
    }
    // Taken by reference so that an overlong string is refused without being copied first.
    const auto& s = v.get_ref<const std::string&>();
    // The limit counts bytes, so text outside ASCII reaches it with fewer characters.
    if (s.size() > JsonRecordReader::maxStringBytes) {
        error = "string longer than " + std::to_string(JsonRecordReader::maxStringBytes / 1024) + " KiB";
        return std::nullopt;
    }
    return s;
}
}  // namespace

JsonRecordReader::JsonRecordReader(const nlohmann::json& record, std::string_view file, std::string path,
                                   DataProblems& problems)
    : file_(file), path_(std::move(path)), problems_(problems) {
    // For anything but an object, object_ stays null: find then returns nothing and finish does
    // nothing, so a record of the wrong kind gives one problem instead of one per field.
    if (record.is_object()) {
        object_ = &record;
    } else {
        problems_.add(std::string(file_) + ": " + (path_.empty() ? std::string("top level") : path_) + ": " +
                      expected("an object", record));
    }
}

std::string JsonRecordReader::where(std::string_view key) const {
    std::string out(file_);
    out += ": ";
    if (!path_.empty()) {
        out += path_;
        // An index key is joined without a dot: inside "AllyDataList[2]", "HP" gives
        // "AllyDataList[2].HP", while "[0]" gives "AllyDataList[2][0]".
        if (!key.empty() && key.front() != '[') out += '.';
    }
    out += key;
    return out;
}

void JsonRecordReader::problem(std::string_view key, std::string_view text) {
    problems_.add(where(key) + ": " + std::string(text));
}

std::string JsonRecordReader::elementPath(std::string_view key, size_t index) const {
    // Leaves out the file name, which where() puts in front when a problem is reported. Key
    // "Skill" with index 3 inside "AllyDataList[2]" gives "AllyDataList[2].Skill[3]".
    std::string out = path_;
    if (!out.empty()) out += '.';
    out += key;
    out += '[';
    out += std::to_string(index);
    out += ']';
    return out;
}

const nlohmann::json* JsonRecordReader::find(std::string_view key) {
    // Noted even when the key is absent or the record is no object, since finish compares against
    // the keys asked for.
    asked_.push_back(key);
    if (!object_) return nullptr;
    auto it = object_->find(key);
    if (it == object_->end()) return nullptr;
    // Counts keys that are present. Each key should be asked for once: a second request counts the
    // same entry again and upsets the comparison in finish.
    ++found_;
    return &*it;
}

const nlohmann::json* JsonRecordReader::findList(std::string_view key) {
    const nlohmann::json* v = find(key);
    if (!v) return nullptr;
    if (!v->is_array()) {
        problem(key, expected("an array", *v));
        return nullptr;
    }
    // Refused here, before readArray reserves space for that many values.
    if (v->size() > maxListLength) {
        problem(key, "list longer than " + std::to_string(maxListLength) + " entries");
        return nullptr;
    }
    return v;
}

void JsonRecordReader::operator()(std::string_view key, int& out) {
    if (const auto* v = find(key)) {
        std::string error;
        // On a mismatch out is left untouched, so the caller's default survives next to the
        // reported problem. The other single-value overloads follow the same pattern.
        if (auto value = toInt(*v, error)) out = *value;
        else problem(key, error);
    }
}

void JsonRecordReader::operator()(std::string_view key, float& out) {
    if (const auto* v = find(key)) {
        std::string error;
        if (auto value = toFloat(*v, error)) out = *value;
        else problem(key, error);
    }
}

void JsonRecordReader::operator()(std::string_view key, bool& out) {
    if (const auto* v = find(key)) {
        std::string error;
        if (auto value = toBool(*v, error)) out = *value;
        else problem(key, error);
    }
}

void JsonRecordReader::operator()(std::string_view key, std::string& out) {
    if (const auto* v = find(key)) {
        std::string error;
        if (auto value = toString(*v, error)) out = std::move(*value);
        else problem(key, error);
    }
}

void JsonRecordReader::operator()(std::string_view key, Vec3& out) {
    const nlohmann::json* v = findList(key);
    if (!v) return;
    if (v->size() != 3) {
        problem(key, "expected [x, y, z], got " + std::to_string(v->size()) + " numbers");
        return;
    }
    float xyz[3] = {};
    // All three numbers are tried even after a failure, so each bad one gets its own problem line;
    // out changes only when all of them fit.
    bool ok = true;
    for (size_t i = 0; i < 3; ++i) {
        std::string error;
        if (auto f = toFloat((*v)[i], error)) xyz[i] = *f;
        else {
            problem(std::string(key) + "[" + std::to_string(i) + "]", error);
            ok = false;
        }
    }
    if (ok) out = Vec3(xyz[0], xyz[1], xyz[2]);
}

template <class T, class ReadOne>
void JsonRecordReader::readArray(std::string_view key, std::vector<T>& out, ReadOne readOne) {
    const nlohmann::json* list = findList(key);
    if (!list) return;
    // Values are gathered apart from out, so a list with a bad entry leaves the previous contents
    // whole. A valid empty list does replace them.
    std::vector<T> values;
    values.reserve(list->size());
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string error;
        if (auto value = readOne((*list)[i], error)) {
            values.push_back(std::move(*value));
        } else {
            problem(std::string(key) + "[" + std::to_string(i) + "]", error);
            // Only fills the place of the bad entry; with ok false the whole list is dropped. The
            // loop goes on so that later bad entries are reported too.
            values.push_back(T{});
            ok = false;
        }
    }
    if (ok) out = std::move(values);
}

void JsonRecordReader::operator()(std::string_view key, std::vector<int>& out) { readArray(key, out, toInt); }
void JsonRecordReader::operator()(std::string_view key, std::vector<bool>& out) { readArray(key, out, toBool); }
void JsonRecordReader::operator()(std::string_view key, std::vector<std::string>& out) {
    readArray(key, out, toString);
}

void JsonRecordReader::operator()(std::string_view key, std::vector<std::array<float, 4>>& out) {
    // Each row is one value to readArray, so a problem names the row and not the number in it: a
    // string inside row 5 is reported under "EnemyGroup[5]". Reading a row stops at its first bad
    // number.
    readArray(key, out, [](const nlohmann::json& v, std::string& error) -> std::optional<std::array<float, 4>> {
        if (!v.is_array() || v.size() != 4) {
            error = v.is_array() ? "expected four numbers, got " + std::to_string(v.size())
                                 : expected("an array of four numbers", v);
            return std::nullopt;
        }
        std::array<float, 4> four{};
        for (size_t i = 0; i < 4; ++i) {
            auto f = toFloat(v[i], error);
            if (!f) return std::nullopt;
            four[i] = *f;
        }
        return four;
    });
}

// Looking the key up also keeps finish from calling it an unknown field.
void JsonRecordReader::operator()(std::string_view key, ArtOnly) {
    // Its shape belongs to the art tools; only its kind is checked here.
    if (const auto* v = find(key); v && !v->is_object()) problem(key, expected("an object", *v));
}

void JsonRecordReader::finish() {
    // With each key asked for once, equal counts mean that no key was left over, so the search
    // below runs only for records that have an unknown field.
    if (!object_ || found_ == object_->size()) return;
    for (const auto& [key, value] : object_->items()) {
        if (std::find(asked_.begin(), asked_.end(), std::string_view(key)) == asked_.end())
            problem(key, "unknown field");
    }
}
