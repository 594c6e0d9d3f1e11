#include "data/ContentLint.h"

#include "data/ContentRules.h"
#include "data/GameDatabases.h"

int lintContent(const std::filesystem::path& contentDir, std::ostream& out) {
    DataProblems problems;
    const GameDatabases db = readGameDatabases(contentDir, problems);
    for (const auto& line : problems.lines()) out << line << '\n';
    if (!problems.empty()) {
        // Rules on half-read tables would only repeat the problems above.
        out << "luminata-lint: " << problems.total() << " problem(s) in the data files; content rules not checked\n";
        return static_cast<int>(problems.total());
    }
    const auto broken = checkContentRules(db);
    for (const auto& line : broken) out << line << '\n';
    if (broken.empty()) out << "luminata-lint: " << dataFolderIn(contentDir).string() << ": no problems\n";
    else out << "luminata-lint: " << broken.size() << " problem(s)\n";
    return static_cast<int>(broken.size());
}
