// Scene commands: sounds, fades, the map music, camera shake, effects, and
// the sprites, colliders and facing of named objects.
#include <cmath>
#include <numbers>

#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/ScreenFade.h"
#include "field/CharaMove.h"
#include "field/GameController.h"
#include "field/PlayerMove.h"
#include "script/MessageNPC.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"

namespace {
using ScriptText::number;
using ScriptText::decimal;
}  // namespace

Routine ScriptRun::playSE(const Fields& f) {
    if (gameCon_) gameCon_->SE(number(f[1]));
    co_return;
}

// Starts the fade and returns without waiting for it, as FadeOut does; a script that needs the
// fade finished has to wait in a later line.
Routine ScriptRun::FadeIn(const Fields& f) {
    if (ScreenFade* fade = screenFade()) fade->FadeIn(number(f[1]), decimal(f[2]));
    co_return;
}

Routine ScriptRun::FadeOut(const Fields& f) {
    if (ScreenFade* fade = screenFade()) fade->FadeOut(number(f[1]), decimal(f[2]));
    co_return;
}

// Mode 0 plays clip f[2]. Any other mode stops the music: over f[3] frames when the line has four
// fields, at once otherwise. Without an AudioSource on the main camera the line does nothing.
Routine ScriptRun::BGM(const Fields& f) {
    GameObject* cam = camera();
    AudioSource* music = cam ? cam->getComponent<AudioSource>() : nullptr;
    if (!music) co_return;
    const int mode = number(f[1]);
    if (mode == 0) {
        const int m = number(f[2]);
        // An index outside the list keeps the clip already set, and play() below is still called
        // on it.
        if (gameCon_ && m >= 0 && static_cast<size_t>(m) < gameCon_->BGM.size()) music->clip = gameCon_->BGM[static_cast<size_t>(m)];
        co_await nextFrame();
        music->play();
    } else if (f.size() == 4) {
        co_await bgmFade(number(f[3]));
    } else {
        music->stop();
        // Mode 0 doesn't set a volume, so both ways of stopping leave it at bgmVolume for the next
        // piece.
        music->volume = npc_.bgmVolume;
    }
}

// Lowers the volume in equal steps, one per frame, starting from bgmVolume and not from the
// current level. With 0.3 and a time of 4 it goes 0.225, 0.15, 0.075, 0. A time of 0 or less skips
// the loop, and with it the division, and stops the music at once.
Routine ScriptRun::bgmFade(int time) {
    GameObject* cam = camera();
    AudioSource* music = cam ? cam->getComponent<AudioSource>() : nullptr;
    if (!music) co_return;
    const float v = npc_.bgmVolume;
    for (int j = 1; j <= time; ++j) {
        music->volume = v * static_cast<float>(time - j) / static_cast<float>(time);
        co_await nextFrame();
    }
    // Stopped before the volume is restored, so the old piece isn't heard at full level again.
    music->stop();
    music->volume = v;
    co_await nextFrame();
}

// Swings the camera along a sine, 12 frames to a cycle, so 2 cycles take 24 frames. The script
// waits until the shake is over.
Routine ScriptRun::Shake(const Fields& f) {
    GameObject* cam = camera();
    if (!cam) co_return;
    // The earlier value is put back at the end, so a shake keeps the setting an earlier command
    // chose.
    const bool pre = SysDB.cameraMove;
    SysDB.cameraMove = false;
    const Vec3 start = cam->position();
    const float ax = decimal(f[1]);
    const float ay = decimal(f[2]);
    const int cycles = number(f[3]);
    for (int c = 0; c < cycles; ++c) {
        for (int frame = 0; frame < 12; ++frame) {
            // Frame 0 gives 0, frame 3 gives 1, frame 6 is back at 0 and frame 9 gives -1. Offsets
            // are added to the saved start, so they don't build up.
            const float s = std::sin(static_cast<float>(frame) * std::numbers::pi_v<float> / 6.0f);
            cam->setPosition(start + Vec3{ax * s, ay * s, 0.0f});
            co_await nextFrame();
        }
    }
    cam->setPosition(start);
    SysDB.cameraMove = pre;
}

// Places a copy of the controller's effect object, leaving the original unchanged. An index out of
// range or an empty slot is skipped without a report.
Routine ScriptRun::Effect(const Fields& f) {
    const int index = number(f[1]);
    if (!gameCon_ || index < 0 || static_cast<size_t>(index) >= gameCon_->effect.size() ||
        !gameCon_->effect[static_cast<size_t>(index)])
        co_return;
    GameObject* copy = world_.instantiate(*gameCon_->effect[static_cast<size_t>(index)]);
    copy->setPosition({decimal(f[2]), decimal(f[3]), decimal(f[4])});
    // Multiplies the template's own scale: 2 doubles it and 1 keeps it.
    copy->setLocalScale(copy->localScale() * decimal(f[5]));
    if (auto* sprite = copy->getComponent<SpriteRenderer>()) sprite->sortingOrder = number(f[6]);
}

Routine ScriptRun::Destroy(const Fields& f) {
    // The keyword alone means the object that carries this script.
    GameObject* target = f.size() == 1 ? self() : find(f[1]);
    if (target) world_.destroy(target);
    co_return;
}

// Removes the pictures only; the object itself is not destroyed or deactivated here.
Routine ScriptRun::SpriteDelete(const Fields&) {
    if (auto* sprite = self()->getComponent<SpriteRenderer>()) sprite->sprite = nullptr;
    if (GameObject* shade = self()->findChild("shade"))
        if (auto* sprite = shade->getComponent<SpriteRenderer>()) sprite->sprite = nullptr;
    // A substance's animated picture would draw itself again: it goes out instead.
    if (GameObject* figure = self()->findChild("figure")) figure->setActive(false);
    co_return;
}

Routine ScriptRun::SpriteDir(const Fields& f) {
    GameObject* o = find(f[1]);
    // A substance on the field wears its picture on its child "figure".
    if (o && !o->getComponent<SpriteRenderer>()) o = o->findChild("figure");
    if (auto* sprite = o ? o->getComponent<SpriteRenderer>() : nullptr) {
        // Sets the flip and doesn't toggle it: 1 flips, any other number unflips, so repeating the
        // line changes nothing.
        sprite->flipX = number(f[2]) == 1;
        sprite->flipY = number(f[3]) == 1;
    }
    co_return;
}

Routine ScriptRun::BoxBig(const Fields& f) {
    if (auto* box = self()->getComponent<BoxCollider2D>()) box->size = {decimal(f[1]), decimal(f[2])};
    co_return;
}

Routine ScriptRun::Speed(const Fields& f) {
    GameObject* o = find(f[1]);
    if (auto* chara = o ? o->getComponent<CharaMove>() : nullptr) chara->speed = decimal(f[2]);
    co_return;
}

// The player is told apart by name because its facing goes through PlayerMove, while other objects
// use CharaMove. A null object or one without the component is ignored, so callers can pass a
// lookup result directly.
void ScriptRun::face(GameObject* obj, Vec2 direction) {
    if (!obj) return;
    if (obj->name() == "Player") {
        if (auto* move = obj->getComponent<PlayerMove>()) move->playerDirection(direction);
    } else if (auto* chara = obj->getComponent<CharaMove>()) {
        chara->charaDirection(direction);
    }
}

Routine ScriptRun::PlayerDir(const Fields& f) {
    face(player(), {static_cast<float>(number(f[1])), static_cast<float>(number(f[2]))});
    co_return;
}

Routine ScriptRun::SelfDir(const Fields& f) {
    if (auto* chara = self()->getComponent<CharaMove>())
        chara->charaDirection({static_cast<float>(number(f[1])), static_cast<float>(number(f[2]))});
    co_return;
}

Routine ScriptRun::Dir(const Fields& f) {
    face(find(f[1]), {static_cast<float>(number(f[2])), static_cast<float>(number(f[3]))});
    co_return;
}

Routine ScriptRun::TargetDir(const Fields& f) {
    GameObject* o = find(f[1]);
    GameObject* target = find(f[2]);
    if (o && target) {
        // The plain difference, not normalised: from (1, 2) to (4, 2) the direction passed on is
        // (3, 0).
        const Vec3 d = target->position() - o->position();
        face(o, {d.x, d.y});
    }
    co_return;
}

// Sets the height of both objects from getMon: -53 when it is true, 300 lower at -353 when not.
// Both cases write a position, so running the line again corrects an earlier placement.
Routine ScriptRun::GaGe(const Fields&) {
    if (!gameCon_) co_return;
    if (GameObject* ga = find("Ga")) ga->setPosition({-115.5f, gameCon_->getMon(81) ? -53.0f : -353.0f, 0.0f});
    if (GameObject* ge = find("Ge")) ge->setPosition({-55.5f, gameCon_->getMon(79) ? -53.0f : -353.0f, 0.0f});
}

Routine ScriptRun::Nh(const Fields&) {
    if (!gameCon_) co_return;
    // The same idea sideways: the height stays at -32 and only x depends on NhJudge.
    if (GameObject* nh = find("Nh")) nh->setPosition(gameCon_->NhJudge() ? Vec3{-21.5f, -32.0f, 0.0f} : Vec3{100.0f, -32.0f, 0.0f});
}
