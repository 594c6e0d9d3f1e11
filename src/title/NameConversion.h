#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The three conversions of the last typed character on the name keyboard:
// source and target tables of the same length, matched by position.
struct NameConversion {
    const std::string_view* from;
    const std::string_view* to;
    size_t size;

    // The target of the first source entry equal to `character`, if any.
    std::optional<std::string_view> convert(std::string_view character) const;
};

// Voiced mark: カ→ガ … ホ→ボ, ウ→ヴ (21 pairs).
const NameConversion& dakuon();
// Semi-voiced mark: ハ→パ … ホ→ポ (5 pairs).
const NameConversion& handakuon();
// Small kana: ア→ァ … ヨ→ョ (8 pairs).
const NameConversion& komoji();
