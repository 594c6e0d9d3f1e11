#pragma once

#include "engine/audio/AudioLibrary.h"
#include "engine/object/Component.h"

// The component on every battle figure: ends the attack animation, and fades the
// figure (with its "shade") out when it falls and in when it is revived.
class Monster : public Component {
public:
    int AttackDelay = 15;             // frames from the start of the attack animation to the hit
    GameObject* AttackEffect = nullptr;  // shown on the target of a normal attack
    AudioClipPtr AttackSE;            // the hit's sound

    Monster() = default;
    Monster(const Monster& other)
        : Component(other), AttackDelay(other.AttackDelay), AttackEffect(other.AttackEffect),
          AttackSE(other.AttackSE) {}

    void attackFinish();
    void death();
    void life();

protected:
    void awake() override;

private:
    Routine vanish();
    Routine appear();
    void colorFigure(float alpha);
};
