// The lure and repel items wear off with walking; the player is told in a one-page
// message.
#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"
#include "field/PlayerMove.h"
#include "ui/MessageAdvance.h"

namespace {
// The encounter count with no item in effect.
constexpr int kPlainEncount = 400;
// Where the count resumes after an item ends, so a battle is not due at once.
constexpr int kCountAfterItem = 100;

constexpr Vec3 kNameShown{-274.0f, 135.0f, 0.0f};
constexpr Vec3 kMessageShown{0.0f, 45.0f, 0.0f};
constexpr Vec3 kTextShown{4.2f, 23.0f, 0.0f};
constexpr Vec3 kNameHidden{-279.5f, -1500.0f, 0.0f};
constexpr Vec3 kMessageHidden{0.0f, -1500.0f, 0.0f};
constexpr Vec3 kTextHidden{4.2f, -1500.0f, 0.0f};

void place(GameObject* o, Vec3 local) {
    if (o) o->setLocalPosition(local);
}
}  // namespace

void PlayerMove::expireItem() {
    if (SysDB.encItem <= 0) return;
    if (--SysDB.encItem > 0) return;
    if (SysDB.encount < kPlainEncount) startRoutine(messageShow("Info", "モンスター寄せの効果が切れた。"));
    if (SysDB.encount > kPlainEncount) startRoutine(messageShow("Info", "モンスター除けの効果が切れた。"));
    encount = kCountAfterItem;
    SysDB.encount = kPlainEncount;
}

Routine PlayerMove::messageShow(std::string name, std::string mess) {
    SysDB.eventFlag = true;
    if (nameText) nameText->text = name;
    if (messageText) messageText->text = mess;
    place(M_name, kNameShown);
    place(M_message, kMessageShown);
    place(M_text, kTextShown);
    co_await waitMessageAdvance(world().input());
    SysDB.eventFlag = false;
    place(M_name, kNameHidden);
    place(M_message, kMessageHidden);
    place(M_text, kTextHidden);
}
