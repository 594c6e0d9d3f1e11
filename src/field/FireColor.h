#pragma once

#include <array>
#include <vector>

#include "data/FlagDatas.h"
#include "engine/object/Component.h"

class GameObject;
class Sprite;
class SpriteRenderer;

// One of the seven coloured fires. Its lit state is bit `ColorNum` of the event
// flag `FlagNum`, so the fires of a map share one flag and all seven lit read 127.
class FireColor : public Component {
public:
    static constexpr int kColors = 7;
    // The species whose presence in the party lights each colour.
    static constexpr std::array<int, kColors> kSpeciesOfColor{62, 76, 14, 80, 78, 64, 58};

    // Editor fields.
    int ColorNum = 0;
    int FlagNum = 37;
    FlagDatas* flag = nullptr;
    bool lightFlag = false;      // has a child "light" shown while lit
    std::vector<Sprite*> fire;   // the flame's frames, shown in turn

    // Working state.
    GameObject* lightObj = nullptr;
    SpriteRenderer* sp = nullptr;
    bool OnOff = false;

    void On();
    void Off();
    // The species that lights this fire, -1 for a colour out of range.
    int speciesNeeded() const;
    // Bit of this fire in its flag, 0 for a colour out of range.
    int bit() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Routine flicker();
    int* flagSlot();
    void findParts();

    RoutineId flicker_ = 0;
};
