/*
 * Works out what the field menu shows and changes, on data tables passed in by the caller. Scene
 * code asks here for texts, page numbers and colours, and for actions such as using an item, which
 * alter the ally and item records in place. Skills and items report through a FieldUse, leaving
 * sounds and messages to the caller, and a refused one takes no points and no unit. The state
 * touched outside the arguments is SysDB, written by the two encounter items.
 */
#include "menu/MenueRules.h"

#include <cmath>

#include "data/SysDB.h"

namespace {
bool validIndex(int i, size_t size) { return i >= 0 && static_cast<size_t>(i) < size; }

// Cost of each rank step, indexed by the rank strengthened from.
constexpr std::array<int, kMaxTraitRank> kCosts{0, 5, 15, 25, 35};

const CharaData* traitOf(const MonsterData& species, const CharaDatas& traits, size_t row) {
    if (row >= species.Character.size()) return nullptr;
    const int id = species.Character[row];
    return validIndex(id, traits.CharaDataList.size()) ? &traits.CharaDataList[static_cast<size_t>(id)] : nullptr;
}

// The description of rank `rank` (entry rank - 1); none at rank 0 or past the list.
const std::string* rankDetail(const CharaData& c, int rank) {
    return validIndex(rank - 1, c.Detail.size()) ? &c.Detail[static_cast<size_t>(rank - 1)] : nullptr;
}
}  // namespace

// The slots point into allies, so they hold as long as its list keeps its entries in place. A
// party entry outside the list, or one whose ID is 0 or less, gives an empty slot.
PartySlots partySlots(AllyDatas& allies, const std::array<int, 4>& party) {
    PartySlots slots{};
    for (size_t k = 0; k < slots.size(); ++k) {
        const int entry = party[k];
        if (validIndex(entry, allies.AllyDataList.size()) && allies.AllyDataList[static_cast<size_t>(entry)].ID > 0)
            slots[k] = &allies.AllyDataList[static_cast<size_t>(entry)];
    }
    return slots;
}

// Exactly one half, such as 50 of 100, is already yellow. A maximum of 0 counts as ratio 0 and is
// red.
Color hpBarColor(int now, int max) {
    const float r = max != 0 ? static_cast<float>(now) / static_cast<float>(max) : 0.0f;
    if (r > 0.5f) return {0.3f, 1.0f, 0.3f, 1.0f};
    if (static_cast<double>(r) > 0.2) return {1.0f, 1.0f, 0.3f, 1.0f};
    return {1.0f, 0.3f, 0.3f, 1.0f};
}

void changeHPSP(AllyData& a, int mode, int damage) {
    if (mode == kChangeHP || mode == kChangeRevive) {
        // Healing cannot raise the fallen; kChangeRevive skips this test.
        if (mode == kChangeHP && a.NowHP <= 0) return;
        a.NowHP += damage;
        if (a.NowHP > a.HP) a.NowHP = a.HP;
    } else if (mode == kChangeSP) {
        if (a.NowHP <= 0) return;
        a.NowSP += damage;
        if (a.NowSP > a.SP) a.NowSP = a.SP;
    }
}

// Both halves are stat * stat / (stat + defence), rounded down and then taken at their rate in
// percent. With Magic 50, mRate 70 and dRate 0 the defence is lifted to 1, 2500 / 51 gives 49, and
// 70 * 49 / 100 gives 34.
int DamageCaluculate(const AllyData& attack, const AllyData& defence, int pRate, int mRate, int dRate) {
    float d = std::floor(static_cast<float>(dRate) * static_cast<float>(defence.Defence) / 100.0f);
    float md = std::floor(static_cast<float>(dRate) * static_cast<float>(defence.MagicDef) / 100.0f);
    if (d < 1.0f) d = 1.0f;
    if (md < 1.0f) md = 1.0f;
    const float a = static_cast<float>(attack.Attack);
    const float m = static_cast<float>(attack.Magic);
    // A stat equal to minus the defence would divide by zero; such a blow does nothing.
    const float p = d + a != 0.0f ? std::floor(a * a / (d + a)) : 0.0f;
    const float q = md + m != 0.0f ? std::floor(m * m / (md + m)) : 0.0f;
    return pRate * static_cast<int>(p) / 100 + mRate * static_cast<int>(q) / 100;
}

int listPageBack(int start, int last) {
    const int s = start - 10;
    // Stepping back from the first page wraps to the page that holds last: 23 / 10 * 10 is 20. An
    // empty list, with last at -1, gives 0.
    return s < 0 ? last / 10 * 10 : s;
}

int listPageForward(int start, int last) {
    const int s = start + 10;
    // With last 20 a step from 10 reaches 20, a page with one row; with last 19 it wraps to 0.
    return last < s ? 0 : s;
}

int jumpPageBack(int page, int count) {
    const int p = page - 1;
    // With 12 destinations page 0 wraps to 11 / 5 = 2; with none it stays at 0.
    return p < 0 ? (count - 1) / 5 : p;
}

// Asks whether the next page would have a first entry: with 10 destinations page 1 wraps to 0, as
// 10 < 10 fails.
int jumpPageForward(int page, int count) { return 5 * page + 5 < count ? page + 1 : 0; }

int filePageStep(int page, int pageMax, int step) {
    if (pageMax <= 0) return 0;
    // The second addition keeps the result from being negative when the step exceeds the page
    // count: page 0 of 3 with step -5 gives -2, then 1.
    return ((page + pageMax + step) % pageMax + pageMax) % pageMax;
}

const std::string& rankName(int rank) {
    static const std::array<std::string, kMaxTraitRank + 1> names{"零", "Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ"};
    static const std::string none;
    return validIndex(rank, names.size()) ? names[static_cast<size_t>(rank)] : none;
}

// The 0 for a rank outside the table is no price, so callers must test the rank as well as the
// points.
int strengthenCost(int rank) { return validIndex(rank, kCosts.size()) ? kCosts[static_cast<size_t>(rank)] : 0; }

TraitWindow traitWindow(const AllyData& a, const MonsterData& species, const CharaDatas& traits, int row) {
    TraitWindow w;
    const CharaData* c = row >= 0 ? traitOf(species, traits, static_cast<size_t>(row)) : nullptr;
    if (!c || !validIndex(row, a.Character.size())) return w;
    const int level = a.Character[static_cast<size_t>(row)];
    w.pre = rankName(level) + "　" + c->Name;
    if (const std::string* detail = rankDetail(*c, level)) w.pre += "\n" + *detail;
    if (level + 1 > kMaxTraitRank) {
        w.cost = "これ以上強化できません";
        return w;
    }
    w.next = rankName(level + 1) + "　" + c->Name;
    if (const std::string* detail = rankDetail(*c, level + 1)) w.next += "\n" + *detail;
    w.cost = "↓　特性Pt " + std::to_string(strengthenCost(level)) + " 消費";
    // The same conditions as in strengthenTrait(); the two must change together, or the window
    // would offer a step that is then refused. Rank 2, for example, needs 15 points.
    w.canStrengthen = level <= kMaxTraitRank - 1 && level >= 0 && a.CharaPt >= strengthenCost(level);
    return w;
}

std::array<std::string, 8> traitRows(const AllyData& a, const MonsterData& species, const CharaDatas& traits) {
    std::array<std::string, 8> rows{};
    for (size_t i = 0; i < rows.size() && i < a.Character.size() && i < species.Character.size(); ++i) {
        // -1 ends a species' traits, so the rows after it stay empty even if the ally has ranks
        // there.
        if (species.Character[i] == -1) break;
        const CharaData* c = traitOf(species, traits, i);
        rows[i] = rankName(a.Character[i]) + "　" + (c ? c->Name : std::string());
    }
    return rows;
}

bool strengthenTrait(AllyData& a, const MonsterData& species, int row) {
    if (!validIndex(row, a.Character.size()) || !validIndex(row, species.Character.size())) return false;
    int& level = a.Character[static_cast<size_t>(row)];
    if (level < 0 || level > kMaxTraitRank - 1 || a.CharaPt < strengthenCost(level)) return false;
    // Paid before the rank rises, since the cost goes by the old rank: 20 points at rank 2 become
    // 5 points at rank 3.
    a.CharaPt -= strengthenCost(level);
    level += 1;
    return true;
}

FieldUse useFieldSkill(const PartySlots& party, int caster, int target, int skill, const SkillDatas& skills) {
    FieldUse use;
    AllyData* c = validIndex(caster, party.size()) ? party[static_cast<size_t>(caster)] : nullptr;
    AllyData* t = validIndex(target, party.size()) ? party[static_cast<size_t>(target)] : nullptr;
    if (!c || !t || !validIndex(skill, skills.SkillDataList.size())) {
        use.sound = kSoundBack;
        return use;
    }
    const SkillData& s = skills.SkillDataList[static_cast<size_t>(skill)];
    if (c->NowSP < s.SP) {
        use.sound = kSoundBack;
        return use;
    }
    switch (skill) {
        case 3: case 4: case 5: case 82: case 83: case 84:
            if (t->NowHP > 0) {
                // With dRate 0 the target's defence counts as 1, so the amount depends on the
                // caster's Magic.
                changeHPSP(*t, kChangeHP, DamageCaluculate(*c, *t, 0, 100, 0));
                use = {kSoundHeal, true, {}};
            } else {
                use.sound = kSoundBack;
            }
            break;
        case 6: case 7: case 8:
            // Costs its points even when nobody is standing to receive it.
            for (AllyData* member : party)
                if (member && member->NowHP > 0) changeHPSP(*member, kChangeHP, DamageCaluculate(*c, *member, 0, 70, 0));
            use = {kSoundHeal, true, {}};
            break;
        case 9:
            if (t->NowHP <= 0) {
                // kChangeRevive is needed here because kChangeHP returns at once for an ally
                // without HP.
                changeHPSP(*t, kChangeRevive, DamageCaluculate(*c, *t, 0, 100, 0));
                use = {kSoundRevive, true, {}};
            } else {
                use.sound = kSoundBack;
            }
            break;
        // A skill without a case here comes back unapplied and silent, and costs nothing.
        default:
            break;
    }
    if (use.applied) c->NowSP -= s.SP;
    return use;
}

FieldUse useFieldItem(const PartySlots& party, int target, int item, ItemDatas& items) {
    FieldUse use;
    if (!validIndex(item, items.ItemDataList.size()) || items.ItemDataList[static_cast<size_t>(item)].Possess <= 0) {
        use.sound = kSoundBack;
        return use;
    }
    ItemData& it = items.ItemDataList[static_cast<size_t>(item)];
    AllyData* t = validIndex(target, party.size()) ? party[static_cast<size_t>(target)] : nullptr;
    static constexpr std::array<int, 3> kAmounts{30, 100, 200};
    // Called once the conditions of the item have been met, so a refusal keeps the unit in the
    // bag.
    auto take = [&](int sound) {
        it.Possess -= 1;
        use.sound = sound;
        use.applied = true;
    };
    if (item <= 5) {
        if (!t || t->NowHP <= 0) {
            use.sound = kSoundBack;
            return use;
        }
        // Items 0 to 2 restore HP and items 3 to 5 SP, by the same three amounts: for item 4, 4 %
        // 3 is 1, which gives 100 SP and sound 7.
        changeHPSP(*t, item <= 2 ? kChangeHP : kChangeSP, kAmounts[static_cast<size_t>(item % 3)]);
        take(item % 3 + kSoundHeal);
    } else if (item == 6 || item == 7) {
        if (!t || t->NowHP > 0) {
            use.sound = kSoundBack;
            return use;
        }
        changeHPSP(*t, kChangeRevive, item == 6 ? static_cast<int>(std::floor(t->HP * 0.5)) : t->HP);
        take(kSoundRevive);
    } else if (item == 9 || item == 10) {
        take(kSoundConfirm);
        SysDB.encItem = 1600;
        SysDB.encount = item == 9 ? 20000 : 100;
        // Handed back instead of shown, since showing it means waiting for the player; itemUsing()
        // awaits messageShow() for that.
        use.message = item == 9 ? "しばらくモンスターが出現しにくくなった。" : "しばらくモンスターが出現しやすくなった。";
    }
    return use;
}

void equip(AllyData& a, ItemDatas& items, int item) {
    const int old = a.Equip;
    auto& list = items.ItemDataList;
    // Putting on the piece already worn adds one and takes one, so its count is unchanged. With
    // item -1 nothing is taken from the bag.
    if (validIndex(old, list.size())) list[static_cast<size_t>(old)].Possess += 1;
    if (validIndex(item, list.size())) list[static_cast<size_t>(item)].Possess -= 1;
    a.Equip = item;
    if (item == kAttackItem) a.Attack += kAttackItemBonus;
    // Both bonus lines run when the old and the new piece are kAttackItem, so +30 and -30 cancel
    // and the bonus does not stack.
    if (old == kAttackItem) a.Attack -= kAttackItemBonus;
}

// item() passes the size of its array as the limit, so copying the result there cannot run past
// the end.
std::vector<int> heldItems(const ItemDatas& items, size_t limit) {
    std::vector<int> held;
    for (size_t i = 0; i < items.ItemDataList.size() && held.size() < limit; ++i)
        if (items.ItemDataList[i].Possess > 0) held.push_back(static_cast<int>(i));
    return held;
}

std::vector<JumpData> movableDestinations(const JumpDatas& jumps) {
    std::vector<JumpData> list;
    for (const JumpData& j : jumps.JumpDataList)
        if (j.movable) list.push_back(j);
    return list;
}

FileSummary fileSummary(const MonsterStates& states) {
    FileSummary s;
    const size_t n = states.FileFlag.size();
    s.total = static_cast<int>(n);
    // The other flag lists may be shorter than FileFlag; a missing entry counts as false.
    auto flag = [](const std::vector<bool>& v, size_t i) { return i < v.size() && v[i]; };
    for (size_t i = 0; i < n; ++i) {
        // Counted before the skip below, so an obtained entry adds to the total even if it is not
        // listed.
        if (flag(states.GetFlag, i)) ++s.obtained;
        if (!flag(states.FileFlag, i) && !flag(states.RegistFlag, i)) continue;
        const int species = i < states.MonsterFile.size() ? states.MonsterFile[i] : 0;
        s.listed.push_back({species, flag(states.GetFlag, i), flag(states.FileFlag, i)});
    }
    return s;
}

// Integer division rounds down: 5 of 40 shows as 12%.
std::string FileSummary::rate() const { return std::to_string(total > 0 ? obtained * 100 / total : 0) + "%"; }

std::string FileSummary::headline() const {
    return "モンスターファイル　コンプリート率:     " + std::to_string(obtained) + "種";
}

std::string fileDetail(const MonsterData& m, bool got) {
    std::string text = "<color='#a0a0ff'>" + m.Name + "</color>\n" + m.Formula + "\n\n";
    // Detail needs got, while the formula and howMake are part of the text either way.
    if (got) text += m.Detail + "\n\n";
    return text + m.howMake;
}

std::string fileTraits(const MonsterData& m, bool got, const CharaDatas& traits) {
    if (!got) return "";
    std::string text = "[特性]\n";
    for (int id : m.Character)
        if (validIndex(id, traits.CharaDataList.size())) text += traits.CharaDataList[static_cast<size_t>(id)].Name + "\n";
    return text;
}
