// When a field object starts its script: talked to, touched or stepped into.
#include <cmath>

#include "data/SysDB.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "field/CharaMove.h"
#include "field/CharaMovePlayer.h"
#include "field/FieldCanvas.h"

namespace {
bool eventOrMenu() { return SysDB.eventFlag || SysDB.menueFlag; }
}  // namespace

bool CharaMove::inTalkBand(Vec2 p) {
    if (!(p.y > 407.0f && p.y < 660.0f)) return false;
    const float dx = p.x - FieldCanvas::kPadCentre.x;
    const float dy = p.y - FieldCanvas::kPadCentre.y;
    return std::sqrt(dx * dx + dy * dy) > FieldCanvas::kPadRadius;
}

void CharaMove::update() {
    if (trigPlayer) {
        if (EventTrigger == EaseType::PressKey || EventTrigger == EaseType::DirectionKey) {
            if (!eventOrMenu() && talkPressed()) talk();
        } else if (EventTrigger == EaseType::OnTrigger && !eventOrMenu() && !scriptRunning()) {
            // Acts on the state: re-runs as soon as the last run ends while the
            // player is still inside. A run waiting for its battle to finish has
            // not ended, though the battle cleared the event flag.
            charaEvent();
        }
    }
    if (colliPlayer && EventTrigger == EaseType::OnCollision && !eventOrMenu()) charaEvent();
}

// A Z press always counts; a tap only in the band just above the touch pad.
bool CharaMove::talkPressed() {
    const Input& input = world().input();
    if (input.keyDown(Key::Z)) return true;
    if (!input.pointerPressed()) return false;
    mousePos = FieldCanvas::fromScreen(input.pointerPosition());
    return inTalkBand(mousePos);
}

void CharaMove::talk() {
    if (!player) findPlayer();
    if (!player) return;
    if (!playerMove) playerMove = charaMovePlayerOf(*player);
    const Vec2 d = (gameObject().position() - player->position()).xy();
    playerDir = playerMove ? playerMove->facing() : playerDir;
    const float lengths = d.length() * playerDir.length();
    cos = lengths > 0.0f ? (d.x * playerDir.x + d.y * playerDir.y) / lengths : 0.0f;
    if (EventTrigger == EaseType::DirectionKey && !(cos >= kFacingCos)) return;
    if (playerMove) playerMove->face(d);
    charaDirection(d * -1.0f);
    charaEvent();
}
