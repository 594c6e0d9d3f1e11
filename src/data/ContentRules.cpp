#include "data/ContentRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <string_view>

namespace {
class Rules {
public:
    explicit Rules(std::vector<std::string>& out) : out_(out) {}

    void atLeast(std::string_view what, size_t size, size_t needed, std::string_view why) {
        if (size < needed)
            add(std::string(what) + " has " + count(size) + "; at least " + std::to_string(needed) +
                " are needed (" + std::string(why) + ")");
    }
    void atMost(std::string_view what, size_t size, size_t limit, std::string_view why) {
        if (size > limit)
            add(std::string(what) + " has " + count(size) + "; at most " + std::to_string(limit) + " are allowed (" +
                std::string(why) + ")");
    }
    void exactly(std::string_view what, size_t size, size_t needed, std::string_view why) {
        if (size != needed)
            add(std::string(what) + " has " + count(size) + "; exactly " + std::to_string(needed) +
                " are needed (" + std::string(why) + ")");
    }
    void add(std::string line) { out_.push_back(std::move(line)); }

private:
    static std::string count(size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }
    std::vector<std::string>& out_;
};

// Species the monster file must hold at position ID - 1: the starter and every
// species the event scripts register by group.
constexpr std::array fixedFilePositions{
    8,                                                          // the new-game starter
    35,  42,  34,  79,  113, 126, 136, 138, 139, 141, 142,      // register group 0
    143, 144, 145, 52,  146, 156, 157, 158, 159, 80,  160,      // group 1
    84,  85,  86,  87,  89,  90,  91,  92,  95,  97,  102,      // group 2
    103, 106, 107, 108, 109, 111, 112, 116, 117, 118, 119,      // group 3
    120, 122, 123, 124, 125, 128, 130, 131, 132, 133, 153,      // group 4
    154, 5,   6,   7,   17,  31,  44,  55,  76,  78,  82,  83,  // group 5
};

constexpr size_t highestSpeciesId = 160;
constexpr size_t skillCount = 102;
constexpr size_t traitCount = 43;
constexpr size_t maxLearnedSkills = 8;

void checkSpecies(const MonsterStates& m, size_t skills, size_t traits, Rules& rules) {
    const auto& list = m.MonsterDataList;
    rules.atLeast("MonsterStates.json: MonsterDataList", list.size(), highestSpeciesId + 1,
                  "species IDs up to 160 are used; entry 0 is the placeholder");
    rules.atLeast("MonsterStates.json: MonsterFile", m.MonsterFile.size(), highestSpeciesId,
                  "the register command marks positions up to 159");
    const std::pair<std::string_view, const std::vector<bool>*> flags[] = {
        {"FileFlag", &m.FileFlag}, {"GetFlag", &m.GetFlag}, {"RegistFlag", &m.RegistFlag}};
    for (const auto& [name, array] : flags) {
        if (array->size() != m.MonsterFile.size())
            rules.add("MonsterStates.json: " + std::string(name) + " has " + std::to_string(array->size()) +
                      " entries but MonsterFile has " + std::to_string(m.MonsterFile.size()) +
                      "; they must be the same length");
    }

    const std::pair<int, std::string_view> names[] = {{1, "水"}, {8, "二酸化炭素"}};
    for (const auto& [id, name] : names) {
        if (static_cast<size_t>(id) < list.size() && list[static_cast<size_t>(id)].Name != name)
            rules.add("MonsterStates.json: MonsterDataList[" + std::to_string(id) + "].Name must be \"" +
                      std::string(name) + "\", got \"" + list[static_cast<size_t>(id)].Name + "\"");
    }
    for (int id : fixedFilePositions) {
        const auto position = static_cast<size_t>(id - 1);
        if (position < m.MonsterFile.size() && m.MonsterFile[position] != id)
            rules.add("MonsterStates.json: MonsterFile[" + std::to_string(position) + "] must be " +
                      std::to_string(id) + ", got " + std::to_string(m.MonsterFile[position]));
    }

    for (size_t s = 0; s < list.size(); ++s) {
        const std::string where = "MonsterStates.json: MonsterDataList[" + std::to_string(s) + "]";
        rules.atMost(where + ".Skill", list[s].Skill.size(), maxLearnedSkills, "one per learning level");
        for (size_t k = 0; k < list[s].Skill.size(); ++k) {
            const int id = list[s].Skill[k];
            if (id < 0 || static_cast<size_t>(id) >= skills)
                rules.add(where + ".Skill[" + std::to_string(k) + "]: " + std::to_string(id) +
                          " is not a skill ID (0 to " + std::to_string(skills) + " - 1)");
        }
        for (size_t k = 0; k < list[s].Character.size(); ++k) {
            const int id = list[s].Character[k];
            if (id == -1) break;
            if (id < 0 || static_cast<size_t>(id) >= traits)
                rules.add(where + ".Character[" + std::to_string(k) + "]: " + std::to_string(id) +
                          " is not a trait ID (0 to " + std::to_string(traits) + " - 1, or -1 to end)");
        }
    }
}

bool isSynthesisTutorialRecipe(const GeneData& g) {
    std::set<int> materials;
    for (int m : {g.Monster1, g.Monster2, g.Monster3, g.Monster4})
        if (m > 0) materials.insert(m);
    return materials == std::set<int>{1, 8} && g.Item < 1 && g.Result1 > 0;
}

void checkAllies(const AllyDatas& a, Rules& rules) {
    rules.exactly("AllyDatas.json: AllyDataList", a.AllyDataList.size(), 400, "the party and the monster box");
    for (size_t i = 0; i < a.AllyDataList.size(); ++i) {
        const AllyData& e = a.AllyDataList[i];
        if (e.ID != -1 || !e.Name.empty()) {
            rules.add("AllyDatas.json: AllyDataList[" + std::to_string(i) +
                      "] must be empty (ID -1, Name \"\"); a new game starts with no monsters");
            return;
        }
    }
}
}  // namespace

std::vector<std::string> checkContentRules(const GameDatabases& db) {
    std::vector<std::string> out;
    Rules rules(out);
    checkSpecies(db.monsterStates, db.skillDatas.SkillDataList.size(), db.charaDatas.CharaDataList.size(), rules);
    rules.exactly("SkillDatas.json: SkillDataList", db.skillDatas.SkillDataList.size(), skillCount,
                  "skill effects are fixed for IDs 0 to 101");
    rules.atLeast("ItemDatas.json: ItemDataList", db.itemDatas.ItemDataList.size(), 55, "item IDs up to 54 are fixed");
    rules.atMost("ItemDatas.json: ItemDataList", db.itemDatas.ItemDataList.size(), 200,
                 "the field item list holds 200");
    rules.atLeast("EnemyDatas.json: EnemyDataList", db.enemyDatas.EnemyDataList.size(), 74,
                  "online duels use enemy IDs 70 to 73");
    rules.exactly("CharaDatas.json: CharaDataList", db.charaDatas.CharaDataList.size(), traitCount,
                  "the battle reads traits 0 to 42");
    rules.atLeast("BattleDB.json: EnemyGroup", db.battleDB.EnemyGroup.size(), 15,
                  "random encounters write group 14");
    rules.atMost("BattleDB.json: EnemyGroup", db.battleDB.EnemyGroup.size(), BattleDB::groups,
                 "group numbers are below 100");
    rules.exactly("BattleDB.json: buffName", db.battleDB.buffName.size(), BattleDB::buffKinds,
                  "one name per buff and status kind");
    checkAllies(db.allyDatas, rules);
    rules.atLeast("JumpDatas.json: JumpDataList", db.jumpDatas.JumpDataList.size(), 1,
                  "destination 0 is unlocked at a new game");
    rules.atLeast("FlagDatas.json: Event", db.flagDatas.Event.size(), 42, "story flags up to 41 are used");

    const auto& recipes = db.geneDatas.GeneDataList;
    if (std::none_of(recipes.begin(), recipes.end(), isSynthesisTutorialRecipe))
        rules.add("GeneDatas.json: no recipe makes a new species from species 1 and 8 without a catalyst "
                  "(the synthesis tutorial needs one)");
    return out;
}
