#pragma once

#include <array>
#include <string>

// The player's state. party[k] is k when party slot k is occupied and -1 when
// it is empty, so the party is always ally entries 0-3.
struct MyDBState {
    std::string playerName = "ナギ";
    int money = 100;
    std::array<int, 4> party{0, 1, -1, -1};

    void reset() { *this = MyDBState{}; }
};

extern MyDBState myDB;
