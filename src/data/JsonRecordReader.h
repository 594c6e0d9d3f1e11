#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataProblems.h"
#include "data/RecordFields.h"
#include "engine/core/Vec.h"

// Reads one JSON object into a record, strictly: a field of the wrong type, a
// key the record does not have, an over-long list or string each add a problem
// naming the file, the record and the field, e.g.
//   "SkillDatas.json: SkillDataList[12].SP: expected an integer, got a string".
// A field left out keeps the record's default; a field in error does too.
class JsonRecordReader {
public:
    static constexpr size_t maxListLength = 100000;
    static constexpr size_t maxStringBytes = 64 * 1024;

    // `path` is the record's place in the file ("" for the file's top object,
    // "SkillDataList[12]" for a list entry).
    JsonRecordReader(const nlohmann::json& record, std::string_view file, std::string path, DataProblems& problems);

    // False (with a problem added) when the JSON value is not an object; the
    // reader then reads nothing.
    bool isObject() const { return object_ != nullptr; }

    void operator()(std::string_view key, int& out);
    void operator()(std::string_view key, float& out);
    void operator()(std::string_view key, bool& out);
    void operator()(std::string_view key, std::string& out);
    void operator()(std::string_view key, Vec3& out);
    void operator()(std::string_view key, std::vector<int>& out);
    void operator()(std::string_view key, std::vector<bool>& out);
    void operator()(std::string_view key, std::vector<std::string>& out);
    void operator()(std::string_view key, std::vector<std::array<float, 4>>& out);
    void operator()(std::string_view key, ArtOnly);

    template <class Record>
    void operator()(std::string_view key, std::vector<Record>& out) {
        const nlohmann::json* list = findList(key);
        if (!list) return;
        std::vector<Record> records(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            JsonRecordReader entry((*list)[i], file_, elementPath(key, i), problems_);
            if (!entry.isObject()) continue;
            forEachField(records[i], entry);
            entry.finish();
        }
        out = std::move(records);
    }

    // Reports every key that no field asked for, so a misspelt key is caught.
    void finish();

    // "<file>: <path>.<key>" as problems name a field.
    std::string where(std::string_view key) const;
    void problem(std::string_view key, std::string_view text);

private:
    const nlohmann::json* find(std::string_view key);
    const nlohmann::json* findList(std::string_view key);
    std::string elementPath(std::string_view key, size_t index) const;

    template <class T, class ReadOne>
    void readArray(std::string_view key, std::vector<T>& out, ReadOne readOne);

    const nlohmann::json* object_ = nullptr;
    std::string_view file_;
    std::string path_;
    DataProblems& problems_;
    std::vector<std::string_view> asked_;
    size_t found_ = 0;
};

// "an integer", "a string", ...: how problems name a JSON value's kind.
std::string_view jsonKindName(const nlohmann::json& value);
