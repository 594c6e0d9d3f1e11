// The battle's input handler: every frame it turns releases of the pointer (or of
// Z, which acts as a press at the pointer) into the button numbers the command
// phase and the command routines read.
#include "battle/BattleController.h"
#include "battle/BattleSceneFind.h"
#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/TextWrap.h"

namespace {
constexpr float kDim = 0.7f;
constexpr float kLit = 1.0f;
// Cursors are hidden by moving them here, not by deactivating their objects.
constexpr Vec3 kOutOfView{-1000.0f, 0.0f, 0.0f};

// Descriptions come from content of any length; the band above the list holds
// them broken into lines of its width.
void showDetail(Text& detail, const std::string& text) {
    // A width of zero gives nothing to wrap to, so the text is then shown unbroken.
    const float width = rectSizeOf(detail.gameObject()).x;
    detail.text = width > 0.0f ? wrapText(text, detail.fontSize, width) : text;
}
}  // namespace

void BattleController::update() {
    if (!BatDB) return;
    if (SysDB.netFlag) watchOpponent();
    handleInput();
}

// Routes one frame of pointer input by mode: a release stores a button number, while holding only
// moves cursors, tints buttons and shows descriptions. The numbers are left for waiting routines
// such as BattleMain, commandWindow and sendCaptured, which reset them to -1 themselves.
void BattleController::handleInput() {
    // A release during a message is dropped, not kept for later, and the cursor and description
    // left from the list are cleared away.
    if (messageFlag) {
        if (skillCursor) skillCursor->setLocalPosition(kOutOfView);
        if (detail) detail->text.clear();
        selectButton = -1;
        return;
    }
    const bool up = released();
    const bool down = held();
    const Vec2 p = pointer();

    // The same panels serve as targets when a caught monster is being sent, so the ordinary
    // commands must not read them then.
    if (!monsterSend) {
        // controll is true only while the command phase accepts a panel; the open command window
        // takes its releases in the block below. Should two areas overlap, the higher index wins.
        if (!commandFlag && controll && up) {
            for (int i = 0; i < 12; ++i) {
                if (i == kItem && SysDB.netFlag) continue;
                if (buttonRe[static_cast<size_t>(i)].contains(p)) buttonNum = i;
            }
            for (Image* b : buttonImage) setTint(b, kDim);
        }
        if (commandFlag) {
            if (up) {
                for (int i = 0; i < 4; ++i) {
                    if (!commandButtonRe[static_cast<size_t>(i)].contains(p)) continue;
                    // Choice 1 reuses the stored commands in preCommand, so it is refused on turn
                    // 1. The release leaves commandButtonNum alone and the window stays open;
                    // commandWindow greys the label to match.
                    if (i == 1 && BatDB->turn == 1) continue;
                    commandButtonNum = i;
                }
                if (commandCursor) commandCursor->setLocalPosition(kOutOfView);
            } else if (down) {
                // Worked out afresh on every held frame, so sliding off the choices hides the
                // cursor again.
                selectButton = -1;
                for (int i = 0; i < 4; ++i)
                    if (commandButtonRe[static_cast<size_t>(i)].contains(p)) selectButton = i;
                if (commandCursor) {
                    if (selectButton >= 0 && commandButton[static_cast<size_t>(selectButton)])
                        commandCursor->setPosition(commandButton[static_cast<size_t>(selectButton)]->position());
                    else
                        commandCursor->setLocalPosition(kOutOfView);
                }
            }
        }
        if (down && controll) {
            for (int k = 0; k < 4; ++k) {
                if (k == 2 && SysDB.netFlag) continue;
                // Image k belongs to button area 8 + k, so image 3 lights up over area 11.
                setTint(buttonImage[static_cast<size_t>(k)], buttonRe[static_cast<size_t>(8 + k)].contains(p) ? kLit : kDim);
            }
        }
    }

    if (skillControll && !controll) {
        if (up) {
            for (int i = 0; i < 13; ++i) {
                if (!skillButtonRe[static_cast<size_t>(i)].contains(p)) continue;
                // The areas are stored separately from the objects, so a hidden line could still
                // be hit without this check.
                if (!skillButton[static_cast<size_t>(i)] || !skillButton[static_cast<size_t>(i)]->activeInHierarchy())
                    continue;
                if (i >= 10) {
                    skillButtonNum = i;
                } else if (Text* label = lineLabel(*skillButton[static_cast<size_t>(i)]); label && !label->text.empty()) {
                    skillButtonNum = i;
                }
            }
            for (int i = 10; i < 13; ++i) setTint(skillButtonImage[static_cast<size_t>(i)], kDim);
        }
    }

    if (monsterSend) {
        // Sending a captured monster to the box comes with the capture.
        if (!sendCheck && up) {
            for (int i = 0; i <= 8; ++i)
                if (buttonRe[static_cast<size_t>(i)].contains(p)) sendButtonNum = i;
        }
        if (sendCheck && up) {
            for (int i = 0; i < 2; ++i)
                if (getButtonRe[static_cast<size_t>(i)].contains(p)) getButtonNum = i;
        }
    }

    if (skillControll && !controll && down) {
        selectButton = -1;
        for (int i = 0; i < 10; ++i) {
            GameObject* lineObj = skillButton[static_cast<size_t>(i)];
            if (!lineObj || !skillButtonRe[static_cast<size_t>(i)].contains(p)) continue;
            Text* label = lineLabel(*lineObj);
            if (!label || label->text.empty()) continue;
            selectButton = i;
            if (skillCursor) skillCursor->setPosition(lineObj->position());
            if (detail) {
                const int at = i + skillStart;
                if (itemControll) {
                    // Both the place in the list and the ID found there are checked, since a list
                    // entry may hold a negative ID. The skill branch below does the same.
                    if (at >= 0 && static_cast<size_t>(at) < itemID.size() && itemID[static_cast<size_t>(at)] >= 0 &&
                        static_cast<size_t>(itemID[static_cast<size_t>(at)]) < ItemData->ItemDataList.size())
                        showDetail(*detail, ItemData->ItemDataList[static_cast<size_t>(itemID[static_cast<size_t>(at)])].Detail);
                } else if (static_cast<size_t>(partyNum) < AllyData->AllyDataList.size()) {
                    const auto& skills = AllyData->AllyDataList[static_cast<size_t>(partyNum)].Skill;
                    if (at >= 0 && static_cast<size_t>(at) < skills.size()) {
                        const int s = skills[static_cast<size_t>(at)];
                        if (s >= 0 && static_cast<size_t>(s) < SkillData->SkillDataList.size())
                            showDetail(*detail, SkillData->SkillDataList[static_cast<size_t>(s)].Detail);
                    }
                }
            }
        }
        for (int i = 10; i < 13; ++i)
            setTint(skillButtonImage[static_cast<size_t>(i)], skillButtonRe[static_cast<size_t>(i)].contains(p) ? kLit : kDim);
        // Off every filled line, the description goes too, or it would still describe the last
        // line touched.
        if (selectButton < 0) {
            if (skillCursor) skillCursor->setLocalPosition(kOutOfView);
            if (detail) detail->text.clear();
        }
    }
}
