/*
 * Keeps the typed name as a row of places filled from the left, with charCount as both the number
 * filled and the index of the next free one. Each key press changes that row and answers with a
 * sound and whether to open the confirmation.
 */
#include "title/NameEntry.h"

#include "title/NameConversion.h"

NameEntry::KeyResult NameEntry::press(int button, std::string_view label) {
    if (isCharacterKey(button)) {
        if (charCount > kPlaces - 1) return {};
        playerName[static_cast<size_t>(charCount)] = std::string(label);
        ++charCount;
        return {kSoundKey, false};
    }
    switch (button) {
        case kVoiced:
        case kSemiVoiced:
        case kSmall:
            return convertLast(button);
        case kDelete:
            // With three characters typed, the count drops to 2 and place 2 is cleared. On an
            // empty name only the sound remains.
            if (charCount >= 1 && charCount <= kPlaces) {
                --charCount;
                playerName[static_cast<size_t>(charCount)].clear();
            }
            return {kSoundBack, false};
        case kEnd:
            // An empty name refuses itself at once, with the refusal's sound.
            return {name().empty() ? -1 : kSoundAccept, true};
        default:
            return {};
    }
}

NameEntry::KeyResult NameEntry::convertLast(int button) {
    if (charCount <= 0 || charCount > kPlaces) return {};
    // On a full name the voiced mark is refused; the other two marks still convert.
    if (button == kVoiced && charCount > kPlaces - 1) return {};
    const NameConversion& table = button == kVoiced ? dakuon() : button == kSemiVoiced ? handakuon() : komoji();
    std::string& last = playerName[static_cast<size_t>(charCount - 1)];
    // The search uses the character as it now stands: ハ becomes バ with the voiced mark, and the
    // semi-voiced mark then finds no match.
    const auto converted = table.convert(last);
    if (!converted) return {};
    last = std::string(*converted);
    return {kSoundKey, false};
}

std::string NameEntry::name() const {
    std::string joined;
    for (const auto& place : playerName) joined += place;
    return joined;
}

std::string NameEntry::display() const {
    std::string shown;
    for (const auto& place : playerName) shown += place.empty() ? std::string("＿ ") : place + " ";
    return shown;
}

std::string NameEntry::confirmText(std::string_view name) { return std::string(name) + " で良いですか？"; }
