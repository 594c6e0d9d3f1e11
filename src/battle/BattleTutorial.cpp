/*
 * Decides which presses the guided battle turns away and holds the guide's lines; a refusal is the
 * row of the text table to show, and -1 lets the press through.
 */
#include "battle/BattleTutorial.h"

const std::array<std::string_view, kTutorialRows> kTutorialText = {
    "戦闘開始です。\nまずは、画面下の「二酸化炭素」をタップして\n命令を与えましょう。",
    "まずは、画面下の「二酸化炭素」をタップして\n命令を与えましょう。",
    "相手に攻撃をしましょう。\n「通常攻撃」を選んでください。",
    "攻撃先の選択です。\n画面下の「タングステン」を選びましょう。",
    "これで命令が完了しました。\n「決定」を押して行動開始です！",
    "決定」を押して行動開始です！",
    "大まかな流れはこんな感じです。\nでは頑張って私のタングステンを倒してみて\nください！",
    "頑張って戦いましょう！",
};

namespace {
constexpr int kDecide = 8, kEscape = 11, kCancel = 10;
}

int tutorialPhaseRefusal(int step, int pressed) {
    if (step == 0 && (pressed < 4 || pressed > 7)) return 1;
    if (step == 1 && pressed != kDecide) return 5;
    if (step == 2 && pressed == kEscape) return 7;
    return -1;
}

int tutorialListRefusal(int step, int line) {
    if (step != 0) return -1;
    return line == 0 || (line > kCancel) ? -1 : 2;
}

int tutorialTargetRefusal(int step, int pressed) {
    return step == 0 && pressed >= 4 && pressed <= kDecide ? 3 : -1;
}
