/*
 * Switches a map object between two looks by changing its sprite along with the components or
 * child objects that give each look its behaviour. At start the event flag picks the look;
 * afterwards scripts may call the To... methods directly. Each of these first runs findParts, so a
 * switch works whether or not start has run.
 */
#include "field/MushRoom.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "field/CharaMove.h"
#include "field/EventExist.h"
#include "field/Hasu.h"

namespace {
const auto registration = ComponentType<MushRoom>("MushRoom")
                              .field("mush", &MushRoom::mush)
                              .field("wood", &MushRoom::wood)
                              .field("type", &MushRoom::type);

void showIf(GameObject* o, bool on) {
    // A leaf without a shade or wave child is allowed, so null is passed over.
    if (o) o->setActive(on);
}
}  // namespace

// Fills only pointers that are still null, so repeated calls are cheap and keep what was found.
// The type decides which parts are looked up; the others stay null, which is why each switch tests
// before use.
void MushRoom::findParts() {
    tra = &gameObject();
    if (!sp) sp = gameObject().getComponent<SpriteRenderer>();
    if (!flag) flag = gameObject().getComponent<EventExist>();
    if (type == kWoodOrMushroom) {
        if (!box) box = gameObject().getComponent<BoxCollider2D>();
        if (!cir) cir = gameObject().getComponent<CircleCollider2D>();
        if (!cha) cha = gameObject().getComponent<CharaMove>();
    } else if (type == kLotusLeaf) {
        if (!hasu) hasu = gameObject().getComponent<Hasu>();
        if (!shade) shade = gameObject().findChild("shade");
        if (!wave) wave = gameObject().findChild("wave");
    }
}

// Flags are read at start: by then the object's EventExist has found the flag table.
void MushRoom::start() {
    findParts();
    if (type != kWoodOrMushroom && type != kLotusLeaf) return;
    if (!flag) contentError("MushRoom on \"" + gameObject().name() + "\" has no EventExist to take its look from");
    // Without an EventExist the object still gets a look: the error is reported and the first one,
    // wood or no leaf, is used.
    const bool second = flag && flag->getEvent() > 0;
    if (type == kWoodOrMushroom)
        second ? ToMushroom() : ToWood();
    else
        second ? ToHasu() : ToNotHasu();
}

void MushRoom::ToMushroom() {
    findParts();
    if (cha) cha->EventTrigger = EaseType::OnTrigger;
    // With the box off the player can walk onto the mushroom, which its OnTrigger event needs;
    // ToWood reverses both.
    if (box) box->setEnabled(false);
    if (sp) {
        sp->sortingOrder = kMushroomOrder;
        sp->sprite = mush;
    }
}

void MushRoom::ToWood() {
    findParts();
    if (cha) cha->EventTrigger = EaseType::PressKey;
    if (box) box->setEnabled(true);
    if (sp) {
        sp->sortingOrder = kWoodOrder;
        sp->sprite = wood;
    }
}

void MushRoom::ToHasu() {
    findParts();
    if (hasu) hasu->setEnabled(true);
    if (sp) sp->sprite = mush;
    showIf(shade, true);
    showIf(wave, true);
}

void MushRoom::ToNotHasu() {
    findParts();
    if (hasu) hasu->setEnabled(false);
    if (sp) sp->sprite = wood;
    showIf(shade, false);
    showIf(wave, false);
}
