// Hits, pop-up numbers and the one place where HP and SP change.
#include <cmath>

#include "battle/BattleController.h"
#include "battle/BattleFigure.h"
#include "battle/BattleSceneFind.h"
#include "battle/Monster.h"
#include "engine/audio/AudioSource.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/CanvasPoint.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
struct PopupStyle {
    Color colour;
    int type;
};
constexpr Color kClear{1, 1, 1, 0};

PopupStyle popupStyle(int mode) {
    switch (mode) {
        case 0: return {{1, 1, 1, 1}, 0};
        case 1: case 5: return {{0.5f, 0.5f, 1, 1}, 2};
        case 2: return {{0.7f, 0.7f, 0.7f, 1}, 2};
        case 3: return {{0.6f, 1, 0.8f, 1}, 1};
        case 4: return {{0.6f, 0.8f, 1, 1}, 1};
        case 6: return {{1, 0.3f, 1, 1}, 2};
        case 9: return {{1, 0.5f, 0.5f, 1}, 2};
        case -1: return {{1, 1, 1, 1}, 1};
        default: return {kClear, 1};
    }
}
}  // namespace

GameObject* BattleController::effectAt(int number) const {
    if (number < 0 || static_cast<size_t>(number) >= Effect.size()) return nullptr;
    return Effect[static_cast<size_t>(number)];
}

GameObject* BattleController::attackEffectOf(int p) const {
    GameObject* figure = monster[static_cast<size_t>(p)];
    const Monster* m = figure ? figure->getComponent<Monster>() : nullptr;
    return m ? m->AttackEffect : nullptr;
}

void BattleController::playAttackSound(int p) {
    GameObject* figure = monster[static_cast<size_t>(p)];
    const Monster* m = figure ? figure->getComponent<Monster>() : nullptr;
    if (m && m->AttackSE && audioSource) audioSource->playOneShot(m->AttackSE, 3.0f);
}

bool BattleController::Damage(int useNum, int monsterNum, int value, int mode, std::string text, int hit, int /*attri*/,
                              int /*counter*/, int delay) {
    auto& b = BatDB->monsterBuff;
    int h = hit;
    if (h < 100) {
        if (b[static_cast<size_t>(monsterNum)][24] > 0) h = h * 6 / 10;
        if (useNum >= 0 && b[static_cast<size_t>(useNum)][25] > 0) h = h * 6 / 10;
    }
    const bool hits = h >= RandomInt(1, 100, useNum > 3, true);
    // The defender's reactive traits join in with the skill table.
    startRoutine(DamageCoroutine(monsterNum, value, mode, std::move(text), hits, delay));
    return hits;
}

void BattleController::DamageNoRoll(int /*useNum*/, int monsterNum, int value, int mode, std::string text, int delay) {
    startRoutine(DamageCoroutine(monsterNum, value, mode, std::move(text), true, delay));
}

Routine BattleController::DamageCoroutine(int monsterNum, int value, int mode, std::string text, bool hit, int delay) {
    if (monsterNum < 0 || monsterNum > 7) co_return;
    GameObject* figure = monster[static_cast<size_t>(monsterNum)];
    GameObject* popup = nullptr;
    if (GameObject* number = effectAt(kEffectNumber); number && canvas) popup = world().instantiate(*number, canvas);
    const Vec3 point = figure ? figure->position() + Vec3{0, 0.5f, -1} : Vec3{};
    if (delay > 0) co_await frames(delay);

    int v = value;
    const auto& b = BatDB->monsterBuff[static_cast<size_t>(monsterNum)];
    if (mode == 0) {
        if (v < 0) {
            v = -v;
            mode = 3;
        } else if (b[36] > 0) {
            mode = 7;
        } else if (b[37] > 0) {
            mode = 8;
        }
    }
    if (!hit) mode = 1;

    std::string shown;
    if (mode == 0 || mode == 3 || mode == 4 || mode == 6) shown = std::to_string(v);
    if (mode == 1 || mode == 5) shown = "Miss";
    if (mode == 2) shown = "No Damage!";
    if (mode == 9) shown = "無効";
    if (mode == -1) shown = text;
    if (popup) {
        popup->setActive(true);
        const Camera* cam = mainCamera ? mainCamera->getComponent<Camera>() : nullptr;
        if (cam) {
            const Vec3 screen = cam->worldToScreenPoint(point);
            const Vec2 local = screenPointToLocal(*canvas, {screen.x, screen.y}, cam);
            popup->setLocalPosition({local.x, local.y, 0});
        }
        const PopupStyle style = popupStyle(mode);
        startRoutine(textMove(popup, style.colour, shown, style.type));
    }

    switch (mode) {
        case 0:
            HPSPcontroll(0, monsterNum, -v);
            startRoutine(shake(monsterNum));
            break;
        case 1: case 5: case 9: playSE(15); break;
        case 3: HPSPcontroll(0, monsterNum, v); break;
        case 4: HPSPcontroll(1, monsterNum, v); break;
        case 6:
            HPSPcontroll(0, monsterNum, -v);
            startRoutine(shake(monsterNum));
            break;
        case 7: playSE(60); break;
        case 8:
            playSE(61);
            BatDB->monsterBuff[static_cast<size_t>(monsterNum)][37] = 0;
            break;
        default: break;
    }
}

// A hit figure rocks about the view axis and back; its shadow turns the other way.
Routine BattleController::shake(int monsterNum) {
    GameObject* figure = monster[static_cast<size_t>(monsterNum)];
    if (!figure) co_return;
    GameObject* shade = figure->findChild("shade");
    const float dir = monsterNum < 4 ? 1.0f : -1.0f;
    for (int i = 0; i < 20; ++i) {
        const float step = i < 10 ? dir : -dir;
        figure->setLocalRotation(figure->localRotation() + step);
        if (shade) shade->setLocalRotation(shade->localRotation() - step);
        co_await nextFrame();
    }
}

void BattleController::HPSPcontroll(int mode, int num, int change) {
    if (num < 0 || num > 7 || (mode != 0 && mode != 1)) return;
    auto& s = BatDB->States[static_cast<size_t>(num)];
    auto& b = BatDB->monsterBuff[static_cast<size_t>(num)];
    const int max = s[static_cast<size_t>(2 + 2 * mode)];
    const int cur = s[static_cast<size_t>(3 + 2 * mode)];
    int n = cur + change;
    if (mode == 0 && cur > 0 && n <= 0) {
        const bool holds = b[32] > 0 || RandomInt(1, 100, num > 3, true) <= charaLev(num, 34) * 5;
        if (holds) {
            b[32] = 0;
            n = 1;
            // The endurance pop-up and sound join in with the state table.
        }
    }
    if (n <= 0) {
        n = 0;
        if (mode == 0 && cur > 0) {
            playSE(kSoundFall, 20);
            if (GameObject* figure = monster[static_cast<size_t>(num)])
                if (auto* m = figure->getComponent<Monster>()) m->death();
            const std::string nameObj = num >= 4 ? "AllyName" + std::to_string(num - 3) : "EnemyName" + std::to_string(num + 1);
            if (Text* t = textInScene(gameObject(), nameObj)) t->color = {0.5f, 0.5f, 0.5f, t->color.a};
            for (int& c : b) c = c >= kPermanentTurns ? kNatureTurns : 0;
            BatDB->death[static_cast<size_t>(num)] = true;
        }
    } else if (n > max) {
        n = max;
    }
    s[static_cast<size_t>(3 + 2 * mode)] = n;
    if (num >= 4) {
        const size_t k = static_cast<size_t>(num - 4);
        GameObject* bar = mode == 0 ? HPvar[k] : SPvar[k];
        GameObject* value = mode == 0 ? HPvalue[k] : SPvalue[k];
        const float ratio = max > 0 ? static_cast<float>(n) / static_cast<float>(max) : 0.0f;
        if (bar) {
            const Vec3 sc = bar->localScale();
            bar->setLocalScale({ratio, sc.y, sc.z});
            if (mode == 0) {
                if (auto* image = bar->getComponent<Image>()) {
                    const Color c = ratio > 0.5f ? Color{0.3f, 1, 0.3f, 1} : ratio > 0.2f ? Color{1, 1, 0.3f, 1} : Color{1, 0.3f, 0.3f, 1};
                    image->color = c;
                }
            }
        }
        if (value)
            if (auto* t = value->getComponent<Text>()) t->text = std::to_string(n);
    }
    statesCor(num);
}

void BattleController::Buff(int mon, int buff, int turn) {
    if (mon < 0 || mon > 7 || buff < 0 || buff >= static_cast<int>(BattleDB::buffKinds)) return;
    // Resistance traits join in with the state table.
    auto& b = BatDB->monsterBuff[static_cast<size_t>(mon)];
    b[static_cast<size_t>(buff)] = turn;
    for (int k = 1; k <= 9; k += 2) {
        if (b[static_cast<size_t>(k)] > 0 && b[static_cast<size_t>(k + 1)] > 0) {
            b[static_cast<size_t>(k)] = 0;
            b[static_cast<size_t>(k + 1)] = 0;
        }
    }
    const int score = (b[11] > 0 ? 1 : 0) + (b[12] > 0 ? 2 : 0) - (b[13] > 0 ? 1 : 0) - (b[14] > 0 ? 2 : 0);
    const int kept = score == 1 ? 11 : score >= 2 ? 12 : score == -1 ? 13 : score <= -2 ? 14 : -1;
    for (int k = 11; k <= 14; ++k)
        if (k != kept && b[static_cast<size_t>(k)] > 0) b[static_cast<size_t>(k)] = 0;
    if (buff == kGuard || buff == kFrozen) {
        if (GameObject* figure = monster[static_cast<size_t>(mon)])
            if (auto* animator = figure->getComponent<Animator>()) animator->speed = 0.0f;
        return;
    }
    if (buff == 15) b[16] = 0;
    if (buff == 16) b[15] = 0;
}
