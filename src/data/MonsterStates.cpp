/*
 * Turns a species ID into its monster-file position and raises flags there; IDs or positions out
 * of range change nothing.
 */
#include "data/MonsterStates.h"

#include <cstddef>

void MonsterStates::Resister(int ID, bool File, bool Get) {
    if (ID < 1 || static_cast<size_t>(ID) >= MonsterDataList.size()) return;
    const int p = MonsterDataList[static_cast<size_t>(ID)].FileNum;
    if (p < 0) return;
    const auto position = static_cast<size_t>(p);
    if (File && position < FileFlag.size()) FileFlag[position] = true;
    if (Get && position < GetFlag.size()) GetFlag[position] = true;
}
