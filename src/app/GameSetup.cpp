#include "app/GameSetup.h"

GameHooks makeGameHooks() {
    GameHooks hooks;
    return hooks;
}
