#include "SceneSim.h"

#include "battle/BattleController.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"

namespace {
constexpr int kGroup = 14;
// No single turn of a battle takes this long; past it the battle counts as stuck.
constexpr long long kFramesPerTurnLimit = 20000;
}  // namespace

struct SceneSim::Impl {
    World world;
    size_t shippedEnemies = 0;
};

SceneSim::SceneSim(const std::filesystem::path& content) {
    try {
        db_ = loadGameDatabases(content);
    } catch (const std::exception&) {
        return;
    }
    impl_ = new Impl;
    impl_->world.makeCurrent();
    impl_->world.scenes().setContentRoot(content);
    registerGameDatabases(impl_->world.services(), db_);
    impl_->shippedEnemies = db_.enemyDatas.EnemyDataList.size();
    ready_ = true;
}

SceneSim::~SceneSim() { delete impl_; }

SimResult SceneSim::play(const SimParties& parties, int maxTurns, long long& frames) {
    SimResult result;
    World& world = impl_->world;
    auto& enemies = db_.enemyDatas.EnemyDataList;
    enemies.resize(impl_->shippedEnemies);
    db_.allyDatas.AllyDataList.assign(4, AllyData{});
    SysDB.reset();
    myDB.reset();
    BattleRandom rng;
    BattleDB scratch;
    std::array<float, 4> group{-1, -1, -1, -1};
    int fielded = 0;
    for (int side = 0; side < 2; ++side) {
        const auto& fighters = parties[static_cast<size_t>(side)];
        for (size_t k = 0; k < fighters.size() && k < 4; ++k) {
            const SimFighter& f = fighters[k];
            if (f.species <= 0 || static_cast<size_t>(f.species) >= db_.monsterStates.MonsterDataList.size()) continue;
            const MonsterData& m = db_.monsterStates.MonsterDataList[static_cast<size_t>(f.species)];
            ++fielded;
            EnemyData e;
            e.Name = m.Name;
            e.ID = f.species;
            e.Level = f.level;
            e.Skill = learnedSkills(m, f.level);
            e.Character.assign(m.Character.size(), 1);
            if (side == 0) {
                group[k] = static_cast<float>(enemies.size());
                enemies.push_back(e);
                continue;
            }
            // The party's figures from the same roll the enemies get.
            rollEnemyStates(scratch, 0, e, m, rng);
            const auto& s = scratch.States[0];
            AllyData& a = db_.allyDatas.AllyDataList[k];
            a.Name = m.Name;
            a.ID = f.species;
            a.Level = f.level;
            a.HP = a.NowHP = s[kMaxHP];
            a.SP = a.NowSP = s[kMaxSP];
            a.Attack = s[kAttack];
            a.Defence = s[kDefence];
            a.Magic = s[kMagic];
            a.MagicDef = s[kMagicDef];
            a.Speed = s[kSpeed];
            a.Skill = e.Skill;
            a.SkillUse.assign(e.Skill.size(), 1);
            a.Character = e.Character;
            myDB.party[k] = static_cast<int>(k);
        }
    }
    if (db_.battleDB.EnemyGroup.size() <= static_cast<size_t>(kGroup)) db_.battleDB.EnemyGroup.resize(kGroup + 1);
    db_.battleDB.EnemyGroup[kGroup] = group;
    SysDB.Enemy = kGroup;
    SysDB.Battle = 0;
    SysDB.battleFlag = true;
    world.scenes().loadScene("Scenes/Battle", LoadSceneMode::Single);
    world.stepFrame();
    ++frames;
    GameObject* o = world.find("BattleController");
    BattleController* battle = o ? o->getComponent<BattleController>() : nullptr;
    if (!battle) return result;

    long long sinceTurn = 0;
    int lastTurn = 1;
    bool placed = false;
    for (;;) {
        if (!placed) {
            int n = 0;
            for (bool f : battle->figures()) n += f ? 1 : 0;
            placed = n >= fielded;
        }
        const BattleEnd end = placed ? endCheck(*battle->BatDB, battle->figures()) : BattleEnd::None;
        if (end != BattleEnd::None && !battle->movingFlag) {
            result.winner = end == BattleEnd::Win ? 1 : 0;
            result.turns = battle->BatDB->turn;
            break;
        }
        const int turn = battle->BatDB->turn;
        if (turn != lastTurn) {
            lastTurn = turn;
            sinceTurn = 0;
        }
        if (turn > maxTurns || sinceTurn > kFramesPerTurnLimit) {
            result.turns = turn - 1;
            break;
        }
        // The command window's automatic choice, once per command phase.
        if (battle->commandFlag && battle->commandButtonNum == -1) {
            battle->commandButtonNum = 0;
        } else if (battle->controll && !battle->commandFlag && !battle->messageFlag && battle->buttonNum == -1) {
            battle->buttonNum = BattleController::kCommandWin;
        }
        world.stepFrame();
        ++frames;
        ++sinceTurn;
    }
    return result;
}
