/*
 * Keeps a fire's picture, light and flame routine in step with its bit in a shared event flag.
 * onEnable() reads the bit and calls On() or Off(), which write it back and start or stop
 * flicker(). OnOff tells whether the flame is running, and flicker_ holds its routine, 0 for none.
 */
#include "field/FireColor.h"

#include <string>

#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const auto registration = ComponentType<FireColor>("FireColor")
                              .field("ColorNum", &FireColor::ColorNum)
                              .field("FlagNum", &FireColor::FlagNum)
                              .field("flag", &FireColor::flag)
                              .field("lightFlag", &FireColor::lightFlag)
                              .field("fire", &FireColor::fire);

constexpr int kFramesPerFlame = 10;
}  // namespace

int FireColor::speciesNeeded() const {
    return ColorNum >= 0 && ColorNum < kColors ? kSpeciesOfColor[static_cast<size_t>(ColorNum)] : -1;
}

// Colour 3 gives 8, for example; the 0 for a bad colour makes the updates in On() and Off() leave
// the flag unchanged.
int FireColor::bit() const { return ColorNum >= 0 && ColorNum < kColors ? 1 << ColorNum : 0; }

// Looked up on each use, since a kept pointer into the vector would break if it were resized.
int* FireColor::flagSlot() {
    if (!flag) flag = world().services().find<FlagDatas>("FlagDatas");
    if (!flag || FlagNum < 0 || static_cast<size_t>(FlagNum) >= flag->Event.size()) return nullptr;
    return &flag->Event[static_cast<size_t>(FlagNum)];
}

void FireColor::findParts() {
    if (!sp) sp = gameObject().getComponent<SpriteRenderer>();
    if (lightFlag && !lightObj) lightObj = gameObject().findChild("light");
}

void FireColor::onEnable() {
    findParts();
    if (bit() == 0) contentError("FireColor on \"" + gameObject().name() + "\": ColorNum " + std::to_string(ColorNum) +
                                 " is not a colour 0-6");
    const int* value = flagSlot();
    if (!value) contentError("FireColor on \"" + gameObject().name() + "\": no event flag " + std::to_string(FlagNum));
    // Disabling stopped the flame, so a lit fire starts it again.
    OnOff = false;
    if (value && bit() != 0 && (*value & bit()) != 0)
        On();
    else
        Off();
}

// Only the routine number is dropped; the flag bit stays, so the fire is lit again when enabled.
void FireColor::onDisable() { flicker_ = 0; }

void FireColor::On() {
    findParts();
    if (int* value = flagSlot()) *value |= bit();
    if (lightObj) lightObj->setActive(true);
    // Calling On() for a burning fire must not start a second flame.
    if (!OnOff) flicker_ = startRoutine(flicker());
    OnOff = true;
}

void FireColor::Off() {
    // Clears this fire's bit alone: with all seven lit, putting out colour 2 turns 127 into 123.
    if (int* value = flagSlot()) *value &= ~bit();
    if (flicker_ != 0) stopRoutine(flicker_);
    flicker_ = 0;
    if (sp) sp->sprite = nullptr;
    if (lightObj) lightObj->setActive(false);
    OnOff = false;
}

Routine FireColor::flicker() {
    int shown = SysDB.randomInt(0, 3);
    OnOff = true;
    // Fires lit together flicker out of step.
    co_await frames(SysDB.randomInt(0, 9));
    while (OnOff) {
        // The counter runs 0 to 3 whatever the number of pictures; the remainder wraps it, so two
        // pictures alternate.
        if (sp && !fire.empty()) sp->sprite = fire[static_cast<size_t>(shown) % fire.size()];
        co_await frames(kFramesPerFlame);
        shown = (shown + 1) % 4;
    }
}
