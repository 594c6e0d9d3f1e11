// luminata-sim --battles N --seed S [options]: plays N seeded battles with both
// sides chosen by the automatic chooser, nothing drawn and no frames waited, and
// prints wins per side, turns and the time they took. The same seed gives the same
// table (the timings aside). Side 0 can be a shipped enemy group or groups drawn
// from an encounter zone, built from the enemy records as the battle builds them.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "SceneSim.h"
#include "battle/sim/SimBattle.h"
#include "data/DataProblems.h"
#include "data/GameDatabases.h"
#include "engine/core/Random.h"
#include "field/EncountZones.h"
#include "data/SysDB.h"

namespace {
// Goes to standard output when help is asked for and to standard error after a bad command line.
// The defaults and ranges quoted here are plain text, so a change to Options or to the limits in
// parse has to be repeated by hand.
constexpr const char* kUsage =
    "usage: luminata-sim --battles N --seed S [--side0 PARTY] [--side1 PARTY] [--size K]\n"
    "                    [--levels LO-HI] [--turn-cap T] [--content DIR] [--scene]\n"
    "                    [--group G | --zone Z]\n"
    "PARTY is a comma-separated list of SPECIES:LEVEL, SPECIES an ID or a species name\n"
    "(e.g. \"水:20,酸素:18\"). A side given no party gets K (default 4) random species of the\n"
    "content at random levels LO-HI (default 5-40), drawn anew for every battle.\n"
    "A battle still running after T turns (default 200) is counted as capped.\n"
    "--group G: side 0 is the content's enemy group G (BattleDB.EnemyGroup) from its enemy\n"
    "records; --zone Z: side 0 is a group drawn from encounter zone Z (0-18) for every battle.\n"
    "--scene plays every battle in the real battle scene, headless with every frame and\n"
    "wait, the party taking the automatic choice each turn (slow; side 0 are the enemies).\n";

// What parse fills and the rest of the run reads. A -1 in battles, seed, group or zone means the
// option was not given, which works because parse accepts no negative value for them. An empty
// party string likewise means no party was named.
struct Options {
    long battles = -1;
    long long seed = -1;
    std::string party[2];
    int size = 4;
    // Both ends are inclusive, and levelLo never exceeds levelHi because parse reads the upper end
    // with the lower one as its minimum.
    int levelLo = 5, levelHi = 40;
    int turnCap = 200;
    std::string content = LUMINATA_DEFAULT_CONTENT_DIR;
    bool scene = false;
    int group = -1;
    int zone = -1;
};

// Reads a whole decimal number within lo to hi, both included. On failure out keeps its old value,
// so callers can test and assign in one condition.
bool number(std::string_view s, long long& out, long long lo, long long hi) {
    try {
        size_t used = 0;
        const long long v = std::stoll(std::string(s), &used);
        // stoll stops at the first character it cannot use, so the count of characters read must
        // equal the length: "12x" reads 12 but uses two of three characters and is refused.
        if (used != s.size() || v < lo || v > hi) return false;
        out = v;
        return true;
    } catch (...) {
        // stoll throws on text without digits, the empty string included, and on values too large
        // for long long; both count as an ordinary refusal here.
        return false;
    }
}

// Walks the arguments left to right, so a repeated option keeps its last value. Returning false
// with an empty error means help was asked for; with a text in error it means a bad command line.
// main picks the stream and the exit code from that difference.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-h" || a == "--help") {
            error.clear();
            return false;
        }
        // Flags without a value must be handled before the next argument is taken, or they would
        // swallow the option that follows them.
        if (a == "--scene") {
            o.scene = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = std::string(a) + " needs a value";
            return false;
        }
        const std::string_view v = argv[++i];
        long long n = 0;
        // Each numeric arm tests the name and the value together, so a known option with a bad
        // value falls through to the last else: "--size 5" ends as "bad option or value: --size
        // 5".
        if (a == "--battles" && number(v, n, 0, 100000000)) o.battles = static_cast<long>(n);
        else if (a == "--seed" && number(v, n, 0, (1LL << 62))) o.seed = n;
        else if (a == "--size" && number(v, n, 1, 4)) o.size = static_cast<int>(n);
        else if (a == "--turn-cap" && number(v, n, 1, 1000000)) o.turnCap = static_cast<int>(n);
        else if (a == "--group" && number(v, n, 0, 99)) o.group = static_cast<int>(n);
        else if (a == "--zone" && number(v, n, 0, kEncounterZoneCount - 1)) o.zone = static_cast<int>(n);
        else if (a == "--side0") o.party[0] = v;
        else if (a == "--side1") o.party[1] = v;
        else if (a == "--content") o.content = v;
        else if (a == "--levels") {
            const size_t dash = v.find('-');
            long long lo = 0, hi = 0;
            // For "10-20" the dash is at 2, giving lo 10 and then hi 20, which must lie in 10 to
            // 100. "20-10" fails because 10 is below lo, and "-5" fails because nothing stands
            // before the dash.
            if (dash == std::string_view::npos || !number(v.substr(0, dash), lo, 1, 100) ||
                !number(v.substr(dash + 1), hi, lo, 100)) {
                error = "--levels wants LO-HI within 1-100";
                return false;
            }
            o.levelLo = static_cast<int>(lo);
            o.levelHi = static_cast<int>(hi);
        } else {
            error = "bad option or value: " + std::string(a) + " " + std::string(v);
            return false;
        }
    }
    if (o.battles < 0 || o.seed < 0) {
        error = "--battles N and --seed S are required";
        return false;
    }
    // Each test counts as 0 or 1, so the sum is the number of sources named for side 0. Zero is
    // fine and leaves side 0 to random species; two or more are refused.
    if ((o.group >= 0) + (o.zone >= 0) + !o.party[0].empty() > 1) {
        error = "--group, --zone and --side0 each give side 0: name one";
        return false;
    }
    return true;
}

// Tries the text as an ID first, then as a name, so a name made only of digits within the ID range
// is taken as an ID. Entry 0 is never matched, the first of several equal names wins, and -1 means
// unknown.
int speciesId(const MonsterStates& m, const std::string& s) {
    long long id = 0;
    if (number(s, id, 1, static_cast<long long>(m.MonsterDataList.size()) - 1)) return static_cast<int>(id);
    for (size_t i = 1; i < m.MonsterDataList.size(); ++i)
        if (m.MonsterDataList[i].Name == s) return static_cast<int>(i);
    return -1;
}

// Appends to out, which has to come in empty for the limit of four to hold. On failure out may
// already contain the fighters read before the bad one.
bool parseParty(const MonsterStates& m, const std::string& text, std::vector<SimFighter>& out, std::string& error) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        // The last colon splits the item, so a species name may itself contain one: "A:B:7" is
        // species "A:B" at level 7.
        const size_t colon = item.rfind(':');
        long long level = 0;
        const int id = speciesId(m, item.substr(0, colon));
        // The colon test comes first because without a colon the substr for the level would start
        // from a meaningless position. An empty item, as between two commas, is refused here too.
        if (colon == std::string::npos || id < 0 || !number(item.substr(colon + 1), level, 1, 100)) {
            error = "bad fighter \"" + item + "\" (SPECIES:LEVEL with a known species)";
            return false;
        }
        out.push_back({id, static_cast<int>(level)});
    }
    if (out.empty() || out.size() > 4) {
        error = "a party has one to four fighters";
        return false;
    }
    return true;
}

// An enemy record a battle can place: a known species.
bool placeable(const GameDatabases& d, int id) {
    const auto& list = d.enemyDatas.EnemyDataList;
    if (id < 0 || static_cast<size_t>(id) >= list.size()) return false;
    // The record's ID is used as an index into the species list, where 0 does not count as a
    // species.
    const int species = list[static_cast<size_t>(id)].ID;
    return species > 0 && static_cast<size_t>(species) < d.monsterStates.MonsterDataList.size();
}

// Side 0's group is usable: every enemy it names is a record with a species, and
// it names at least one. The zone's tables likewise.
bool checkSideZero(const GameDatabases& d, const Options& o, std::string& error) {
    // Must pass before sideZero runs, since that indexes the group list and follows the zone
    // pointer without tests of its own. The zone number was already bounded by parse.
    if (o.group >= 0) {
        if (static_cast<size_t>(o.group) >= d.battleDB.EnemyGroup.size()) {
            error = "the content has no enemy group " + std::to_string(o.group);
            return false;
        }
        int named = 0;
        for (float v : d.battleDB.EnemyGroup[static_cast<size_t>(o.group)]) {
            // Group slots are floats, and a negative one is an empty place. A group of 3, -1, 7,
            // -1 therefore names two enemies.
            if (v < 0) continue;
            if (!placeable(d, static_cast<int>(v))) {
                error = "enemy group " + std::to_string(o.group) + " names enemy " + std::to_string(static_cast<int>(v)) +
                        ", which has no species";
                return false;
            }
            ++named;
        }
        if (named == 0) error = "enemy group " + std::to_string(o.group) + " is empty";
        return named > 0;
    }
    if (o.zone >= 0)
        for (int id : encounterZone(o.zone)->enemies)
            if (!placeable(d, id)) {
                error = "zone " + std::to_string(o.zone) + " names enemy " + std::to_string(id) + ", which has no species";
                return false;
            }
    return true;
}

// Side 0 of the next battle: the group itself, or a group drawn from the zone.
SimGroup sideZero(const GameDatabases& d, const Options& o) {
    // A fixed group is the same for every battle, while a zone is drawn from again at each call.
    // If the draw yields nothing, the result is a group of four empty places.
    if (o.group >= 0) return d.battleDB.EnemyGroup[static_cast<size_t>(o.group)];
    const EncounterZone& z = *encounterZone(o.zone);
    return drawEncounterGroup(z.enemies, z.weights, z.groupWeights).value_or(SimGroup{-1, -1, -1, -1});
}

// Species that can stand in a battle: a name and a figure.
std::vector<int> fieldable(const MonsterStates& m) {
    // The result holds indexes into the species list, which main uses as the pool for random
    // parties.
    std::vector<int> out;
    for (size_t i = 1; i < m.MonsterDataList.size(); ++i)
        if (!m.MonsterDataList[i].Name.empty() && !m.MonsterDataList[i].FileName.empty()) out.push_back(static_cast<int>(i));
    return out;
}
}  // namespace

// Exit codes: 0 after a full run or a request for help, 1 when the content or the scene cannot be
// used, 2 for bad arguments. Species names and group numbers can only be checked against the
// content, so part of the argument checking waits until the databases are loaded.
int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        if (!error.empty()) std::cerr << "luminata-sim: " << error << "\n";
        (error.empty() ? std::cout : std::cerr) << kUsage;
        return error.empty() ? 0 : 2;
    }
    GameDatabases data;
    try {
        data = loadGameDatabases(o.content);
    } catch (const std::exception& e) {
        std::cerr << "luminata-sim: content at " << o.content << " is unusable:\n" << e.what() << "\n";
        return 1;
    }
    SimParties given;
    for (int side = 0; side < 2; ++side)
        if (!o.party[side].empty() && !parseParty(data.monsterStates, o.party[side], given[side], error)) {
            std::cerr << "luminata-sim: --side" << side << ": " << error << "\n";
            return 2;
        }
    if (!checkSideZero(data, o, error)) {
        std::cerr << "luminata-sim: " << error << "\n";
        return 2;
    }
    // True when side 0 comes from enemy records. The loop then leaves the side 0 party empty and
    // hands over a group instead.
    const bool records = o.group >= 0 || o.zone >= 0;
    const std::vector<int> pool = fieldable(data.monsterStates);
    // The random draw below takes an index from 0 to the pool size less one, so an empty pool has
    // to stop the run here.
    if (pool.empty()) {
        std::cerr << "luminata-sim: the content has no species to fight with\n";
        return 1;
    }

    // Stays null without --scene, and that null is what later selects the at-once simulation and
    // its report lines.
    std::unique_ptr<SceneSim> scene;
    if (o.scene) {
        scene = std::make_unique<SceneSim>(o.content);
        if (!scene->ready()) {
            std::cerr << "luminata-sim: the battle scene cannot be played from " << o.content << "\n";
            return 1;
        }
    }
    // Seeding comes after the databases and the scene are set up, so numbers drawn from this
    // generator during setup cannot shift the battles. Moving it changes what a given seed
    // produces.
    Random::global().reseed(static_cast<uint64_t>(o.seed));
    SimBattle sim(data.monsterStates, data.skillDatas, data.enemyDatas);
    long long frames = 0;
    long wins[2] = {0, 0};
    long capped = 0;
    long long turns = 0, actions = 0, hpLeft = 0;
    int shortest = 0, longest = 0;
    // Loading and scene setup are left out of the time, but drawing the parties and groups is
    // included.
    const auto started = std::chrono::steady_clock::now();
    for (long n = 0; n < o.battles; ++n) {
        // A fresh copy for each battle keeps a named party as given, while an unnamed side starts
        // empty again and gets new fighters. The braces below fix the order of the draws, species
        // before level, which the repeatability of a seed depends on.
        SimParties parties = given;
        for (int s = records ? 1 : 0; s < 2; ++s)
            if (auto& side = parties[static_cast<size_t>(s)]; side.empty())
                for (int k = 0; k < o.size; ++k)
                    side.push_back({pool[static_cast<size_t>(SysDB.randomInt(0, static_cast<int>(pool.size()) - 1))],
                                    SysDB.randomInt(o.levelLo, o.levelHi)});
        SimResult r;
        if (records) {
            const SimGroup group = sideZero(data, o);
            r = scene ? scene->play(group, parties[1], o.turnCap, frames) : sim.playGroup(group, parties[1], o.turnCap);
        } else {
            r = scene ? scene->play(parties, o.turnCap, frames) : sim.play(parties, o.turnCap);
        }
        // A negative winner means neither side won, and the battle goes to the capped count.
        if (r.winner >= 0)
            ++wins[r.winner];
        else
            ++capped;
        turns += r.turns;
        actions += r.actions;
        hpLeft += r.hpLeft;
        // shortest starts at 0, which no battle could undercut, so the first battle sets it
        // outright.
        if (n == 0 || r.turns < shortest) shortest = r.turns;
        if (r.turns > longest) longest = r.turns;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

    // With --battles 0 the sums are all zero, and dividing by 1 prints zeros instead of a division
    // by zero.
    const double battles = o.battles > 0 ? static_cast<double>(o.battles) : 1.0;
    std::printf("luminata-sim: %ld battles, seed %lld, turn cap %d%s\n", o.battles, o.seed, o.turnCap,
                scene ? ", in the battle scene" : "");
    if (o.group >= 0) std::printf("side 0: enemy group %d\n", o.group);
    if (o.zone >= 0) std::printf("side 0: groups of encounter zone %d\n", o.zone);
    std::printf("%-14s %10s %8s\n", "result", "battles", "share");
    // For example, 25 wins in 200 battles give 100.0 * 25 / 200, printed as 12.5%.
    std::printf("%-14s %10ld %7.1f%%\n", "side 0 wins", wins[0], 100.0 * wins[0] / battles);
    std::printf("%-14s %10ld %7.1f%%\n", "side 1 wins", wins[1], 100.0 * wins[1] / battles);
    std::printf("%-14s %10ld %7.1f%%\n", "capped", capped, 100.0 * capped / battles);
    std::printf("turns per battle: mean %.2f, shortest %d, longest %d", static_cast<double>(turns) / battles, shortest,
                longest);
    // Actions and remaining HP are reported only for the at-once simulation; the scene run reports
    // its frames instead.
    if (!scene) std::printf("; actions %lld", actions);
    std::printf("\n");
    if (!scene) std::printf("side 1 HP left: mean %.1f%%\n", static_cast<double>(hpLeft) / battles);
    std::printf("summary: %lld turns\n", turns);
    if (scene) std::printf("frames: %lld, %.1f per turn\n", frames, turns > 0 ? static_cast<double>(frames) / turns : 0.0);
    // Milliseconds times 1000 are microseconds: 250 ms over 1000 battles and 5000 turns give 250
    // us per battle and 50 us per turn. The turn count can be zero, so it is tested before
    // dividing.
    std::printf("time: %.3f ms in all, %.3f us per battle, %.3f us per turn\n", ms, ms * 1000.0 / battles,
                turns > 0 ? ms * 1000.0 / static_cast<double>(turns) : 0.0);
    return 0;
}
