#include "data/ContentLint.h"

#include "data/ContentRules.h"
#include "data/DataFile.h"
#include "data/GameDatabases.h"
#include "data/lint/ArtRules.h"
#include "data/lint/SceneLoadRules.h"
#include "data/lint/MapRules.h"
#include "data/lint/ScriptRules.h"
#include "data/lint/StructureRules.h"

namespace {
// The species structures are read by the art tools only, so the game's loader
// skips them; the lint reads them from the file itself.
std::vector<std::string> structureProblems(const std::filesystem::path& contentDir) {
    DataProblems unused;
    const auto json = parseDataFile(dataFolderIn(contentDir) / "MonsterStates.json", unused);
    LintReport report;
    if (json) checkStructureRules(*json, report);
    return report.lines();
}

// Pictures and maps are checked only in a content folder (data/ beside art/
// and maps/).
std::vector<std::string> folderProblems(const GameDatabases& db, const std::filesystem::path& contentDir) {
    LintReport report;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir / "data", ec)) return {};
    if (std::filesystem::is_directory(contentDir / "art", ec)) checkArtRules(db, contentDir / "art", report);
    if (std::filesystem::is_directory(contentDir / "maps", ec)) {
        checkMapRules(db, contentDir / "maps", report);
        checkScriptRules(contentDir, report);
    }
    checkSceneLoads(db, contentDir, report);
    return report.lines();
}
}  // namespace

int lintContent(const std::filesystem::path& contentDir, std::ostream& out) {
    DataProblems problems;
    const GameDatabases db = readGameDatabases(contentDir, problems);
    for (const auto& line : problems.lines()) out << line << '\n';
    if (!problems.empty()) {
        // Rules on half-read tables would only repeat the problems above.
        out << "luminata-lint: " << problems.total() << " problem(s) in the data files; content rules not checked\n";
        return static_cast<int>(problems.total());
    }
    auto broken = checkContentRules(db);
    for (auto& line : structureProblems(contentDir)) broken.push_back(std::move(line));
    for (auto& line : folderProblems(db, contentDir)) broken.push_back(std::move(line));
    for (const auto& line : broken) out << line << '\n';
    if (broken.empty()) out << "luminata-lint: " << dataFolderIn(contentDir).string() << ": no problems\n";
    else out << "luminata-lint: " << broken.size() << " problem(s)\n";
    return static_cast<int>(broken.size());
}
