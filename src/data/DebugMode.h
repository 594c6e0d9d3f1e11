#pragma once

#include <functional>

#include "data/AllyDatas.h"
#include "data/MonsterStates.h"
#include "data/SkillDatas.h"
#include "engine/object/Component.h"

// The two field-controller operations the debug party is built with; the field
// fills them from its controller when it wires this component.
struct DebugAllyMaker {
    std::function<void(int index, int num)> resetAlly;
    std::function<void(int index, int num, int lev)> setAlly;
};

// Sits in the field scene. At creation it derives every species' monster-file
// position, and when switched on (a testing aid) builds a strong random party.
class DebugMode : public Component {
public:
    AllyDatas* ally = nullptr;
    MonsterStates* monster = nullptr;
    SkillDatas* skillDB = nullptr;
    bool debugMode = false;

    // Species with a name, counted from 1.
    int num = 0;
    // The field controller's ally operations; the debug party needs them.
    DebugAllyMaker* gameCon = nullptr;

    void start() override;

private:
    void buildDebugParty();
    void rerollSkills(int index, int size);
};
