#pragma once

#include <filesystem>
#include <ostream>

// The content check behind luminata-lint: loads every data file with the
// game's own loaders, then checks the rules the code relies on. Prints one line
// per problem and returns the number of problems (0 = the content is usable).
int lintContent(const std::filesystem::path& contentDir, std::ostream& out);
