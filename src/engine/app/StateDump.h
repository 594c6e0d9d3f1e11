#pragma once

#include <nlohmann/json.hpp>

class World;

// The engine's part of a state dump: frame, scenes and every object tree.
// (The game adds its records: SysDB, myDB, allies, items, flags.)
nlohmann::json dumpWorld(World& world);
