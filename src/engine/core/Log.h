#pragma once

#include <string_view>

// Two channels. contentError: bad content or peer input, reported and survived.
// debugLog: the platform debug log the game writes a few diagnostic lines to.
// Both go to stderr; tests can capture them.
void contentError(std::string_view message);
void debugLog(std::string_view message);

// Number of content errors reported since start (or since the last reset), so a
// test can assert that a bad file was reported rather than silently accepted.
int contentErrorCount();
void resetContentErrorCount();
// Counts content errors without printing them (fuzzing feeds nothing but bad content).
void setContentErrorsQuiet(bool quiet);
