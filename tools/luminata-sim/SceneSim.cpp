/*
 * Plays whole battles by loading the battle scene into a World and stepping it frame by frame
 * until one side is beaten or a limit is reached. Both play overloads prepare the enemy group and
 * hand over to fight, which sets up the allies, starts the scene and presses the buttons. The
 * databases and the global SysDB and myDB are rewritten for every battle, so battles must run one
 * after another.
 */
#include "SceneSim.h"

#include "battle/BattleController.h"
#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"

namespace {
// The entry of the enemy group table that each fight overwrites and selects through SysDB.Enemy.
constexpr int kGroup = 14;
// No single turn of a battle takes this long; past it the battle counts as stuck.
constexpr long long kFramesPerTurnLimit = 20000;
}  // namespace

struct SceneSim::Impl {
    World world;
    // Number of enemy records right after loading; cutting the list back to it drops those added
    // for an earlier battle.
    size_t shippedEnemies = 0;
};

SceneSim::SceneSim(const std::filesystem::path& content) {
    try {
        db_ = loadGameDatabases(content);
    } catch (const std::exception&) {
        // Leaves before the world exists and ready_ is set, so play must not be called after a
        // failed load.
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
    auto& enemies = db_.enemyDatas.EnemyDataList;
    enemies.resize(impl_->shippedEnemies);
    SimGroup group{-1, -1, -1, -1};
    const auto& side0 = parties[0];
    for (size_t k = 0; k < side0.size() && k < 4; ++k) {
        const SimFighter& f = side0[k];
        if (f.species <= 0 || static_cast<size_t>(f.species) >= db_.monsterStates.MonsterDataList.size()) continue;
        // The record's index is taken just before it is appended. With 100 shipped enemies and
        // slot 1 skipped, two fighters in slots 0 and 2 give {100, -1, 101, -1}.
        group[k] = static_cast<float>(enemies.size());
        enemies.push_back(fighterRecord(db_.monsterStates.MonsterDataList[static_cast<size_t>(f.species)], f));
    }
    return fight(group, parties[1], maxTurns, frames);
}

SimResult SceneSim::play(const SimGroup& group, const std::vector<SimFighter>& party, int maxTurns, long long& frames) {
    // The group may therefore only refer to shipped enemies.
    db_.enemyDatas.EnemyDataList.resize(impl_->shippedEnemies);
    return fight(group, party, maxTurns, frames);
}

SimResult SceneSim::fight(const SimGroup& group, const std::vector<SimFighter>& party, int maxTurns, long long& frames) {
    SimResult result;
    World& world = impl_->world;
    db_.allyDatas.AllyDataList.assign(4, AllyData{});
    SysDB.reset();
    myDB.reset();
    BattleRandom rng;
    int fielded = 0;
    for (float v : group) fielded += v >= 0 ? 1 : 0;
    for (size_t k = 0; k < party.size() && k < 4; ++k) {
        const SimFighter& f = party[k];
        if (f.species <= 0 || static_cast<size_t>(f.species) >= db_.monsterStates.MonsterDataList.size()) continue;
        const MonsterData& m = db_.monsterStates.MonsterDataList[static_cast<size_t>(f.species)];
        ++fielded;
        AllyData& a = db_.allyDatas.AllyDataList[k];
        a = fighterAlly(m, f, rng);
        // Sized from the skills that fighterAlly has just filled in, so it has to follow that
        // call.
        a.SkillUse.assign(a.Skill.size(), 1);
        myDB.party[k] = static_cast<int>(k);
    }
    if (db_.battleDB.EnemyGroup.size() <= static_cast<size_t>(kGroup)) db_.battleDB.EnemyGroup.resize(kGroup + 1);
    db_.battleDB.EnemyGroup[kGroup] = group;
    SysDB.Enemy = kGroup;
    SysDB.Battle = 0;
    SysDB.battleFlag = true;
    world.scenes().loadScene("Scenes/Battle", LoadSceneMode::Single);
    world.stepFrame();
    // Adds to the caller's count without resetting it, so one counter can total several battles.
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
            // Until every fielded fighter has a figure, a side could look beaten. Three enemies
            // and two allies need five figures; once reached, this stays true even when figures
            // disappear.
            placed = n >= fielded;
        }
        const BattleEnd end = placed ? endCheck(*battle->BatDB, battle->figures()) : BattleEnd::None;
        if (end != BattleEnd::None && !battle->movingFlag) {
            // 1 means the ally party won, which is parties[1] in the two-party overload.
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
            // The unfinished turn is not counted: with maxTurns 30 the loop stops on reaching turn
            // 31 and reports 30. The winner keeps its default.
            result.turns = turn - 1;
            break;
        }
        // The command window's automatic choice, once per command phase.
        if (battle->commandFlag && battle->commandButtonNum == -1) {
            battle->commandButtonNum = 0;
        } else if (battle->controll && !battle->commandFlag && !battle->messageFlag && battle->buttonNum == -1) {
            // The -1 test avoids overwriting a press that is still waiting.
            battle->buttonNum = BattleController::kCommandWin;
        }
        world.stepFrame();
        ++frames;
        ++sinceTurn;
    }
    return result;
}
