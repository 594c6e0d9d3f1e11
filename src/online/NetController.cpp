// The lobby's start, its per-frame work and the room service's notices.
#include "online/NetController.h"

#include "battle/BattleFigure.h"
#include "battle/BattleSceneFind.h"
#include "battle/MonsterFigure.h"
#include "data/MyDB.h"
#include "data/SaveLoad.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "online/NetData.h"
#include "online/NetRules.h"
#include "platform/RoomService.h"
#include "ui/DelayedSound.h"
#include "ui/MessageAdvance.h"

namespace {
// These are the same six fields the copy constructor carries over; a new registered field belongs
// in both places.
const auto registration = ComponentType<NetController>("NetController")
                              .field("allyDB", &NetController::allyDB)
                              .field("monDB", &NetController::monDB)
                              .field("BatDB", &NetController::BatDB)
                              .field("eneDB", &NetController::eneDB)
                              .field("skillDB", &NetController::skillDB)
                              .field("SE", &NetController::SE);

// Where the party's figures stand, one per party slot (world units).
constexpr Vec3 kFigureAt[4] = {{-2.4f, 4.1f, 0}, {-0.8f, 3.5f, 0}, {0.8f, 4.1f, 0}, {2.4f, 3.5f, 0}};

// The position in this table is the button's number: CancelButton is 11, KeyA 12, Key0 38 and
// OKButton 48. The two nullptr entries keep the later numbers in place, so insert nothing in the
// middle without adjusting the ranges given to buttonPush().
const char* const kButtonNames[NetController::kButtonCount] = {
    "RandomButton", "SearchButton", "MakeButton", "PartyButton", "HistoryButton", "TitleButton", nullptr, nullptr,
    "FreeButton", "RankButton", "RandomBackButton", "CancelButton",
    "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyI", "KeyJ", "KeyK", "KeyL", "KeyM",
    "KeyN", "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU", "KeyV", "KeyW", "KeyX", "KeyY", "KeyZ",
    "Key0", "Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Key9", "OKButton", "BackSpaceButton",
    "KeyCancelButton"};
}  // namespace

// Copies the database references and sounds. Members not listed here, such as the service, figures
// and running routines, start from their defaults instead of being shared with the original.
NetController::NetController(const NetController& other)
    : Component(other),
      allyDB(other.allyDB),
      monDB(other.monDB),
      BatDB(other.BatDB),
      eneDB(other.eneDB),
      skillDB(other.skillDB),
      SE(other.SE) {}

void NetController::findObjects() {
    World& w = world();
    canvas = findInScene(gameObject(), "Canvas");
    if (GameObject* f = findInScene(gameObject(), "FadeCanvas")) fade = f->getComponent<ScreenFade>();
    // The order fixes the indices used elsewhere: 1 is the message window, 3 the connecting window
    // and 5 the history.
    static constexpr const char* kWindows[6] = {"MainWindow", "MessageWindow", "RandomWindow",
                                                "ConnectWindow", "KeyboardWindow", "HistoryWindow"};
    for (size_t i = 0; i < Window.size(); ++i) {
        Window[i] = findInScene(gameObject(), kWindows[i]);
        if (!Window[i]) contentError(std::string("the lobby misses its window ") + kWindows[i]);
    }
    // Position 0 or 1 here is the cursorType that buttonPush() takes.
    Cursor = {findInScene(gameObject(), "MainCursor"), findInScene(gameObject(), "RandomCursor")};
    connection = Window[3] ? Window[3]->findChild("Connecting") : nullptr;
    if (GameObject* t = Window[3] ? Window[3]->findChild("Text") : nullptr) connecting = t->getComponent<Text>();
    static constexpr const char* kColumns[3] = {"DateText", "NameText", "ResultText"};
    for (size_t i = 0; i < 3; ++i)
        if (GameObject* t = Window[5] ? Window[5]->findChild(kColumns[i]) : nullptr) historyText[i] = t->getComponent<Text>();
    if (GameObject* n = findInScene(gameObject(), "NetData")) netData_ = n->getComponent<NetData>();
    if (!netData_) contentError("the lobby misses its NetData object");
    music_ = gameObject().getComponent<AudioSource>();
    if (!allyDB || !monDB || !BatDB || !eneDB || !skillDB) contentError("the lobby misses a database reference");
    if (music_) volume = music_->volume;

    buttons_.settings().kind = ButtonRectKind::CanvasLocal;
    buttons_.settings().canvas = canvas;
    buttons_.settings().normal = {0.6f, 0.6f, 1.0f, 1.0f};
    buttons_.settings().highlight = {1.0f, 1.0f, 1.0f, 1.0f};
    buttons_.Button.assign(kButtonCount, nullptr);
    for (int i = 0; i < kButtonCount; ++i) {
        // Unused numbers keep their null entry and are not reported as missing.
        if (!kButtonNames[i]) continue;
        buttons_.Button[static_cast<size_t>(i)] = findInScene(gameObject(), kButtonNames[i]);
        if (!buttons_.Button[static_cast<size_t>(i)]) contentError(std::string("the lobby misses ") + kButtonNames[i]);
    }
    // Comes last, after the settings and the button list are filled in, and before start() hides
    // the windows.
    buttons_.computeRects();
}

void NetController::start() {
    findObjects();
    // Starts at 1, so the main window stays visible.
    for (size_t i = 1; i < Window.size(); ++i)
        if (Window[i]) Window[i]->setActive(false);
    if (GameObject* cancel = buttons_.Button[kCancel]) cancel->setActive(false);
    // Parks the cursors far outside the picture until a button group uses them.
    for (GameObject* c : Cursor)
        if (c) c->setLocalPosition({-2000, 0, 0});

    KeyValueStore* store = world().services().find<KeyValueStore>();
    // Loading comes before the party's figures are built and before the service is given the
    // player's name, as both read myDB.
    if (auto* saveLoad = gameObject().getComponent<SaveLoad>()) saveLoad->Load(1);
    if (store && store->hasKey("PlayerName")) {
        MonsterCreate();
        showConnecting("接続中...", false);
    } else {
        // The connection is still opened below; the text is kept in `error` rather than shown
        // here.
        error = "セーブデータが存在しません\nゲームを始めてセーブをしてください";
    }
    // A service that was set beforehand is kept.
    if (!service) service = RoomService::makeNetworkService(myDB.playerName);
    // NetData gets a borrowed pointer, which onDestroy() takes back before this object goes away.
    if (netData_) netData_->service = service.get();
    // The callbacks are in place before connecting, so an early notice is not lost.
    hookService();
    service->connect();
}

void NetController::onDestroy() {
    // A negative token means that no listener was registered.
    if (loadedToken_ >= 0) world().scenes().sceneLoaded.remove(loadedToken_);
    if (unloadedToken_ >= 0) world().scenes().sceneUnloaded.remove(unloadedToken_);
    if (netData_) netData_->service = nullptr;
    if (service) {
        // The callbacks capture this object, so they are emptied before disconnecting; otherwise
        // the disconnect notice could restart the lobby during its destruction.
        service->callbacks = {};
        service->disconnect();
    }
}

void NetController::update() {
    // The service is serviced even while no button is awaited, so network notices do not depend on
    // the menu's state.
    if (service) service->service();
    if (!buttonFlag) return;
    int pressed = -1;
    buttons_.handle(world().input(), group_, pressed);
    // Stored relative to the group's first button: in a group starting at 8, pressing button 10
    // gives 2. The waiting buttonPush() resumes once this is no longer -1.
    if (pressed >= 0) buttonNum = pressed - pushStart_;
}

// Waits for one press in the given group and leaves the result in buttonNum for the caller. The
// group, its start and the result are members shared with update(), so two of these waits must not
// overlap.
Routine NetController::buttonPush(int start, int finish, int cursorType) {
    pushStart_ = start;
    group_ = {};
    group_.first = start;
    group_.last = finish;
    group_.shownOnly = true;
    group_.cursor = cursorType >= 0 && cursorType < 2 ? Cursor[static_cast<size_t>(cursorType)] : nullptr;
    buttons_.resetTints(group_);
    // Cleared before update() is allowed to listen, or the previous choice would end the wait at
    // once.
    buttonNum = -1;
    buttonFlag = true;
    co_await until([this] { return buttonNum != -1; });
    buttonFlag = false;
}

// The text is taken by value because the routine may outlive the caller's string. Returns at once
// without a message window.
Routine NetController::Message(std::string text) {
    GameObject* w = Window[1];
    if (!w) co_return;
    w->setActive(true);
    if (GameObject* t = w->findChild("Text"))
        if (Text* tx = t->getComponent<Text>()) tx->text = text;
    // The window is shared with yes/no questions, so their buttons are hidden for a plain message.
    // They are not shown again here.
    for (const char* hidden : {"YesButton", "NoButton"})
        if (GameObject* b = w->findChild(hidden)) b->setActive(false);
    if (GameObject* c = w->findChild("Cursor")) c->setActive(true);
    co_await waitMessageAdvance(world().input());
    w->setActive(false);
}

void NetController::playSE(int i) {
    // An unknown number, an empty sound entry or a missing audio source is silently ignored.
    if (!music_ || i < 0 || static_cast<size_t>(i) >= SE.size() || !SE[static_cast<size_t>(i)]) return;
    startRoutine(delayedSound(music_, SE[static_cast<size_t>(i)], 0, 1.0f));
}

void NetController::MonsterCreate() {
    // Old figures are destroyed first, so calling this again replaces the party instead of
    // doubling it. Skipped slots stay null.
    for (GameObject*& m : monsters) {
        if (m) world().destroy(m);
        m = nullptr;
    }
    if (!allyDB || !monDB) return;
    const MonsterFigureParts parts = monsterFigureParts(world(), nullptr);
    for (size_t k = 0; k < 4; ++k) {
        // As in NetBattle::write, the party value marks the slot as occupied while k picks the
        // ally record.
        if (myDB.party[k] < 0 || k >= allyDB->AllyDataList.size()) continue;
        const int id = allyDB->AllyDataList[k].ID;
        if (id <= 0 || static_cast<size_t>(id) >= monDB->MonsterDataList.size()) continue;
        monsters[k] = buildBattleFigure(world(), monDB->MonsterDataList[static_cast<size_t>(id)], false,
                                        "LobbyMonster" + std::to_string(k + 1), parts);
        if (!monsters[k]) continue;
        monsters[k]->setLocalPosition(kFigureAt[k]);
        monsters[k]->setLocalScale({1.6f, 1.6f, 1.0f});
        // The shadow is drawn for an unscaled figure: keep it at the figure's feet, as the battle does.
        if (GameObject* shade = monsters[k]->findChild("shade")) {
            // These values are multiplied by the figure's own scale: 0.32 at 1.6 is 0.512, and the
            // offset 0.04 becomes 0.064.
            shade->setLocalScale({0.32f, 0.32f, 1.0f});
            shade->setLocalPosition({0.0f, 0.04f, 0.0f});
        }
    }
}

// `cancel` decides whether the player may break off the wait; the button is hidden explicitly when
// it is false, since an earlier call may have left it visible.
void NetController::showConnecting(const std::string& text, bool cancel) {
    if (Window[3]) Window[3]->setActive(true);
    if (connection) connection->setActive(true);
    if (connecting) connecting->text = text;
    if (GameObject* c = buttons_.Button[kCancel]) c->setActive(cancel);
}

void NetController::stopLobbyRoutines() {
    // An id of 0 means that no routine is running, so clearing the ids makes a second call
    // harmless.
    for (RoutineId* id : {&mainRoutine_, &subRoutine_, &waitRoutine_, &cancelRoutine_}) {
        if (*id) stopRoutine(*id);
        *id = 0;
    }
    // A buttonPush() stopped in mid-wait does not reach its own reset, so update() would go on
    // taking presses without this.
    buttonFlag = false;
}

void NetController::restartMain() {
    // The old run is stopped first, so two copies of main() do not compete for the same buttons
    // and windows.
    if (mainRoutine_) stopRoutine(mainRoutine_);
    mainRoutine_ = startRoutine(main());
}

int NetController::partyRank(int rank) const {
    // Without the databases the rank falls back to 1.
    if (!allyDB || !monDB) return 1;
    return NetRules::partyRank(rank, allyDB->AllyDataList, myDB.party, *monDB);
}

void NetController::BattleAble(bool on) {
    battleFlag = on;
    // The labels keep their own colour, dimmed while duels are off.
    const Color tint = on ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.6f, 1};
    // Covers the first five entries of the name table, from RandomButton to HistoryButton.
    for (size_t i = 0; i <= 4; ++i)
        if (GameObject* b = buttons_.Button[i])
            if (GameObject* t = b->findChild("Text"))
                if (Text* tx = t->getComponent<Text>()) {
                    // The colour is remembered the first time and the tint is applied to that
                    // copy. Tinting the current colour instead would darken it with each call, 0.5
                    // becoming 0.25, and switching duels on would not restore it.
                    if (!labelColor_[i]) labelColor_[i] = tx->color;
                    const Color& c = *labelColor_[i];
                    tx->color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
                }
}

// Needs an existing service and must run before connect(). The callbacks hold a bare pointer to
// this object, which is why onDestroy() clears them.
void NetController::hookService() {
    RoomCallbacks& cb = service->callbacks;
    cb.connectedToMaster = [this] {
        if (Window[3]) Window[3]->setActive(false);
        if (GameObject* c = buttons_.Button[kCancel]) c->setActive(false);
        // The flag suppresses the restart for one connection and is used up by it.
        if (notmain)
            notmain = false;
        else
            restartMain();
    };
    cb.disconnected = [this](RoomError) {
        // When returning to the title the lost connection is expected, so no error is set and the
        // lobby is not restarted.
        if (returnToTitle) return;
        // A duel in progress sees the loss itself and ends; the lobby takes over afterwards.
        if (SysDB.netFlag && matched_) {
            error = "接続に失敗しました";
            return;
        }
        error = "接続に失敗しました";
        // The routines are stopped before the windows are hidden, so none of them goes on working
        // with a closed window. main() then starts afresh with `error` already set.
        stopLobbyRoutines();
        for (size_t i = 1; i < Window.size(); ++i)
            if (Window[i]) Window[i]->setActive(false);
        restartMain();
    };
    cb.joinRandomFailed = [this](RoomError, const std::string&) {
        // Finding no random room is not an error to the player: the name is cleared and a room of
        // our own is created.
        roomName.clear();
        createRandomRoom();
    };
    cb.joinedRoom = [this] {
        debugLog("現在の部屋:" + service->roomName());
        // Entering a room again replaces the earlier wait, so a single WaitInRoom() is tracked by
        // waitRoutine_.
        if (waitRoutine_) stopRoutine(waitRoutine_);
        waitRoutine_ = startRoutine(WaitInRoom());
    };
    cb.createRoomFailed = [this](RoomError, const std::string&) {
        // Failed creation and failed joining share subRoutine_, so a new failure notice replaces
        // whatever that routine was doing.
        if (subRoutine_) stopRoutine(subRoutine_);
        subRoutine_ = startRoutine(roomFailed("すでに存在する部屋名です"));
    };
    cb.joinRoomFailed = [this](RoomError, const std::string&) {
        if (subRoutine_) stopRoutine(subRoutine_);
        subRoutine_ = startRoutine(roomFailed("存在しない部屋名です"));
    };
    cb.objectCreated = [this](NetView& view) {
        view.read = [this](TypedReader& in) {
            // Messages that arrive before the duel's data is attached are ignored, because read()
            // needs netD. Its result is not used here; a refused message leaves its reason in
            // peerFault.
            if (netBattle_.netD) netBattle_.read(in);
        };
    };
    // Only logged; the failures that change the lobby have callbacks of their own above.
    cb.error = [](RoomError, const std::string& detail) { debugLog("room service: " + detail); };
}
