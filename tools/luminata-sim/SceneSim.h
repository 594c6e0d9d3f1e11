#pragma once

#include <filesystem>

#include "battle/sim/SimBattle.h"
#include "data/GameDatabases.h"

// The same kind of battle played by the real battle scene, headless and without
// drawing, frame after frame with every wait: the party takes the command window's
// automatic choice each turn, the enemies choose as always. Much slower than the
// at-once simulation; it shows what the scene itself does with the same parties.
class SceneSim {
public:
    explicit SceneSim(const std::filesystem::path& content);
    ~SceneSim();
    SceneSim(const SceneSim&) = delete;
    SceneSim& operator=(const SceneSim&) = delete;

    bool ready() const { return ready_; }
    // Side 0 are the enemies, side 1 the party; frames counts the frames stepped.
    SimResult play(const SimParties& parties, int maxTurns, long long& frames);
    // The party against a group of the shipped enemy records.
    SimResult play(const SimGroup& group, const std::vector<SimFighter>& party, int maxTurns, long long& frames);

    const GameDatabases& data() const { return db_; }

private:
    SimResult fight(const SimGroup& group, const std::vector<SimFighter>& party, int maxTurns, long long& frames);

    struct Impl;
    GameDatabases db_;
    Impl* impl_ = nullptr;
    bool ready_ = false;
};
