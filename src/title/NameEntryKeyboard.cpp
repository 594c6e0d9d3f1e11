/*
 * Takes the player from the name keyboard through the name confirmation to the opening.
 * gameStart() loops once a frame and hands the button number that update() left for the current
 * mode to nameKey() or nameAnswer(). These change mode, which decides the group update() fills
 * next, and an accepted name ends the loop.
 */
#include <utility>

#include "data/MyDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "title/Title.h"

std::string Title::keyLabel(int button) const {
    // A number out of range, an empty slot or a key without a Text gives an empty label.
    if (button < 0 || static_cast<size_t>(button) >= buttons.Button.size()) return {};
    const GameObject* key = buttons.Button[static_cast<size_t>(button)];
    const Text* label = key ? key->getComponentInChildren<Text>() : nullptr;
    return label ? label->text : std::string();
}

void Title::refreshNameDisplay() {
    if (nameText) nameText->text = entry.display();
}

void Title::nameKey(int button) {
    const NameEntry::KeyResult result = entry.press(button, keyLabel(button));
    if (result.sound >= 0) playSE(result.sound);
    if (!result.openConfirm) {
        refreshNameDisplay();
        return;
    }
    // Drops an answer left from an earlier confirmation, so it can't answer this one.
    okButtonNum = -1;
    mode = kModeConfirm;
    if (okWin) okWin->setActive(true);
    preName = entry.name();
    // An empty name refuses itself in this same frame.
    if (preName.empty()) okButtonNum = NameEntry::kRefuse;
    GameObject* textObject = okWin ? okWin->findChild("text") : nullptr;
    if (Text* t = textObject ? textObject->getComponent<Text>() : nullptr) t->text = NameEntry::confirmText(preName);
}

void Title::nameAnswer(int button) {
    if (button == NameEntry::kRefuse) {
        playSE(NameEntry::kSoundBack);
        if (okWin) okWin->setActive(false);
        mode = kModeName;
        refreshNameDisplay();
    } else if (button == NameEntry::kAccept) {
        playSE(NameEntry::kSoundAccept);
        myDB.playerName = preName;
        if (fade) fade->FadeIn(3, 1.0f);
    }
}

Routine Title::gameStart() {
    entry = NameEntry{};
    if (atom) {
        world().destroy(atom);
        atom = nullptr;
    }
    if (audioS) audioS->clip = nullptr;
    if (movie[0]) {
        movie[0]->setActive(true);
        if (GameObject* meteor = movie[0]->findChild("space/meteor")) meteor->setActive(false);
    }
    co_await frames(80);

    if (nameWin) nameWin->setActive(true);
    if (fade) fade->FadeOut(1, 0.0f);
    mode = kModeName;
    nameButtonNum = -1;
    refreshNameDisplay();

    while (true) {
        if (mode == kModeName) {
            // Taking the number resets it to -1, so one press types one key.
            const int key = std::exchange(nameButtonNum, -1);
            if (key != -1) nameKey(key);
        }
        // Tested after the keyboard block, not as its else: when nameKey() has just set kRefuse
        // for an empty name, the window closes before this frame ends.
        if (mode == kModeConfirm) {
            const int answer = std::exchange(okButtonNum, -1);
            nameAnswer(answer);
            if (answer == NameEntry::kAccept) break;
        }
        co_await nextFrame();
    }
    co_await opening();
}
