// Scripted movement: glides with a hop, walks, camera glides, map changes and
// the bouncing mushroom that throws the player.
#include <cmath>
#include <numbers>

#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScreenFade.h"
#include "field/CharaMove.h"
#include "field/GameController.h"
#include "field/PlayerMove.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"

namespace {
using ScriptText::number;
using ScriptText::decimal;
// Reads three fields from first on without a size check; the callers start at field 3, which the
// 7-field minimum of their commands covers.
Vec3 vec(const std::vector<std::string>& f, size_t first) {
    return {decimal(f[first]), decimal(f[first + 1]), decimal(f[first + 2])};
}
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

void ScriptRun::setColliderEnabled(GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* circle = obj->getComponent<CircleCollider2D>()) circle->setEnabled(on);
}

// The glide of MoveTo: a straight line over 10 x divisor frames with a hop of
// 2.5 x height at the middle; a camera following the player keeps pace.
Routine ScriptRun::glide(GameObject* obj, Vec3 target, int divisor, float height) {
    // Keeps the divisions below away from zero; a divisor of 0 or less glides in 10 frames.
    const int d = divisor < 1 ? 1 : divisor;
    GameObject* p = player();
    // The player's collider goes off whichever object glides, and comes back on after the last
    // frame.
    setColliderEnabled(p, false);
    // While the player glides, the flag is off and the camera is carried along here instead, but
    // only if the flag was on before. The old value is put back at the end.
    const bool pre = SysDB.cameraMove;
    GameObject* cam = nullptr;
    if (obj == p) {
        SysDB.cameraMove = false;
        cam = camera();
    }
    const Vec3 firPos = obj->position();
    const Vec3 step = (target - firPos) * (1.0f / static_cast<float>(d) / 10.0f);
    for (int j = 1; j <= 10 * d; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(d);
        // t runs from just above 0 to 10 whatever the divisor, and the parabola is zero at both
        // ends. With height 2 and divisor 2, frame 10 has t = 5 and a hop of 25 * 2 / 10 = 5;
        // frame 20 has t = 10, no hop, and lands exactly on the target.
        const float hop = (25.0f - (t - 5.0f) * (t - 5.0f)) * height / 10.0f;
        // Worked out from the start point every frame, so no rounding error adds up and any other
        // move of the object meanwhile is overwritten. The camera below moves by steps from where
        // it is.
        obj->setPosition(firPos + (target - firPos) * (t / 10.0f) + Vec3{0.0f, hop, 0.0f});
        if (cam && pre) cam->setPosition(cam->position() + step);
        co_await nextFrame();
    }
    setColliderEnabled(p, true);
    SysDB.cameraMove = pre;
}

Routine ScriptRun::MoveTo(const Fields& f) {
    GameObject* obj = find(f[1]);
    if (!obj) {
        contentError("script of " + self()->name() + ": MoveTo finds no \"" + f[1] + "\"");
        co_return;
    }
    Vec3 pos = vec(f, 3);
    const float height = decimal(f[6]);
    switch (number(f[2])) {
        case 0:
            obj->setPosition(pos);
            break;
        case 1:
            // The divisor is read only when the line has exactly 8 fields; a longer line glides
            // with 1.
            co_await glide(obj, pos, f.size() == 8 ? number(f[7]) : 1, height);
            break;
        case 3:
        case 4: {
            GameObject* target = f.size() > 7 ? (f[7] == "this" ? self() : find(f[7])) : nullptr;
            if (!target) {
                contentError("script of " + self()->name() + ": MoveTo has no target object");
                co_return;
            }
            // In modes 3 and 4 the fields 3 to 5 are an offset from the target object, taken from
            // where it stands now; it is not followed during the glide.
            pos = target->position() + pos;
            const int d = number(f[2]) == 4 && f.size() > 9 ? number(f[9]) : 1;
            co_await glide(obj, pos, d, height);
            break;
        }
        default:
            break;
    }
}

Routine ScriptRun::Move(const Fields& f) {
    GameObject* obj = find(f[1]);
    if (!obj) {
        contentError("script of " + self()->name() + ": Move finds no \"" + f[1] + "\"");
        co_return;
    }
    const Vec3 firPos = obj->position();
    // Unlike MoveTo, the vector is relative to where the object stands.
    const Vec3 pos = firPos + vec(f, 3);
    GameObject* companion = f.size() >= 9 ? find(f[8]) : nullptr;
    // The gap to the companion, kept through the whole hop of mode 1: an object at x 3 and a
    // companion at x 2 give 1, and the companion is set to the object's place minus 1 each frame.
    // The other modes leave the companion where it is.
    const Vec3 sa = companion ? obj->position() - companion->position() : Vec3{};
    switch (number(f[2])) {
        case 0:
            obj->setPosition(pos);
            break;
        case 1: {
            const bool pre = SysDB.cameraMove;
            GameObject* cam = nullptr;
            if (obj == player()) {
                SysDB.cameraMove = false;
                cam = camera();
            }
            const float h = decimal(f[6]);
            // The same arc as in glide, fixed at 10 frames and peaking at 2.5 x field 6 in frame
            // 5. The colliders stay as they are here.
            for (int j = 1; j <= 10; ++j) {
                const float jf = static_cast<float>(j);
                obj->setPosition(firPos + (pos - firPos) * (jf / 10.0f) +
                                 Vec3{0.0f, h * (25.0f - (jf - 5.0f) * (jf - 5.0f)), 0.0f} * 0.1f);
                if (companion) companion->setPosition(obj->position() - sa);
                if (cam && pre) cam->setPosition(cam->position() + (pos - firPos) * 0.1f);
                co_await nextFrame();
            }
            SysDB.cameraMove = pre;
            break;
        }
        case 2: {
            // Mode 2 hands the whole way to the walking component and waits; field 6, the hop
            // height in mode 1, is here the number of frames, with any fraction cut off. EventMove
            // has to be cleared afterwards, or the order to walk would stay set. An object with
            // neither component just costs the wait.
            const Vec3 way = pos - obj->position();
            auto* walker = obj->name() == "Player" ? obj->getComponent<PlayerMove>() : nullptr;
            auto* chara = walker ? nullptr : obj->getComponent<CharaMove>();
            if (walker) walker->EventMove = {way.x, way.y};
            if (chara) chara->EventMove = way;
            co_await frames(static_cast<int64_t>(decimal(f[6])));
            if (walker) walker->EventMove = {};
            if (chara) chara->EventMove = {};
            break;
        }
        default:
            break;
    }
}

Routine ScriptRun::cameraMove(const Fields& f) {
    // Not put back at the end of this command: the flag stays off until a CameraChange line,
    // another command or the end of the run sets it.
    SysDB.cameraMove = false;
    GameObject* cam = camera();
    if (!cam) co_return;
    const Vec3 at = cam->position();
    Vec3 moveTo = at;
    const Vec3 offset = vec(f, 3);
    switch (number(f[1])) {
        case 0:
            moveTo = offset;
            break;
        case 1:
            moveTo = at + offset;
            break;
        case 2:
            // If the object is not found, moveTo stays at the camera's own place and the command
            // only waits out its frames.
            if (GameObject* target = find(f[2])) moveTo = target->position() + Vec3{offset.x, offset.y - 5.0f, offset.z};
            break;
        default:
            break;
    }
    // The camera keeps its depth, so the z of the offset or target has no effect.
    moveTo.z = at.z;
    const Vec3 way = moveTo - at;
    const int n = number(f[6]);
    // With n at 0 or below the loop and its division are skipped, and the line after it places the
    // camera at once. After a normal glide that line removes the rounding error of the added
    // steps.
    for (int j = 0; j < n; ++j) {
        cam->setPosition(cam->position() + way * (1.0f / static_cast<float>(n)));
        co_await nextFrame();
    }
    cam->setPosition(moveTo);
}

Routine ScriptRun::MapChange(const Fields& f) {
    const int mask = number(f[2]);
    const float secs = decimal(f[3]);
    if (ScreenFade* cover = screenFade()) cover->FadeIn(mask, secs);
    // The swap of maps waits until the fade time has passed.
    co_await seconds(secs);
    // A change to the map already loaded skips the unloading and loading and just moves the player
    // behind the fade.
    if (SysDB.sceneName != f[1]) {
        auto& scenes = world_.scenes();
        if (Scene* active = scenes.activeScene()) scenes.unloadSceneAsync(active);
        SysDB.sceneName = f[1];
        scenes.loadScene("Scenes/" + f[1], LoadSceneMode::Additive);
        if (gameCon_) gameCon_->mapDelete();
    }
    if (f.size() >= 9) co_await frames(number(f[8]));
    if (ScreenFade* cover = screenFade()) cover->FadeOut(mask, secs);
    GameObject* p = player();
    // The number of fields decides what field 7 means: with 8 it is an index into the BGM list,
    // with 9 it is part of the direction the player faces. Music that is already playing is not
    // restarted.
    if (f.size() == 8 && gameCon_) {
        GameObject* cam = camera();
        AudioSource* music = cam ? cam->getComponent<AudioSource>() : nullptr;
        const int m = number(f[7]);
        if (music && m >= 0 && static_cast<size_t>(m) < gameCon_->BGM.size() &&
            music->clip != gameCon_->BGM[static_cast<size_t>(m)]) {
            music->stop();
            music->clip = gameCon_->BGM[static_cast<size_t>(m)];
            music->play();
        }
    }
    if (f.size() == 9) face(p, {static_cast<float>(number(f[7])), static_cast<float>(number(f[8]))});
    // Nothing waits between the start of the fade out and this line, so the player is in place
    // before another frame runs.
    if (p) p->setPosition({decimal(f[4]), decimal(f[5]), 0.0f});
}

Routine ScriptRun::Mushroom(const Fields& f) {
    GameObject* p = player();
    if (!p) co_return;
    auto* walker = p->getComponent<PlayerMove>();
    GameObject* shade = p->findChild("shade(Clone)");
    if (!shade) shade = p->findChild("shade");
    const Vec3 shadeStart = shade ? shade->position() : Vec3{};
    const Vec2 force{decimal(f[5]), decimal(f[6])};
    // An eighth field, whatever it holds, selects the skating variant, which throws the player
    // from the object's own position and skips the distance test.
    const bool skating = f.size() == 8;
    if (skating && walker) walker->skateDir = 180;

    int s = 2 * number(f[4]);
    bool bound = true;
    // Each pass waits at least this frame, even when a restarted block comes back here with a
    // frame count of 0.
    co_await nextFrame();

    const Vec3 firPos = p->position();
    Vec3 pos = self()->position() + (skating ? Vec3{} : Vec3{0.0f, 1.2f, 0.0f});
    float height = 0.0f;
    const Vec3 below = pos - Vec3{0.0f, 0.3f, 0.0f};
    const Vec3 gap = p->position() - below;
    // The test point lies 0.3 below the landing point, so 0.9 above the mushroom's position. A
    // player who has just landed is 0.3 away and counts as on top.
    const bool onTop = skating || std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z) <= 0.4f;
    if (onTop) {
        if (gameCon_) gameCon_->SE(skating ? 12 : 9);
        const Vec2 velocity{SysDB.playerVelocity.x, SysDB.playerVelocity.y};
        height = decimal(f[2]);
        if (length(velocity) > 0.0f || length(force) > 0.0f) {
            // The direction comes from fields 5 and 6 if they are not both zero, otherwise from
            // the player's velocity. The outer test ensures that the length divided by is above
            // zero.
            const Vec2 way = length(force) > 0.0f ? force * (1.0f / length(force)) : velocity * (1.0f / length(velocity));
            pos = pos + Vec3{way.x, way.y, 0.0f} * decimal(f[3]);
            // A thrown player leaves the mushroom. Without any direction bound stays true, and the
            // player bounces on the spot and the block starts over.
            bound = false;
        }
    } else {
        // Not on top yet: this pass is a hop onto the mushroom, with half the height of field 1
        // and half the frames of a throw.
        height = decimal(f[1]) * 0.5f;
        s = number(f[4]);
    }

    const bool pre = SysDB.cameraMove;
    SysDB.cameraMove = false;
    GameObject* cam = pre ? camera() : nullptr;
    const Vec3 camStart = cam ? cam->position() : Vec3{};
    setColliderEnabled(p, false);
    const bool bounce = onTop;
    for (int j = 1; j <= s; ++j) {
        if (walker && (skating || (bounce && j % 2 == 0))) walker->playerRotation(true);
        const float js = static_cast<float>(j) / static_cast<float>(s);
        // The mushroom wobbles during the first half of the flight, each axis between 0.8 and 1.2,
        // and is back at its normal size for the rest.
        if (bounce && j * 2 <= s) {
            const float a = 9.0f * std::numbers::pi_v<float> * js;
            self()->setLocalScale({1.0f + std::sin(a) / 5.0f, 1.0f + std::cos(a) / 5.0f, 1.0f});
        } else {
            self()->setLocalScale({1.0f, 1.0f, 1.0f});
        }
        // js runs to 1, so this is the arc of glide again: zero at the end and 2.5 x height
        // halfway.
        const float arc = (25.0f - (10.0f * js - 5.0f) * (10.0f * js - 5.0f)) * height / 10.0f;
        p->setPosition(firPos + (pos - firPos) * js + Vec3{0.0f, arc, 0.0f});
        // The shade takes the straight path without the arc, so it stays on the ground while the
        // player rises.
        if (shade) shade->setPosition(shadeStart + (pos - firPos) * js);
        if (cam) cam->setPosition(camStart + (pos - firPos) * js);
        co_await nextFrame();
    }
    if (walker && walker->Anim) walker->Anim->setInteger("moving", 0);
    self()->setLocalScale({1.0f, 1.0f, 1.0f});
    setColliderEnabled(p, true);
    p->setPosition(pos);
    if (shade) shade->setPosition(shadeStart + (pos - firPos));
    SysDB.cameraMove = pre;

    if (!bound) {
        if (gameCon_) gameCon_->SE(6);
    } else {
        // run() then goes back to the first line of the block. After a hop onto the mushroom the
        // next pass finds the player on top and can throw.
        restartBlock_ = true;
    }
}
