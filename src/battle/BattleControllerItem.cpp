// The turn's one item: recovery, revival, curing states, boosts, and capture with
// sending the caught monster to the party or the box.
#include <algorithm>

#include "battle/BattleCapture.h"
#include "battle/BattleController.h"
#include "battle/BattleSceneFind.h"
#include "battle/Monster.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"

namespace {
// What one curing item removes: the message shown, and one or two indexes into the target's
// monsterBuff row.
struct Cure {
    const char* text;
    int state;
    int alsoState;  // -1 for none
};
// Indexed by item ID minus 42, so the order must follow the IDs: item 44 takes the third entry and
// clears state 17.
constexpr Cure kCures[6] = {{"塩基性", 14, 13}, {"酸性", 12, 11}, {"絶対零度", 17, -1},
                            {"律速段階", 18, -1}, {"励起状態", 19, -1}, {"放射性崩壊", 20, -1}};
struct Boost {
    const char* text;
    int state;
};
// Indexed by item ID minus 49 in the same way: item 50 takes the second entry and raises state 3.
constexpr Boost kBoosts[6] = {{"攻撃UP", 1}, {"防御UP", 3}, {"魔法UP", 5}, {"魔防UP", 7}, {"素早さUP", 9}, {"分析完了", 21}};
}  // namespace

// Plays the item stored in BatDB, then takes one from the stock and clears movingFlag to report
// that the action is over. An ID outside the item list clears the flag too, but shows and spends
// nothing.
Routine BattleController::itemUse() {
    const int i = BatDB->itemID;
    int t = BatDB->itemTarget;
    if (i < 0 || static_cast<size_t>(i) >= ItemData->ItemDataList.size()) {
        movingFlag = false;
        co_return;
    }
    const int type = ItemData->ItemDataList[static_cast<size_t>(i)].Type;
    // A target that can no longer be attacked is replaced by a random one on its own side: for
    // seat 6 the draw is among seats 4 to 7. Items of type 5 keep the seat that was chosen.
    if (t >= 0 && t <= 7 && !Attackable(t) && type != 5) {
        const int first = t >= 4 ? 4 : 0;
        // Checked first because the redraw below would never end on a side where nobody is
        // attackable; t then stays as it was.
        bool anyone = false;
        for (int s = first; s < first + 4; ++s) anyone = anyone || Attackable(s);
        while (anyone && !Attackable(t)) t = RandomInt(first, first + 3);
    }
    showSkillName(4, ItemData->ItemDataList[static_cast<size_t>(i)].Name);
    co_await frames(20);
    if (isCaptureItem(i) && t >= 0 && t <= 7) {
        co_await capture(t, i);
        // A caught monster has ended the battle; the finish is on its way.
        if (MonsterGet) co_return;
    } else if (t >= 0 && t <= 7 && monster[static_cast<size_t>(t)]) {
        co_await itemEffect(i, t);
    }
    ::ItemData& stock = ItemData->ItemDataList[static_cast<size_t>(i)];
    if (stock.Possess > 0) stock.Possess -= 1;
    movingFlag = false;
}

// Picks the effect by item ID range. DamageNoRoll carries the result in each case: kind 3 restores
// HP, kind 4 restores SP, and an amount of 0 with kind -1 shows just the text. An ID outside the
// ranges returns at once, without the closing wait.
Routine BattleController::itemEffect(int i, int t) {
    GameObject* figure = monster[static_cast<size_t>(t)];
    const Vec3 at = figure->position();
    auto& buff = BatDB->monsterBuff[static_cast<size_t>(t)];
    if (i >= 0 && i <= 2) {
        static const int heal[3] = {30, 120, 400};
        // Items 0 to 2 use sounds 10 to 12, and items 3 to 5 below use 9 to 11.
        playSE(i + 10);
        effectCreate(effectAt(kEffectHeal), at);
        DamageNoRoll(-1, t, heal[i], 3, "");
    } else if (i >= 3 && i <= 5) {
        static const int restore[3] = {30, 100, 200};
        playSE(i + 6);
        effectCreate(effectAt(kEffectSP), at);
        // The table starts at item 3, so item 4 restores restore[1], which is 100.
        DamageNoRoll(-1, t, restore[i - 3], 4, "");
    } else if (i == 6 || i == 7) {
        playSE(kSoundRevive);
        effectCreate(effectAt(kEffectRevive), at);
        // On a battler still standing, the sound and the effect play but nothing changes.
        if (BatDB->death[static_cast<size_t>(t)]) {
            const int maxHP = BatDB->States[static_cast<size_t>(t)][kMaxHP];
            // Stood up before the heal lands: a battler still down takes no healing.
            BatDB->death[static_cast<size_t>(t)] = false;
            // Item 6 gives half the maximum in whole numbers, 37 out of 75; item 7 gives all of
            // it.
            DamageNoRoll(-1, t, i == 6 ? maxHP / 2 : maxHP, 3, "");
            const std::string nameObj = t >= 4 ? "AllyName" + std::to_string(t - 3) : "EnemyName" + std::to_string(t + 1);
            // The fallen grey goes back to the panel's own text colour.
            if (Text* name = textInScene(gameObject(), nameObj)) name->color = {1, 1, 1, name->color.a};
            if (auto* m = figure->getComponent<Monster>()) m->life();
        }
    } else if (i >= 42 && i <= 47) {
        const Cure& cure = kCures[i - 42];
        playSE(kSoundCure);
        effectCreate(effectAt(kEffectCure), at);
        DamageNoRoll(-1, t, 0, -1, std::string(cure.text) + "解除");
        // A value above 999 survives the cure: 999 is reset to 0, 1000 stays.
        for (const int k : {cure.state, cure.alsoState})
            if (k >= 0 && buff[static_cast<size_t>(k)] <= 999) buff[static_cast<size_t>(k)] = 0;
        // Item 44 also sets the figure's animation back to normal speed, unless a guard is still
        // active on it; then the speed is left alone.
        if (i == 44 && buff[kGuard] < 1)
            if (auto* animator = figure->getComponent<Animator>()) animator->speed = 1.0f;
    } else if (i == 48) {
        playSE(kSoundCure);
        effectCreate(effectAt(kEffectCure), at);
        DamageNoRoll(-1, t, 0, -1, "能力DOWN解除");
        // The odd states 1 to 9 are the boosts from kBoosts, and they are kept.
        for (const int k : {2, 4, 6, 8, 10, 25}) buff[static_cast<size_t>(k)] = 0;
    } else if (i >= 49 && i <= 54) {
        const Boost& boost = kBoosts[i - 49];
        playSE(i == 54 ? 31 : kSoundUp);
        effectCreate(effectAt(i == 54 ? kEffectAnalyse : kEffectUp), at);
        DamageNoRoll(-1, t, 0, -1, boost.text);
        // Item 54 passes 10 to Buff, the other boosts 5.
        Buff(t, boost.state, i == 54 ? 10 : 5);
    } else {
        co_return;
    }
    co_await frames(60);
}

::AllyData BattleController::monsterResist(int num) {
    // Two lookups in a row: the enemy seat gives an entry in the enemy list, and that entry's own
    // ID gives the base monster. If either falls outside its list, a default AllyData comes back.
    const int id = groupEnemy(*BatDB, SysDB.Enemy, num);
    const auto& enemies = EnemyData->EnemyDataList;
    if (id < 0 || static_cast<size_t>(id) >= enemies.size()) return {};
    const ::EnemyData& e = enemies[static_cast<size_t>(id)];
    if (e.ID < 0 || static_cast<size_t>(e.ID) >= StatesData->MonsterDataList.size()) return {};
    return capturedMonster(*BatDB, num, e, StatesData->MonsterDataList[static_cast<size_t>(e.ID)], rng);
}

// Rolls for the catch. A miss returns with MonsterGet still false, so itemUse carries on and
// spends the item. A catch clears the other enemies, asks who goes to the box, stores the monster
// and starts battleFinish itself.
Routine BattleController::capture(int t, int item) {
    playSE(kSoundCapture);
    GameObject* figure = monster[static_cast<size_t>(t)];
    if (figure) effectCreate(effectAt(kEffectCapture), figure->position());
    co_await frames(40);
    // Just seats 0 to 3 are enemies; for any other target id stays -1 and e is null.
    const int id = t <= 3 ? groupEnemy(*BatDB, SysDB.Enemy, t) : -1;
    const ::EnemyData* e =
        id >= 0 && static_cast<size_t>(id) < EnemyData->EnemyDataList.size() ? &EnemyData->EnemyDataList[static_cast<size_t>(id)] : nullptr;
    const int chance = captureChance(*BatDB, t, item, e);
    debugLog(std::to_string(chance) + "%");
    // The chance is counted in thousandths: 250 succeeds on rolls 1 to 250, 0 never does and 1000
    // always does.
    if (chance < RandomInt(1, 1000)) {
        // Chooses between two kinds of miss: 5 for an enemy that could have been caught, 9 for an
        // ally, an unknown enemy or one whose GetDiff is below -99.
        const bool capturable = e && t <= 3 && e->GetDiff >= -99;
        co_await DamageCoroutine(t, 0, capturable ? 5 : 9, "", true, 0);
        co_await frames(60);
        co_return;
    }

    playSE(kSoundCaught);
    co_await frames(40);
    // Awaited to its end, because it restores the volume that the next piece plays at.
    co_await fadeMusicOut(10);
    playMusicOnce(kMusicCaught);
    const float size = static_cast<float>(monsterSize);
    for (int k = 0; k < 4; ++k) {
        GameObject* other = monster[static_cast<size_t>(k)];
        if (k == t || !other) continue;
        other->setLocalScale({size, size, 1.0f});
        startMove(other, {-static_cast<float>(move), 0, 0}, 60, 0);
        startMove(states[static_cast<size_t>(k)], {-260, 0, 0}, 10, 20);
    }
    // The caught one goes into the capture set.
    if (figure)
        if (auto* m = figure->getComponent<Monster>()) m->death();
    co_await frames(60);
    co_await textShow("", BatDB->CharaName[static_cast<size_t>(t)] + "\nを捕集した！");
    co_await textShow("", "モンスターボックスに送るモンスターを\n選択してください。");
    co_await sendCaptured(t);
    // Tells itemUse to stop and battleFinish not to write the party back again.
    MonsterGet = true;
    co_await frames(60);

    // Must come before placeCaptured, while the slots still match the seats that fought.
    for (int k = 0; k < 4; ++k) {
        if (myDB.party[static_cast<size_t>(k)] < 0 || static_cast<size_t>(k) >= AllyData->AllyDataList.size()) continue;
        ::AllyData& a = AllyData->AllyDataList[static_cast<size_t>(k)];
        a.NowHP = BatDB->States[static_cast<size_t>(k + 4)][kHP];
        a.NowSP = BatDB->States[static_cast<size_t>(k + 4)][kSP];
    }
    ::AllyData caught = monsterResist(t);
    // Kept aside because caught is moved away in the next statement, and its ID is still needed
    // for Resister.
    const int caughtID = caught.ID;
    if (!placeCaptured(*AllyData, myDB.party, std::move(caught), sendChoice_))
        contentError("battle: the caught monster found no place");
    StatesData->Resister(caughtID, true, true);
    ::ItemData& stock = ItemData->ItemDataList[static_cast<size_t>(item)];
    // itemUse returns early after a catch, so the item is paid for here.
    if (stock.Possess > 0) stock.Possess -= 1;
    // Not a victory, but a result a waiting script can go on from.
    result = kResultCaught;
    startRoutine(battleFinish());
}

// Asks until there is a valid answer and leaves it in sendChoice_ for placeCaptured. While
// monsterSend is true, handleInput turns releases into sendButtonNum and, during the confirmation,
// getButtonNum.
Routine BattleController::sendCaptured(int t) {
    const bool full = partyFull(myDB.party);
    GameObject* prompt = selectText ? &selectText->gameObject() : nullptr;
    if (selectText) selectText->text = "▶対象を選択◀";
    setLabel(Button[0], "送らない");
    for (size_t k = 1; k < 4; ++k)
        if (Button[k]) Button[k]->setActive(false);
    if (skillWindow) skillWindow->setActive(false);
    // With a full party, keeping everyone is not offered; the prompt moves up by 40 and is moved
    // back at the end.
    if (full) {
        if (Button[0]) Button[0]->setActive(false);
        if (prompt) prompt->setLocalPosition(prompt->localPosition() + Vec3{0, 40, 0});
    }
    Text* question = getWin ? childText(*getWin, "GetText") : nullptr;
    monsterSend = true;
    for (;;) {
        // Reset before each wait, or the previous answer would be taken again at once.
        sendButtonNum = -1;
        co_await until([this] { return sendButtonNum != -1; });
        const int X = sendButtonNum;
        // Someone must go to the box when the party is full: the hidden button is no choice.
        if (X == kKeepInParty && full) continue;
        // A panel whose seat has no figure is ignored without a sound.
        if (X != kKeepInParty && !monster[static_cast<size_t>(X)]) continue;
        if (!sendAllowed(*AllyData, myDB.party, X)) {
            playSE(kSoundBack);
            co_await textShow("", "モンスターボックスに空きがありません。");
            continue;
        }
        playSE(kSoundDecide);
        if (X == kKeepInParty) {
            sendChoice_ = X;
            break;
        }
        // An enemy panel sends the caught monster itself.
        const std::string& name = BatDB->CharaName[static_cast<size_t>(X <= 3 ? t : X)];
        if (question) question->text = name + "\nをモンスターボックスに送ります";
        if (getWin) getWin->setActive(true);
        // Cleared before sendCheck opens the confirmation, so only a release made from now on can
        // answer it.
        getButtonNum = -1;
        sendCheck = true;
        co_await until([this] { return getButtonNum != -1; });
        sendCheck = false;
        if (getWin) getWin->setActive(false);
        // 1 declines and goes back to choosing whom to send; 0 confirms.
        if (getButtonNum == 1) {
            playSE(kSoundBack);
            continue;
        }
        playSE(kSoundDecide);
        sendChoice_ = X;
        break;
    }
    monsterSend = false;
    if (full && prompt) prompt->setLocalPosition(prompt->localPosition() - Vec3{0, 40, 0});
    if (selectText) selectText->text.clear();
}
