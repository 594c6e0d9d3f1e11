#pragma once

#include <array>
#include <string>
#include <string_view>

// The name typed on the title's katakana keyboard: seven places holding one key
// text each, the conversions of the last character, and which sound each key
// makes. The title's routine feeds it the released key and shows the results.
class NameEntry {
public:
    static constexpr int kPlaces = 7;

    // Button numbers of the keyboard (the title's buttons 8-59).
    static constexpr int kFirstKey = 8;
    static constexpr int kLastKey = 59;
    static constexpr int kVoiced = 54;
    static constexpr int kSemiVoiced = 55;
    static constexpr int kSmall = 56;
    static constexpr int kDelete = 57;
    static constexpr int kEnd = 58;
    // The confirmation's buttons.
    static constexpr int kAccept = 60;
    static constexpr int kRefuse = 61;

    // Sound numbers of the title's list.
    static constexpr int kSoundBack = 3;
    static constexpr int kSoundAccept = 4;
    static constexpr int kSoundKey = 8;

    struct KeyResult {
        int sound = -1;            // the sound to play, -1 for none
        bool openConfirm = false;  // the end key: ask whether the name is right
    };

    std::array<std::string, kPlaces> playerName;
    int charCount = 0;

    static bool isCharacterKey(int button) { return (button >= kFirstKey && button < kVoiced) || button == kLastKey; }

    // One released key; `label` is the text on a character key.
    KeyResult press(int button, std::string_view label);

    // The seven places joined: the name to confirm.
    std::string name() const;
    // The name display: "＿ " for an empty place, otherwise its text and a space.
    std::string display() const;
    static std::string confirmText(std::string_view name);

private:
    KeyResult convertLast(int button);
};
