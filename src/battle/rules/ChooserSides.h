#pragma once

#include <array>

#include "battle/rules/RuleBattle.h"

// What the chooser sees of both sides from one battler's place.
struct SlotList {
    std::array<int, 4> slot{};
    int size = 0;
    void add(int s) { slot[static_cast<size_t>(size++)] = s; }
    const int* begin() const { return slot.data(); }
    const int* end() const { return slot.data() + size; }
};

struct ChooserView {
    RuleBattle& b;
    int num;
    SlotList own, opp;  // the standing battlers of each side, in slot order
    int figures = 0;    // figures on num's side, the fallen included
    float pf = 1, mf = 1;

    // includeDown: fallen battlers that still have a figure count too (revival).
    ChooserView(RuleBattle& battle, int n, bool includeDown = false);

    // R(lo, hi): a shared draw for num's side, in hundredths.
    float R(int lo, int hi) { return static_cast<float>(b.draw(lo, hi, num)) / 100.0f; }
    float hp(int s) const;
    float sp(int s) const;
    int state(int s, int k) const { return bf(b.db(), s, k); }
    bool magicBelowAttack(int s) const { return st(b.db(), s, kMagic) < st(b.db(), s, kAttack); }
    bool attackBelowMagic(int s) const { return st(b.db(), s, kAttack) < st(b.db(), s, kMagic); }
};
