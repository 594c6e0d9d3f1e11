#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/object/Component.h"

// An effect figure of the battle (or of the opening): turned to its rotation when
// it appears, optionally fading out and removing itself after autoDelete seconds.
// Its authored animation may call "delete", "meteorFire" and
// "Damage(time, delay, mode)" as animation events.
class Effect : public Component {
public:
    Vec3 rotation;                   // Euler degrees; only z turns a 2D figure
    std::vector<GameObject*> effect; // sub-effect templates; meteorFire copies [0]
    float autoDelete = -1.0f;        // seconds; 0 or below: never removed by itself
    GameObject* child = nullptr;     // second text faded together with our own by Damage

    // A rising text must not stall a battle for minutes on a typo in an event.
    static constexpr int kMaxEventFrames = 600;

    Effect() = default;
    Effect(const Effect& other)
        : Component(other), rotation(other.rotation), effect(other.effect), autoDelete(other.autoDelete),
          child(other.child) {}

    // Operations of the figure's own animation.
    void deleteSelf();
    void Damage(int time, int delay, int mode);
    void meteorFire();

protected:
    void awake() override;
    void start() override;

private:
    Routine vanish(float time);
    Routine damageRise(int time, int delay);
    Routine meteorFireRoutine();
    void listenToAnimation();
    void bindEvent(std::string_view method);
    void adoptChild();
};
