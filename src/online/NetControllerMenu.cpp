// The lobby's main menu and the commands that stay in the lobby: the random
// menu, the room keyboard, the party, the history and the way back.
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "data/OnlineHistory.h"
#include "online/NetController.h"
#include "online/NetRules.h"
#include "platform/RoomService.h"
#include "ui/MessageAdvance.h"

// Makes one pass: shows a pending error, waits for one of the six buttons, starts that command in
// subRoutine_ and ends. Nothing loops here; a command that finishes in the lobby brings the menu
// back through restartMain().
Routine NetController::main() {
    if (Window[3]) Window[3]->setActive(false);
    for (size_t i = 1; i < Window.size(); ++i)
        if (Window[i]) Window[i]->setActive(false);
    if (!error.empty()) {
        BattleAble(false);
        playSE(kSoundError);
        co_await Message(error);
        error.clear();
    }
    co_await buttonPush(kMainFirst, kMainLast, 0);
    const int choice = buttonNum;
    // With battleFlag false every choice but 5, the way to the title, is refused and a new main()
    // takes over.
    if (!battleFlag && choice != 5) {
        playSE(kSoundBack);
        mainRoutine_ = startRoutine(main());
        co_return;
    }
    playSE(kSoundAccept);
    switch (choice) {
        case 0: subRoutine_ = startRoutine(SomeBody()); break;
        case 1: subRoutine_ = startRoutine(SearchRoom(false)); break;
        case 2: subRoutine_ = startRoutine(SearchRoom(true)); break;
        case 3: subRoutine_ = startRoutine(PartyMake()); break;
        case 4: subRoutine_ = startRoutine(History()); break;
        default: subRoutine_ = startRoutine(ToTitle()); break;
    }
}

Routine NetController::SomeBody() {
    if (Window[2]) Window[2]->setActive(true);
    co_await buttonPush(kRandomFirst, kRandomLast, 1);
    if (Window[2]) Window[2]->setActive(false);
    // buttonNum counts from kRandomFirst, so button 10 arrives as 2, the way back.
    if (buttonNum == 2) {
        playSE(kSoundBack);
        restartMain();
        co_return;
    }
    playSE(kSoundAccept);
    randomChoice_ = buttonNum;
    // An empty name makes WaitInRoom() show the searching text instead of a room name.
    roomName.clear();
    const int r = randomChoice_ == 0 ? 0 : partyRank(5);
    service->joinRandomRoom({{NetRules::kRankKey, r}}, 2);
    showConnecting("接続中...", false);
}

void NetController::createRandomRoom() {
    // Uses the stored choice, since buttonNum changes with later presses, and so creates under the
    // same rank rule that SomeBody() searched by.
    const int r = randomChoice_ == 0 ? 0 : partyRank(5);
    const std::string name = std::string(NetRules::kRandomRoomPrefix) + std::to_string(SysDB.randomInt(1, 1000000)) +
                             "_" + std::to_string(SysDB.randomInt(1, 1000000));
    RoomOptions options;
    options.props = {{NetRules::kRankKey, r}};
    options.lobbyKeys = {NetRules::kRankKey};
    // Two seekers who both missed each other's room still meet: the create joins a match if one appeared.
    service->joinOrCreateRoom(name, options);
}

Routine NetController::SearchRoom(bool create) {
    if (GameObject* ok = buttons_.Button[kKeyFirst + NetRules::kKeyOK])
        if (GameObject* t = ok->findChild("Text"))
            if (Text* tx = t->getComponent<Text>()) tx->text = create ? "作る" : "探す";
    bool cancelled = false;
    co_await keyboad(NetRules::kRoomNameLimit, cancelled);
    // After a cancel keyboad() has already restarted the menu, so nothing more is done here.
    if (cancelled || roomName.empty()) co_return;
    // A typed AB1 becomes [friend]__AB1, which keeps named rooms apart from the random ones.
    // roomName stays without the prefix for WaitInRoom() to show.
    const std::string full = NetRules::kNamedRoomPrefix + roomName;
    if (create) {
        RoomOptions options;
        // Random searches ask for rank 0 or a party rank, which starts at 1, so -1 keeps this room
        // out of them.
        options.props = {{NetRules::kRankKey, NetRules::kNamedRoomRank}};
        options.lobbyKeys = {NetRules::kRankKey};
        service->createRoom(full, options);
    } else {
        service->joinRoom(full);
    }
    showConnecting("接続中...", false);
}

// Applies one press per turn of the loop until OK or cancel; positions count from kKeyFirst, so
// button 12 is 0, the letter A. cancelled refers to the caller's local, so the caller must await
// this routine rather than start it and go on.
Routine NetController::keyboad(int max, bool& cancelled) {
    GameObject* w = Window[4];
    Text* text = nullptr;
    if (GameObject* t = w ? w->findChild("Text") : nullptr) text = t->getComponent<Text>();
    if (w) w->setActive(true);
    roomName.clear();
    if (text) text->text = "部屋名: " + roomName;
    for (;;) {
        co_await buttonPush(kKeyFirst, kKeyLast, -1);
        const auto r = NetRules::roomKey(roomName, buttonNum, max);
        using K = NetRules::KeyResult;
        if (r == K::Typed || r == K::Full) playSE(kSoundKey);
        if (r == K::Accepted) {
            playSE(kSoundAccept);
            if (w) w->setActive(false);
            co_return;
        }
        if (r == K::Refused || r == K::Erased) playSE(kSoundBack);
        if (r == K::Cancelled) {
            playSE(kSoundBack);
            if (w) w->setActive(false);
            cancelled = true;
            restartMain();
            co_return;
        }
        if (text) text->text = "部屋名: " + roomName;
    }
}

Routine NetController::roomFailed(std::string text) {
    for (size_t i = 1; i <= 4; ++i)
        if (Window[i]) Window[i]->setActive(false);
    // Stopped before the message so that the menu does not wait for a button behind it;
    // restartMain() brings it back afterwards.
    if (mainRoutine_) stopRoutine(mainRoutine_);
    mainRoutine_ = 0;
    buttonFlag = false;
    playSE(kSoundError);
    co_await Message(text);
    restartMain();
}

Routine NetController::PartyMake() {
    // Raised before the load because the wait below ends as soon as the flag is false; without it
    // the routine would go straight on.
    SysDB.netFlag = true;
    world().scenes().loadScene("Scenes/MonsterBank", LoadSceneMode::Additive);
    co_await nextFrame();
    co_await until([] { return !SysDB.netFlag; });
    playSE(kSoundBack);
    MonsterCreate();
    co_await frames(10);
    restartMain();
}

Routine NetController::History() {
    std::vector<std::string> entries;
    if (KeyValueStore* store = world().services().find<KeyValueStore>())
        for (int i = 0; i < onlineHistoryLength; ++i) {
            const std::string key = "History" + std::to_string(i);
            // Entries must be numbered without a gap: if History2 is missing, History3 is not
            // read.
            if (!store->hasKey(key)) break;
            entries.push_back(store->getString(key));
        }
    const auto columns = NetRules::historyColumns(entries);
    const std::string* texts[3] = {&columns.date, &columns.name, &columns.result};
    for (size_t i = 0; i < 3; ++i)
        if (historyText[i]) historyText[i]->text = *texts[i];
    if (Window[5]) Window[5]->setActive(true);
    co_await waitMessageAdvance(world().input());
    if (Window[5]) Window[5]->setActive(false);
    playSE(kSoundBack);
    restartMain();
}

Routine NetController::ToTitle() {
    // Set before disconnecting, so that a notice of the lost connection can already see it.
    returnToTitle = true;
    if (service && service->isConnected()) service->disconnect();
    if (fade) fade->FadeIn(1, 1.0f);
    if (music_) {
        const float v = music_->volume;
        for (int i = 0; i <= 119; ++i) {
            // Goes from the full volume at step 0 to silence at step 119, one step a frame.
            music_->volume = v * static_cast<float>(119 - i) / 119.0f;
            co_await nextFrame();
        }
        music_->pause();
        music_->volume = 0.0f;
    }
    co_await seconds(2.5);
    world().scenes().loadScene("Scenes/Title", LoadSceneMode::Single);
}
