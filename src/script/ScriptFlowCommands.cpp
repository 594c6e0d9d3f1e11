// Jumps, conditions, choices, waits and the end of a run.
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/SceneManager.h"
#include "field/EventExist.h"
#include "field/GameController.h"
#include "script/MessageNPC.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"

namespace {
using ScriptText::number;
}  // namespace

Routine ScriptRun::GoTo(const Fields& f) {
    jumpTo(number(f[1]));
    co_return;
}

Routine ScriptRun::FlagJump(const Fields& f) {
    const std::string& kind = f[1];
    std::optional<int> target;
    // Six fields give 6 / 2 - 1 = 2 pairs, and a left-over seventh is ignored. The table's minimum
    // of 4 fields keeps this unsigned result from wrapping below zero.
    const size_t pairs = f.size() / 2 - 1;
    EventExist* own = flags();
    const auto condition = ScriptText::toInt(kind);
    for (size_t p = 0; p < pairs; ++p) {
        const int v = number(f[2 + 2 * p]);
        const int t = number(f[3 + 2 * p]);
        if (kind == "E" || kind == "T" || kind == "Tu") {
            // Without an EventExist on this object the flag stays -1, which matches only a pair
            // whose value is -1.
            int flag = -1;
            if (own) flag = kind == "E" ? own->getEvent() : kind == "T" ? own->getTreasure() : own->getTutorial();
            if (flag == v) target = t;
        } else if (condition) {
            // Every pair compares with field 2, whatever its own value field says.
            if ((npc_.judge(*condition) ? 1 : 0) == number(f[2])) target = t;
        } else if (npc_.ItemPossess(kind) >= v) {
            // Later matches overwrite earlier ones, so the last fitting pair wins. With the pairs
            // "1 3" and "5 4", holding 2 of the item jumps to block 3 and holding 7 jumps to block
            // 4, so item thresholds belong in rising order.
            target = t;
        }
    }
    if (target) jumpTo(*target);
    co_return;
}

Routine ScriptRun::Select(const Fields& f) {
    playFirstMessageSound();
    if (!f[2].empty()) window_.show(f[1], ScriptText::messageText(f[2], myDB.playerName));
    // Keyword, speaker and text take three fields, then each choice takes two: 7 fields give 2
    // choices, and an unpaired last field is dropped.
    size_t count = (f.size() - 3) / 2;
    if (count > static_cast<size_t>(MessageWindowChoice::kButtonCount)) count = MessageWindowChoice::kButtonCount;
    std::vector<std::string> choices;
    for (size_t j = 0; j < count; ++j) choices.push_back(f[3 + 2 * j]);
    if (!choice_.found()) {
        // No choice window in this scene: take the first choice rather than wait for ever.
        jumpTo(number(f[4]));
        co_return;
    }
    co_await choice_.offer(world_.input(), choices, window_);
    const int picked = choice_.selectButtonNum;
    // A pick outside the offered choices makes no jump, so the script goes on with the next line.
    if (picked >= 0 && static_cast<size_t>(picked) < count) jumpTo(number(f[4 + 2 * static_cast<size_t>(picked)]));
}

Routine ScriptRun::Break(const Fields&) {
    // Both loops of run() test this flag, so no further line starts, but the closing steps of
    // run() still take place.
    ended_ = true;
    co_return;
}

Routine ScriptRun::End(const Fields&) {
    SysDB.cameraMove = true;
    SysDB.eventFlag = false;
    world_.scenes().loadScene("Scenes/Ending");
    ended_ = true;
    co_return;
}

Routine ScriptRun::Wait(const Fields& f) { co_await frames(number(f[1])); }

Routine ScriptRun::CameraChange(const Fields& f) {
    SysDB.cameraMove = number(f[1]) != 0;
    co_return;
}

Routine ScriptRun::Tutorial(const Fields&) {
    if (!gameCon_ || !gameCon_->itemData) co_return;
    const auto& items = gameCon_->itemData->ItemDataList;
    // A negative navi turns into a huge index here and is caught by the size test below.
    const auto navi = static_cast<size_t>(gameCon_->navi);
    if (navi >= items.size() || items[navi].Possess <= 0) co_return;
    EventExist* own = flags();
    const int t = own ? own->TutorialFlagNumber : -1;
    // Stays empty when there is no flag, no tutorial data or no entry for the number; the window
    // is then run with empty text.
    std::string text;
    if (gameCon_->tutoData && t >= 0 && static_cast<size_t>(t) < gameCon_->tutoData->Tutorial.size())
        text = gameCon_->tutoData->Tutorial[static_cast<size_t>(t)];
    gameCon_->SE(10);
    if (tutorial_.found()) co_await tutorial_.run(world_.input(), text);
    if (own) own->changeTutorial(-1);
}
