// The battle's side of an online duel: the start-up exchanges of readiness and
// parties, the command countdown, the per-turn exchange of commands and random
// numbers, surrender, the loss of the opponent and the history entry.
#include "battle/BattleController.h"
#include "battle/BattleFigure.h"
#include "battle/BattleOnlineRules.h"
#include "battle/BattleSceneFind.h"
#include "data/MyDB.h"
#include "data/OnlineHistory.h"
#include "data/SysDB.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "online/NetData.h"
#include "online/NetRules.h"
#include "platform/RoomService.h"

namespace {
// Both a missing NetData and a NetData without a service come out as null, so callers need one
// test.
RoomService* serviceOf(const NetData* d) { return d ? d->service : nullptr; }
}  // namespace

// This runs from start() before the battle state is built. The local side gets index 1 as master
// client and 0 otherwise, and 1 - rng.me is the opponent throughout. Without a NetData, leftRoom
// is set at once and netHandshake() goes straight to Win().
void BattleController::netSetup() {
    if (GameObject* n = world().find("NetData")) netCon = n->getComponent<NetData>();
    RoomService* s = serviceOf(netCon);
    rng.me = s && s->isMasterClient() ? 1 : 0;
    if (!netCon) {
        contentError("battle: an online duel without its NetData");
        leftRoom = true;
    }
}

void BattleController::fillNetRandom() {
    const auto me = static_cast<size_t>(rng.me);
    for (size_t i = 0; i < NetData::kRandoms; ++i) {
        const int v = SysDB.randomInt(1, BattleRandom::kStreamScale);
        // The same value goes to both tables: netCon->rand is the exchanged copy, rng.random the
        // one this battle draws from. The opponent's row is copied over later, after a handshake.
        if (netCon) netCon->rand[me][i] = v;
        rng.random[me][i] = v;
    }
}

void BattleController::watchOpponent() {
    // leftRoom is a latch. Once it is set this returns early, so a refused message is reported and
    // disconnected once, not on each frame that Waiting() polls.
    if (!SysDB.netFlag || leftRoom) return;
    RoomService* s = serviceOf(netCon);
    if (netCon && !netCon->peerFault.empty()) {
        contentError("online duel: the opponent's message was refused: " + netCon->peerFault);
        leftRoom = true;
        if (s) s->disconnect();
        return;
    }
    if (!s || !s->isConnected() || !s->inRoom() || s->playerCount() < 2) leftRoom = true;
}

Routine BattleController::timeOutTimer(int limit) {
    for (int i = 0; i < limit; ++i) co_await seconds(1.0);
    // Waiting() finds the flag on its next poll and takes the exit for a lost opponent, unless it
    // has already stopped this routine.
    leftRoom = true;
    if (RoomService* s = serviceOf(netCon)) s->disconnect();
}

// Polls once a frame until step num is complete or the opponent is lost. Both exits stop the
// timeout and hide the window. The second also starts Win(), so a caller must test leftRoom after
// awaiting this and go no further when it is set.
Routine BattleController::Waiting(int num) {
    // An ID of 0 stands for no timeout. With timerFlag off, the wait has no time limit of its own.
    RoutineId timeout = timerFlag ? startRoutine(timeOutTimer(60)) : 0;
    if (connectingWin) connectingWin->setActive(true);
    debugLog(std::to_string(num) + "で送信");
    for (;;) {
        watchOpponent();
        if (netCon && netCon->complete(num)) {
            if (timeout) stopRoutine(timeout);
            if (connectingWin) connectingWin->setActive(false);
            co_return;
        }
        if (leftRoom || !netCon) {
            if (timeout) stopRoutine(timeout);
            if (connectingWin) connectingWin->setActive(false);
            startRoutine(Win());
            co_return;
        }
        co_await nextFrame();
    }
}

Routine BattleController::netHandshake() {
    fillNetRandom();
    const LocalDateTime t = Clock::global().now();
    dateResult = NetRules::dateText(t.year, t.month, t.day, t.hour, t.minute);
    // Reads "(connection lost)". It is the name the history entry carries if the duel ends before
    // the parties are exchanged; the opponent's real name replaces it below.
    nameResult = "(接続切れ)";
    if (!netCon) {
        startRoutine(Win());
        co_return;
    }
    const auto me = static_cast<size_t>(rng.me), you = static_cast<size_t>(1 - rng.me);
    netCon->ready[me] = true;
    co_await Waiting(NetData::kReady);
    if (leftRoom) co_return;
    netCon->mode = NetData::kParty;
    co_await Waiting(NetData::kParty);
    if (leftRoom) co_return;
    netCon->mode = NetData::kNone;
    netCon->ready[me] = false;
    if (Text* a = textInScene(gameObject(), "NetAllyName")) a->text = myDB.playerName;
    if (Text* e = textInScene(gameObject(), "NetEnemyName")) e->text = netCon->playerName[you];
    nameResult = netCon->playerName[you];
    // From here both rows of rng.random are filled, the local one by fillNetRandom() and this one
    // by the exchange.
    rng.random[you] = netCon->rand[you];
}

// Builds enemy slot i from the opponent's party entry instead of an enemy record. An absent entry,
// an ID of 0 or less, or one past the species table returns false before anything is placed.
bool BattleController::placeNetEnemy(int i) {
    const ::AllyData* d = netCon ? netCon->MonsterGet(i) : nullptr;
    const MonsterData* m = d && d->ID > 0 && static_cast<size_t>(d->ID) < StatesData->MonsterDataList.size()
                               ? &StatesData->MonsterDataList[static_cast<size_t>(d->ID)]
                               : nullptr;
    if (!m) return false;
    const size_t s = static_cast<size_t>(i);
    states[s] = findInScene(gameObject(), "StatesEnemy" + std::to_string(i + 1));
    const float x = -static_cast<float>(i % 2) - 10.0f - 1.8f - static_cast<float>(move);
    const float y = static_cast<float>(3 - i) * 1.4f - 1.0f;
    const float size = static_cast<float>(monsterSize);
    monster[s] = makeFigure(*m, true, "Enemy" + std::to_string(i + 1), {x, y, -2.0f}, {size, size, 1.0f});
    if (Text* name = textInScene(gameObject(), "EnemyName" + std::to_string(i + 1))) name->text = d->Name;
    BatDB->CharaName[s] = d->Name;
    BatDB->behavior[s] = {-1, -1};
    BatDB->States[s] = {};
    BatDB->States[s][kID] = d->ID;
    BatDB->States[s][kLevel] = d->Level;
    BatDB->States[s][kMaxHP] = d->HP;
    BatDB->States[s][kHP] = d->HP;
    BatDB->States[s][kMaxSP] = d->SP;
    BatDB->States[s][kSP] = d->SP;
    BatDB->States[s][kAttack] = d->Attack;
    BatDB->States[s][kDefence] = d->Defence;
    BatDB->States[s][kMagic] = d->Magic;
    BatDB->States[s][kMagicDef] = d->MagicDef;
    BatDB->States[s][kSpeed] = d->Speed;
    statesCor(i);
    HPSPcontroll(0, i, 0);
    HPSPcontroll(1, i, 0);
    BatDB->death[s] = false;
    // A monster that arrives with 0 HP keeps its figure, made invisible. figures() therefore still
    // counts the slot as filled, and the death flag tells that it has fallen.
    if (d->HP == 0) {
        BatDB->death[s] = true;
        if (monster[s]) setFigureAlpha(monster[s], 0.0f);
    }
    // tables() hands EnemyData to the rules, so the opponent's skills and traits are written into
    // the group's record for this slot. The reference changes the loaded table itself, not a copy.
    const int record = groupEnemy(*BatDB, SysDB.Enemy, i);
    if (record >= 0 && static_cast<size_t>(record) < EnemyData->EnemyDataList.size()) {
        ::EnemyData& e = EnemyData->EnemyDataList[static_cast<size_t>(record)];
        e.Skill = d->Skill;
        e.Character = d->Character;
    }
    return true;
}

Routine BattleController::netTimer(int limit) {
    if (timerWin) timerWin->setActive(true);
    Text* text = timerWin ? childText(*timerWin, "Text") : nullptr;
    // The bound is inclusive so that zero is shown too: a limit of 10 shows 10 down to 0, a second
    // each, and time is up after 11 seconds.
    for (int i = 0; i <= limit; ++i) {
        if (text) text->text = NetRules::countdownText(limit - i);
        co_await seconds(1.0);
    }
    // Cleared first because timerStop() stops whatever routine timer names, which here would be
    // this one, before it could start the turn.
    timer = 0;
    timerStop(false);
}

void BattleController::timerStart(int limit) {
    if (timer) stopRoutine(timer);
    timer = startRoutine(netTimer(limit));
}

// With force set, this just cancels the countdown. Without it, time has run out: command input is
// closed, the windows are hidden, and the turn starts with whatever was chosen so far.
void BattleController::timerStop(bool force) {
    if (timerWin) timerWin->setActive(false);
    if (timer) stopRoutine(timer);
    timer = 0;
    if (force) return;
    controll = false;
    skillControll = false;
    buttonNum = -1;
    skillButtonNum = -1;
    if (Button[0]) setLabel(Button[0], "決定");
    if (selectText) selectText->text.clear();
    for (size_t k = 1; k < 4; ++k)
        if (Button[k]) Button[k]->setActive(true);
    if (skillWindow) skillWindow->setActive(false);
    if (battleStatesWin) battleStatesWin->setActive(false);
    forcetimerFlag = true;
    // The command routine has to end before startTurn(), or it would go on taking input during the
    // turn.
    if (commandCoroutine) stopRoutine(commandCoroutine);
    commandCoroutine = 0;
    if (cursorAlly) cursorAlly->setLocalPosition({0, 0, 0});
    commitUncommanded(*BatDB, figures());
    startTurn();
}

// Sends this turn's commands and fresh random numbers and takes in the opponent's. The local party
// sits in slots 4 to 7 of behavior but travels as entries 0 to 3.
Routine BattleController::netExchange() {
    const auto me = static_cast<size_t>(rng.me), you = static_cast<size_t>(1 - rng.me);
    if (!netCon) co_return;
    netCon->commandFlag[me] = true;
    for (size_t k = 0; k < 4; ++k) netCon->command[me][k] = BatDB->behavior[k + 4];
    // The new numbers must be in place before the handshake, which carries them out.
    fillNetRandom();
    co_await commandHandshake();
    if (leftRoom) co_return;
    if (netCon->escape[you]) {
        startRoutine(Win());
        co_return;
    }
    rng.random[you] = netCon->rand[you];
    // Rewinding comes last, when both rows hold the new turn's numbers.
    rng.rewind();
}

bool BattleController::opponentGaveUp() const {
    return netCon && netCon->escape[static_cast<size_t>(1 - rng.me)];
}

void BattleController::opponentCommand(int s) {
    if (!netCon || s < 0 || s > 3) return;
    // The opponent recorded this command with its own party in slots 4 to 7, while here that party
    // stands in 0 to 3; hence the mirrored form.
    BatDB->behavior[static_cast<size_t>(s)] =
        mirroredCommand(netCon->command[static_cast<size_t>(1 - rng.me)][static_cast<size_t>(s)]);
}

Routine BattleController::surrender() {
    // The countdown is cancelled first, or it could run out during the handshake and start a turn.
    timerStop(true);
    battleResult = "敗北";
    if (!netCon) co_return;
    const auto me = static_cast<size_t>(rng.me);
    netCon->escape[me] = true;
    // A surrender travels through the same two steps as a turn, so the opponent's netExchange()
    // finds the escape flag where it expects commands.
    netCon->commandFlag[me] = true;
    co_await commandHandshake();
}

// The two steps that carry this side's command flag, then its commands, to the
// opponent and back; it ends early when the opponent has left.
Routine BattleController::commandHandshake() {
    // netCon is used unchecked from here on; both callers test it first.
    const auto me = static_cast<size_t>(rng.me);
    netCon->mode = NetData::kCommandFlag;
    co_await Waiting(NetData::kCommandFlag);
    if (leftRoom) co_return;
    netCon->mode = NetData::kCommands;
    co_await Waiting(NetData::kCommands);
    if (leftRoom) co_return;
    netCon->mode = NetData::kNone;
    netCon->commandFlag[me] = false;
    netCon->clearTurnFlags();
}

std::string BattleController::netWinText() {
    const std::string name = netCon ? netCon->playerName[static_cast<size_t>(1 - rng.me)] : "";
    const OnlineWin win = onlineWin(leftRoom, opponentGaveUp(), name);
    if (win.fanfare) playSE(kSoundReward);
    battleResult = win.result;
    return win.text;
}

void BattleController::writeHistory() {
    // The first call wins, so a battle that reaches its end by more than one path leaves one
    // entry.
    if (historyMemo) return;
    historyMemo = true;
    if (nameResult.empty()) battleResult = "--";
    netResult = NetRules::historyEntry(dateResult, nameResult, battleResult);
    if (KeyValueStore* store = world().services().find<KeyValueStore>()) pushOnlineHistory(*store, netResult);
}
