#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"

class AnimationController;
class GameObject;
class Scene;
class World;
struct MonsterData;

// The kinds of normal attack a species' figure shows and sounds.
enum class AttackKind { Slash, Punch, Bite, Liquid, Gas };
inline constexpr int kAttackKinds = 5;

// Picked from the species' growth: watery substances splash, heavy hitters punch
// or slash, those that grow in magic more than in strength attack as a gas.
AttackKind attackKindOf(const MonsterData& species);

// What the builder hangs on every figure, by attack kind.
struct MonsterFigureParts {
    std::vector<GameObject*> attackEffects;  // "Attack0".."Attack4" of the battle effects
    std::vector<AudioClipPtr> attackSE;      // the "attack_se" table
    float pixelsPerUnit = 160.0f;            // a 256-pixel figure stands 1.6 units tall
    int sortingOrder = 10;
};

// The parts from the battle effects' root and the world's sound library; missing
// ones stay empty.
MonsterFigureParts monsterFigureParts(World& world, const GameObject* effectsRoot);

// The picture a figure shows: "art/" + FileNameMiror for the enemy side when the
// species has one, else "art/" + FileName (flipped for enemies); empty if neither.
struct FigurePicture {
    std::string path;
    bool flipX = false;
};
FigurePicture figurePicture(const MonsterData& species, bool enemySide);

// The figure's animation: "idle", "attack" (a lunge towards the other side that
// ends by calling attackFinish) and "magic" (a hover while casting), with the bool
// parameters "attack" and "magic". Built once per picture and side and shared.
AnimationController* monsterFigureController(World& world, const FigurePicture& picture, bool enemySide,
                                             float pixelsPerUnit);

// A battle figure at the origin of parent (or a root of the active scene): sprite,
// animator, Monster component and the child "shade". Enemies face and lunge
// towards +x, the party towards -x.
GameObject* buildMonsterFigure(World& world, const MonsterData& species, bool enemySide, const std::string& name,
                               GameObject* parent, const MonsterFigureParts& parts);
