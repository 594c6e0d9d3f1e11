#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/RunOptions.h"

class KeyValueStore;
class World;

// What the game plugs into the runner.
struct GameHooks {
    // Builds the game's shared state (databases, services) once the world and the
    // store exist. Returns false with a message when content is unusable.
    std::function<bool(World&, KeyValueStore&, const RunOptions&, std::string& error)> setup;
    // Adds the game's records to a state dump ("SysDB", "myDB", "allies", "items", "flags").
    std::function<void(nlohmann::json&)> dump;
    // Called before the world goes away.
    std::function<void()> shutdown;
};

// Runs the game with a window or headless, as the options say. Returns the exit
// status: 0 normal, 1 unusable content or start-up failure, 2 bad options or
// input script, 3 an input script step that could not be played.
int runGame(const RunOptions& options, GameHooks& hooks);
int runGameMain(int argc, char** argv, GameHooks& hooks);
