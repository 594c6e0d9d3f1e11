/*
 * Builds one battler's picture of both sides for scoring. Slot lists and the two weights are fixed
 * at construction, while hp(), sp() and the state lookups read the database at each call.
 */
#include "battle/rules/ChooserSides.h"

namespace {
// A share of a maximum; a battler whose maximum is 0 counts as empty.
float share(int cur, int max) { return max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f; }
}  // namespace

ChooserView::ChooserView(RuleBattle& battle, int n, bool includeDown) : b(battle), num(n) {
    const int first = num < 4 ? 0 : 4;
    const int other = num < 4 ? 4 : 0;
    for (int s = first; s < first + 4; ++s) {
        if (b.hasFigure(s)) ++figures;
        if (b.attackable(s) || (includeDown && b.hasFigure(s))) own.add(s);
    }
    for (int s = other; s < other + 4; ++s)
        if (b.attackable(s) || (includeDown && b.hasFigure(s))) opp.add(s);
    const int attack = st(b.db(), num, kAttack);
    const int magic = st(b.db(), num, kMagic);
    // Attack 100 and magic 80 give pf 1 and mf 0.8, the reverse gives 0.6 and 1, and a tie leaves
    // both at 1.
    pf = attack >= magic ? 1.0f : 0.6f;
    mf = attack <= magic ? 1.0f : 0.8f;
}

float ChooserView::hp(int s) const { return share(st(b.db(), s, kHP), st(b.db(), s, kMaxHP)); }
float ChooserView::sp(int s) const { return share(st(b.db(), s, kSP), st(b.db(), s, kMaxSP)); }
