/*
 * Walks a record field by field, handing a visitor each JSON key with a reference to the matching
 * member. The record type picks the overload here, and the member type picks the visitor's own
 * overload, so a JsonRecordReader can be passed directly. For a list of records the reader calls
 * back into the element's overload, which is how one call on MonsterStates reaches its MonsterData
 * entries. Keys must match the file's spelling exactly, because the reader reports keys that no
 * visit asked for.
 */
#pragma once

#include <type_traits>

#include "data/AllyDatas.h"
#include "data/BattleDB.h"
#include "data/CharaDatas.h"
#include "data/EnemyDatas.h"
#include "data/FlagDatas.h"
#include "data/GeneDatas.h"
#include "data/ItemDatas.h"
#include "data/JumpDatas.h"
#include "data/MonsterStates.h"
#include "data/SaveDatas.h"
#include "data/SkillDatas.h"
#include "data/TutoDatas.h"

// The fields a data file carries for each record, by their own names. The
// loader, the lint and the state dump all walk these lists, so a field added
// to a record is added here once.
//
// visit(key, field) is called for every field; visit(key, ArtOnly{}) for a key
// that the file may carry for the art tools and the game does not read.
struct ArtOnly {};

// Holds for exactly one record type, const or not. Without the constraint the overloads below
// would have the same signature. A const record makes Self const, so one list serves visitors that
// fill a record and visitors that only read it.
template <class Self, class Record>
concept RecordOf = std::is_same_v<std::remove_const_t<Self>, Record>;

template <RecordOf<MonsterData> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("Name", r.Name);
    visit("Formula", r.Formula);
    visit("FileName", r.FileName);
    visit("FileNameMiror", r.FileNameMiror);
    visit("Icon", r.Icon);
    visit("Detail", r.Detail);
    visit("howMake", r.howMake);
    visit("HPGrow", r.HPGrow);
    visit("SPGrow", r.SPGrow);
    visit("AttackGrow", r.AttackGrow);
    visit("DefenceGrow", r.DefenceGrow);
    visit("MagicGrow", r.MagicGrow);
    visit("MagicDefGrow", r.MagicDefGrow);
    visit("SpeedGrow", r.SpeedGrow);
    visit("HPMax", r.HPMax);
    visit("SPMax", r.SPMax);
    visit("AttackMax", r.AttackMax);
    visit("DefenceMax", r.DefenceMax);
    visit("MagicMax", r.MagicMax);
    visit("MagicDefMax", r.MagicDefMax);
    visit("SpeedMax", r.SpeedMax);
    visit("Flame", r.Flame);
    visit("Water", r.Water);
    visit("Electrical", r.Electrical);
    visit("Oxidation", r.Oxidation);
    visit("Reduction", r.Reduction);
    visit("OxidationP", r.OxidationP);
    // The key is accepted from a file, though the game computes this value itself when a field
    // scene starts.
    visit("FileNum", r.FileNum);
    visit("Skill", r.Skill);
    visit("Character", r.Character);
    // Visited without a member so that the strict reader counts the key as asked for and finish()
    // does not report it.
    visit("Structure", ArtOnly{});
}

template <RecordOf<MonsterStates> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    // Elements go through the MonsterData overload; an element's place in this list is its species
    // ID.
    visit("MonsterDataList", r.MonsterDataList);
    visit("MonsterFile", r.MonsterFile);
    // The flag lists are indexed by monster-file position, not by species ID. Their lengths are
    // independent of MonsterFile's, so code that uses them checks bounds.
    visit("FileFlag", r.FileFlag);
    visit("GetFlag", r.GetFlag);
    visit("RegistFlag", r.RegistFlag);
}

// Name and preNumber have keys here but not in the save slot: SaveLoad refills the name from the
// species and stores no preNumber.
template <RecordOf<AllyData> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("Name", r.Name);
    visit("ID", r.ID);
    visit("Level", r.Level);
    visit("HP", r.HP);
    visit("NowHP", r.NowHP);
    visit("SP", r.SP);
    visit("NowSP", r.NowSP);
    visit("Attack", r.Attack);
    visit("Defence", r.Defence);
    visit("Magic", r.Magic);
    visit("MagicDef", r.MagicDef);
    visit("Speed", r.Speed);
    visit("Exp", r.Exp);
    visit("NextExp", r.NextExp);
    visit("Equip", r.Equip);
    visit("CharaPt", r.CharaPt);
    visit("Skill", r.Skill);
    visit("SkillUse", r.SkillUse);
    visit("Character", r.Character);
    visit("Grow", r.Grow);
    visit("preNumber", r.preNumber);
}

template <RecordOf<AllyDatas> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("AllyDataList", r.AllyDataList);
}

template <RecordOf<SkillData> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("Name", r.Name);
    visit("Detail", r.Detail);
    visit("SP", r.SP);
    visit("Type", r.Type);
    visit("Priority", r.Priority);
    visit("Genre", r.Genre);
    visit("Map", r.Map);
    visit("Chemi", r.Chemi);
    visit("Attribute", r.Attribute);
}

template <RecordOf<SkillDatas> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("SkillDataList", r.SkillDataList);
}

template <RecordOf<ItemData> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("Name", r.Name);
    visit("Detail", r.Detail);
    // SaveLoad stores this count under the item's list index, so moving items within the file
    // changes which item a saved count belongs to.
    visit("Possess", r.Possess);
    visit("Type", r.Type);
    visit("Map", r.Map);
    visit("money", r.money);
}

template <RecordOf<ItemDatas> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("ShopName", r.ShopName);
    visit("ItemDataList", r.ItemDataList);
}

template <RecordOf<EnemyData> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("Name", r.Name);
    visit("ID", r.ID);
    visit("Level", r.Level);
    visit("HP", r.HP);
    visit("SP", r.SP);
    visit("Attack", r.Attack);
    visit("Defence", r.Defence);
    visit("Magic", r.Magic);
    visit("MagicDef", r.MagicDef);
    visit("Speed", r.Speed);
    visit("Money", r.Money);
    visit("Exp", r.Exp);
    visit("Equip", r.Equip);
    visit("Skill", r.Skill);
    visit("Character", r.Character);
    visit("Item", r.Item);
    visit("Rate", r.Rate);
    visit("GetDiff", r.GetDiff);
}

template <RecordOf<EnemyDatas> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("EnemyDataList", r.EnemyDataList);
}

template <RecordOf<GeneData> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("Name", r.Name);
    // Each monster and result is a separate numbered key, not a list, so a further slot needs its
    // own member and visit.
    visit("Monster1", r.Monster1);
    visit("Monster2", r.Monster2);
    visit("Monster3", r.Monster3);
    visit("Monster4", r.Monster4);
    visit("Item", r.Item);
    visit("Result1", r.Result1);
    visit("Result2", r.Result2);
    visit("Result3", r.Result3);
    visit("Result4", r.Result4);
}

template <RecordOf<GeneDatas> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("GeneDataList", r.GeneDataList);
}

template <RecordOf<JumpData> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("Name", r.Name);
    visit("MapName", r.MapName);
    visit("position", r.position);
    // Saved by list index as "Jump0", "Jump1" and so on, so reordering the file shifts which
    // destinations a save has opened.
    visit("movable", r.movable);
}

template <RecordOf<JumpDatas> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("JumpDataList", r.JumpDataList);
}

template <RecordOf<CharaData> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("Name", r.Name);
    visit("Detail", r.Detail);
}

template <RecordOf<CharaDatas> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("CharaDataList", r.CharaDataList);
}

template <RecordOf<SaveData> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    // mapNumber returns the first match for this name, so a later duplicate would not be found.
    visit("sceneName", r.sceneName);
    visit("spotName", r.spotName);
    visit("ObjectName", r.ObjectName);
}

template <RecordOf<SaveDatas> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("SaveDataList", r.SaveDataList);
}

template <RecordOf<FlagDatas> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    // SaveLoad takes the number of flags it saves and loads from the lengths of these lists.
    visit("Event", r.Event);
    visit("Treasure", r.Treasure);
    visit("Tutorial", r.Tutorial);
}

template <RecordOf<TutoDatas> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    visit("Tutorial", r.Tutorial);
}

// Only the authored part; the rest of BattleDB is working state the battle fills.
template <RecordOf<BattleDB> Self, class Visit>
void forEachField(Self& r, Visit&& visit) {
    // The strict reader reports any other key in the file, even one named after a BattleDB member.
    visit("EnemyGroup", r.EnemyGroup);
    visit("buffName", r.buffName);
}
