/*
 * Holds a list of strings that starts out empty.
 */
#pragma once

#include <string>
#include <vector>

struct TutoDatas {
    std::vector<std::string> Tutorial;
};
