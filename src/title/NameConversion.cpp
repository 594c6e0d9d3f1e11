/*
 * Looks up a kana in one of three fixed conversion tables. Each accessor returns a shared table
 * that points into the constant arrays here, and convert searches it from the front.
 */
#include "title/NameConversion.h"

#include <array>

namespace {
// Entries pair up by position, カ at 0 with ガ at 0, so both arrays must be changed together and in
// the same order.
constexpr std::array<std::string_view, 21> daku1{"カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ", "タ",
                                                 "チ", "ツ", "テ", "ト", "ハ", "ヒ", "フ", "ヘ", "ホ", "ウ"};
constexpr std::array<std::string_view, 21> daku2{"ガ", "ギ", "グ", "ゲ", "ゴ", "ザ", "ジ", "ズ", "ゼ", "ゾ", "ダ",
                                                 "ヂ", "ヅ", "デ", "ド", "バ", "ビ", "ブ", "ベ", "ボ", "ヴ"};
constexpr std::array<std::string_view, 5> handaku1{"ハ", "ヒ", "フ", "ヘ", "ホ"};
constexpr std::array<std::string_view, 5> handaku2{"パ", "ピ", "プ", "ペ", "ポ"};
constexpr std::array<std::string_view, 8> komoji1{"ア", "イ", "ウ", "エ", "オ", "ヤ", "ユ", "ヨ"};
constexpr std::array<std::string_view, 8> komoji2{"ァ", "ィ", "ゥ", "ェ", "ォ", "ャ", "ュ", "ョ"};
}  // namespace

std::optional<std::string_view> NameConversion::convert(std::string_view character) const {
    // Only source entries match, so a character already converted, such as ガ, gives nothing.
    for (size_t i = 0; i < size; ++i)
        if (from[i] == character) return to[i];
    return std::nullopt;
}

const NameConversion& dakuon() {
    // Built on first use; the size comes from the source array and bounds the target too.
    static const NameConversion table{daku1.data(), daku2.data(), daku1.size()};
    return table;
}

const NameConversion& handakuon() {
    static const NameConversion table{handaku1.data(), handaku2.data(), handaku1.size()};
    return table;
}

const NameConversion& komoji() {
    static const NameConversion table{komoji1.data(), komoji2.data(), komoji1.size()};
    return table;
}
