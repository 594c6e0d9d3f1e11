#pragma once

#include "engine/routine/Routine.h"

class Input;

// Waits until the player acknowledges a message: the press that opened it is
// swallowed, then a Z press or a held pointer, then both let go.
Routine waitMessageAdvance(const Input& input);
