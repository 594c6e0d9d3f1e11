#pragma once

#include <string>

#include "engine/core/Vec.h"

// Game-system state that survives scene changes: the next battle's parameters,
// the encounter rate, the current map and the mode flags through which the
// screens keep out of each other's way.
struct SysDBState {
    int SE = 0;
    int BGM = 0;
    int Back = 0;
    int Enemy = 0;
    int encount = 400;
    int encItem = 0;
    int Battle = 0;
    int BattleResult = 0;
    Vec3 playerVelocity;
    bool animationFlag = false;
    bool eventFlag = false;
    bool menueFlag = false;
    bool battleFlag = false;
    bool cameraMove = true;
    bool shopFlag = false;
    bool hasuFlag = false;
    bool netFlag = false;
    bool bgmOff = false;
    bool moveMenue = false;
    std::string sceneName;

    // Uniform integer from min to max, both included.
    int randomInt(int min, int max) const;
    // True when rate >= one draw from 0..100 (101 values): dice(100) always holds.
    bool dice(int rate) const;

    // Back to the program-start values (tests; nothing in the game resets it whole).
    void reset() { *this = SysDBState{}; }
};

extern SysDBState SysDB;
