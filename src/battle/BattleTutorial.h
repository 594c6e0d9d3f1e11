#pragma once

#include <array>
#include <string_view>

// The tutorial battle (encounter group 0): the guide's lines and which presses each
// step turns away. Steps: 0 giving a command, 1 starting the turn, 2 fighting freely.

inline constexpr int kTutorialRows = 8;
inline constexpr std::string_view kTutorialSpeaker = "dero";
extern const std::array<std::string_view, kTutorialRows> kTutorialText;

// The line a command-phase press shows instead of acting, -1 when it acts as usual.
int tutorialPhaseRefusal(int step, int pressed);
// In the skill list at step 0 only the first line goes through.
int tutorialListRefusal(int step, int line);
// In the target mode at step 0 only an enemy panel goes through.
int tutorialTargetRefusal(int step, int pressed);
