// Waiting in a room, the match, and the hand-over to the battle scene and back.
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "online/NetController.h"
#include "online/NetData.h"
#include "platform/RoomService.h"

// Turns a press of the cancel button into buttonNum 0, counted from the first button of the range,
// which WaitInRoom() reads while this runs beside it.
Routine NetController::cancelWatch() { co_await buttonPush(kCancel, kCancel, -1); }

Routine NetController::WaitInRoom() {
    showConnecting(roomName.empty() ? "対戦相手を探しています..." : "部屋: " + roomName + "\n で待機中...", true);
    if (cancelRoutine_) stopRoutine(cancelRoutine_);
    cancelRoutine_ = startRoutine(cancelWatch());
    for (;;) {
        // Looks at the room every 20 frames, so a join or a cancel can be noticed up to that much
        // later. The player count is tested first: if an opponent arrives and cancel is pressed in
        // the same interval, the match goes ahead.
        co_await frames(20);
        if (!service->inRoom()) co_return;
        if (service->playerCount() > 1) {
            if (cancelRoutine_) stopRoutine(cancelRoutine_);
            cancelRoutine_ = 0;
            co_await matchMade();
            co_return;
        }
        if (buttonNum == 0 && !buttonFlag) {
            cancelRoutine_ = 0;
            playSE(kSoundBack);
            if (connecting) connecting->text = "キャンセル中...";
            if (GameObject* c = buttons_.Button[kCancel]) c->setActive(false);
            // Back on the master server the lobby hides this window and starts its main menu again.
            service->leaveRoom();
            co_return;
        }
    }
}

void NetController::linkViews() {
    netBattle_.allyDB = allyDB;
    netBattle_.BatDB = BatDB;
    netBattle_.eneDB = eneDB;
    netBattle_.species = monDB;
    netBattle_.skills = skillDB;
    netBattle_.netD = netData_;
    // The master takes side 1 and the other player side 0, so the two machines pick opposite
    // sides.
    netBattle_.me = service->isMasterClient() ? 1 : 0;
    netBattle_.you = 1 - netBattle_.me;
    netBattle_.playerName = myDB.playerName;
    netBattle_.party = myDB.party;
    netBattle_.group = 1;
}

Routine NetController::matchMade() {
    matched_ = true;
    service->setRoomOpen(false);
    buttonFlag = false;
    if (connection) connection->setActive(false);
    if (GameObject* c = buttons_.Button[kCancel]) c->setActive(false);
    playSE(kSoundFound);
    if (connecting) connecting->text = "相手が見つかりました\n対戦を開始します！";
    // The record outlives the battle scene, so flags left by an earlier duel would count as
    // finished exchanges if they were not reset here.
    if (netData_) netData_->DataReset();
    linkViews();
    SysDB.netFlag = true;
    SysDB.BGM = 11;
    SysDB.Battle = -1;
    SysDB.SE = 0;
    SysDB.Back = 13;
    SysDB.Enemy = 1;
    service->setSerializationRate(1);
    service->setSendRate(1);
    co_await frames(60);
    if (fade) fade->FadeIn(1, 1.0f);
    // Kept so that a failed start or the end of the battle can restore it. The fade runs 149
    // frames, from 148/149 of this volume down to 0.
    if (music_) volume = music_->volume;
    for (int i = 0; i <= 148; ++i) {
        if (music_) music_->volume = volume * static_cast<float>(148 - i) / 149.0f;
        co_await nextFrame();
    }
    if (music_) music_->stop();
    if (!service->inRoom()) {
        // The opponent or the service went away while the screen faded.
        matched_ = false;
        SysDB.netFlag = false;
        if (fade) fade->FadeOut(1, 1.0f);
        if (music_) {
            music_->volume = volume;
            music_->play();
        }
        // A reason already stored is kept; main() shows the text and then clears it.
        if (error.empty()) error = "接続に失敗しました";
        restartMain();
        co_return;
    }
    if (NetView* view = service->instantiate("NetBattleController")) {
        view->write = [this](TypedWriter& out) {
            if (netBattle_.netD) netBattle_.write(out);
        };
    }
    // Both handlers are registered before the load is asked for, so its notice cannot be missed.
    // The additive load keeps the lobby, and with it the NetData record, in place.
    loadedToken_ = world().scenes().sceneLoaded.add([this](Scene& s, LoadSceneMode) { BattleStart(s); });
    unloadedToken_ = world().scenes().sceneUnloaded.add([this](Scene& s) { BattleFinish(s); });
    world().scenes().loadScene("Scenes/Battle", LoadSceneMode::Additive);
}

void NetController::BattleStart(Scene& scene) {
    // Removed before the name is tested, so this handler answers one load only.
    if (loadedToken_ >= 0) world().scenes().sceneLoaded.remove(loadedToken_);
    loadedToken_ = -1;
    if (scene.name() != "Battle") return;
    if (canvas) canvas->setActive(false);
    for (GameObject* m : monsters)
        if (m) m->setActive(false);
    if (fade) fade->FadeOut(1, 1.0f);
}

void NetController::BattleFinish(Scene& scene) {
    // Tested before the handler is removed, so the unloading of another scene leaves it waiting
    // for the battle's.
    if (scene.name() != "Battle") return;
    if (canvas) canvas->setActive(true);
    for (size_t i = 1; i < Window.size(); ++i)
        if (Window[i]) Window[i]->setActive(false);
    if (music_) {
        music_->volume = volume;
        music_->play();
    }
    SysDB.netFlag = false;
    matched_ = false;
    if (unloadedToken_ >= 0) world().scenes().sceneUnloaded.remove(unloadedToken_);
    unloadedToken_ = -1;
    if (service->isConnected()) {
        // Set before leaving, so that a notice raised by the leave already finds it.
        notmain = true;
        service->leaveRoom();
    }
    MonsterCreate();
    restartMain();
    if (fade) fade->FadeOut(1, 1.0f);
}
