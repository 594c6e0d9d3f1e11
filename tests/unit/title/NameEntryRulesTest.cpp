/*
 * Presses keys on a name entry without a screen and checks the outcome of the last press: its
 * sound, whether the confirmation opens, the name and its length. Each case runs its list of
 * presses on a fresh entry. A character key needs its label, because that is what gets typed,
 * while a mark key converts the character typed last. A name holds seven characters at most,
 * counted as kana and not as bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "title/NameEntry.h"

namespace {

// Keys by label, as they sit on the keyboard (button = 7 + key number).
constexpr int A = 8, KA = 13, HA = 33, YA = 43, U = 10;
constexpr int VOICED = NameEntry::kVoiced, SEMI = NameEntry::kSemiVoiced, SMALL = NameEntry::kSmall;
constexpr int DEL = NameEntry::kDelete, END = NameEntry::kEnd;
// The sound value of a press that stays silent.
constexpr int kNone = -1;

struct Press {
    int button;
    const char* label = "";
};

struct NameCase {
    const char* what;
    std::vector<Press> presses;
    // The last press:
    int sound;
    bool openConfirm;
    // Afterwards:
    std::string name;
    int count;
};

// GoogleTest prints a failing parameter through this operator; without it the case would appear as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.what; }

// Six ア and the given key fill all seven places, which tests the limit with a chosen last
// character.
std::vector<Press> seven(const char* last, int lastButton) {
    std::vector<Press> p(6, Press{A, "ア"});
    p.push_back({lastButton, last});
    return p;
}

// Works on its own copy of the list and returns it, so calls can be nested.
std::vector<Press> then(std::vector<Press> p, Press next) {
    p.push_back(next);
    return p;
}

class NameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRules, LastPressSoundsAndLeavesTheName) {
    const NameCase& c = GetParam();
    NameEntry entry;
    NameEntry::KeyResult last;
    // Each press overwrites last, so sound and confirmation belong to the final press, while the
    // name is built up by all of them.
    for (const Press& p : c.presses) last = entry.press(p.button, p.label);
    EXPECT_EQ(last.sound, c.sound);
    EXPECT_EQ(last.openConfirm, c.openConfirm);
    EXPECT_EQ(entry.name(), c.name);
    EXPECT_EQ(entry.charCount, c.count);
}

// The marks differ at seven characters: the voiced mark leaves カ alone, but the semi-voiced mark
// still turns ハ into パ and small turns ヤ into ャ. Cases are named by index because GoogleTest does
// not accept spaces or kana in test names.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, NameRules,
    ::testing::Values(
        NameCase{"a character key types its label", {{KA, "カ"}}, NameEntry::kSoundKey, false, "カ", 1},
        NameCase{"an eighth character does nothing, silently", then(seven("カ", KA), {A, "ア"}), kNone, false,
                 "アアアアアアカ", 7},
        NameCase{"the voiced mark converts", {{KA, "カ"}, {VOICED}}, NameEntry::kSoundKey, false, "ガ", 1},
        NameCase{"the voiced mark with seven characters does nothing", then(seven("カ", KA), {VOICED}), kNone, false,
                 "アアアアアアカ", 7},
        NameCase{"the semi-voiced mark still converts the seventh", then(seven("ハ", HA), {SEMI}),
                 NameEntry::kSoundKey, false, "アアアアアアパ", 7},
        NameCase{"small kana still converts the seventh", then(seven("ヤ", YA), {SMALL}), NameEntry::kSoundKey, false,
                 "アアアアアアャ", 7},
        NameCase{"ウ takes the voiced mark", {{U, "ウ"}, {VOICED}}, NameEntry::kSoundKey, false, "ヴ", 1},
        NameCase{"the voiced mark on ヴ does nothing", {{U, "ウ"}, {VOICED}, {VOICED}}, kNone, false, "ヴ", 1},
        NameCase{"the voiced mark outside its table does nothing", {{A, "ア"}, {VOICED}}, kNone, false, "ア", 1},
        NameCase{"the semi-voiced mark only fits the ha row", {{KA, "カ"}, {SEMI}}, kNone, false, "カ", 1},
        NameCase{"small kana on a voiced character does nothing", {{KA, "カ"}, {VOICED}, {SMALL}}, kNone, false,
                 "ガ", 1},
        NameCase{"marks with nothing typed do nothing", {{VOICED}, {SEMI}, {SMALL}}, kNone, false, "", 0},
        NameCase{"delete with nothing typed sounds and changes nothing", {{DEL}}, NameEntry::kSoundBack, false, "", 0},
        NameCase{"delete removes the last character", {{KA, "カ"}, {A, "ア"}, {DEL}}, NameEntry::kSoundBack, false,
                 "カ", 1},
        NameCase{"a place freed by delete can be typed again", then(then(seven("カ", KA), {DEL}), {A, "ア"}),
                 NameEntry::kSoundKey, false, "アアアアアアア", 7},
        NameCase{"end with nothing typed opens a confirmation that refuses itself", {{END}}, kNone, true, "", 0},
        NameCase{"end with a name opens the confirmation", {{A, "ア"}, {END}}, NameEntry::kSoundAccept, true, "ア", 1},
        NameCase{"key 59 is a character key too", {{NameEntry::kLastKey, "ー"}}, NameEntry::kSoundKey, false, "ー", 1}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return "case" + std::to_string(info.index); });

TEST(NameConfirmation, TheOneCharacterNameAsksWithItsOwnText) {
    NameEntry entry;
    entry.press(A, "ア");
    EXPECT_EQ(NameEntry::confirmText(entry.name()), "ア で良いですか？");
}

TEST(NameDisplay, ShowsTypedPlacesThenUnderscoresEachFollowedByASpace) {
    NameEntry entry;
    EXPECT_EQ(entry.display(), "＿ ＿ ＿ ＿ ＿ ＿ ＿ ");
    entry.press(KA, "カ");
    // The labels of the mark keys are not typed: カ becomes ガ and ア becomes ァ, so two places are
    // filled and five underscores remain.
    entry.press(VOICED, "゛");
    entry.press(A, "ア");
    entry.press(SMALL, "小");
    EXPECT_EQ(entry.display(), "ガ ァ ＿ ＿ ＿ ＿ ＿ ");
}

}  // namespace
