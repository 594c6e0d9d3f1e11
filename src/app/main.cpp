/*
 * Hands the game's hooks to the runner, whose result becomes the exit code.
 */
#include "app/GameSetup.h"
#include "engine/app/Runner.h"

int main(int argc, char** argv) {
    GameHooks hooks = makeGameHooks();
    return runGameMain(argc, argv, hooks);
}
