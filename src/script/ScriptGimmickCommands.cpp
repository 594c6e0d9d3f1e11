// Commands that drive the map gimmicks on this object: coloured fires,
// treasure boxes, mushrooms and lotus leaves, and map edits. A line naming a
// gimmick the object does not carry is reported and skipped.
#include <array>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "field/FireColor.h"
#include "field/GameController.h"
#include "field/MapEdit.h"
#include "field/MushRoom.h"
#include "field/TreasureBox.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"

namespace {
using ScriptText::number;

// The species whose presence in the party lights each fire colour.
constexpr std::array<int, 7> kFireSpecies{62, 76, 14, 80, 78, 64, 58};

template <class T>
T* gimmick(GameObject& o, const std::string& keyword) {
    T* found = o.getComponent<T>();
    if (!found) contentError("script of " + o.name() + ": " + keyword + " needs a map gimmick this object does not have");
    return found;
}
}  // namespace

Routine ScriptRun::FireJudge(const Fields& f) {
    FireColor* fire = gimmick<FireColor>(*self(), f[0]);
    if (!fire) co_return;
    const int c = fire->ColorNum;
    const bool held = gameCon_ && c >= 0 && c < static_cast<int>(kFireSpecies.size()) &&
                      gameCon_->getMon(kFireSpecies[static_cast<size_t>(c)]);
    if (held || fire->OnOff) jumpTo(number(f[1]));
}

Routine ScriptRun::FireOn(const Fields& f) {
    FireColor* fire = gimmick<FireColor>(*self(), f[0]);
    if (!fire || fire->OnOff) co_return;
    fire->On();
    if (gameCon_) gameCon_->SE(number(f[1]));
    co_await seconds(0.5);
}

Routine ScriptRun::TreasureBox(const Fields& f) {
    ::TreasureBox* box = gimmick<::TreasureBox>(*self(), f[0]);
    if (!box) co_return;
    if (box->closed()) box->ItemRegister(commandArray, line_);
    co_await box->Open();
}

Routine ScriptRun::ToMush(const Fields& f) {
    if (MushRoom* mush = gimmick<MushRoom>(*self(), f[0])) mush->ToMushroom();
    co_return;
}

Routine ScriptRun::ToHasu(const Fields& f) {
    GameObject* leaf = find(f[1]);
    if (!leaf) {
        contentError("script of " + self()->name() + ": ToHasu finds no \"" + f[1] + "\"");
        co_return;
    }
    if (MushRoom* mush = gimmick<MushRoom>(*leaf, f[0])) mush->ToHasu();
}

Routine ScriptRun::MapEdit(const Fields& f) {
    ::MapEdit* edit = gimmick<::MapEdit>(*self(), f[0]);
    if (!edit) co_return;
    // The edit runs on its own; the script goes on at once.
    if (f.size() == 3)
        edit->startRoutine(edit->main(number(f[1]), number(f[2])));
    else
        edit->startRoutine(edit->main(number(f[1])));
}
