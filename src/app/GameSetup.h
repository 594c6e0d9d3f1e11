#pragma once

#include "engine/app/Runner.h"

// Connects the game to the runner: builds its databases and shared state when the
// world starts, and adds its records to state dumps.
GameHooks makeGameHooks();
