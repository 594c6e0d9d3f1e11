// luminata-art: draws every species' battle figure, enemy-side figure and icon
// from its structure in MonsterStates.json, and optionally a contact sheet.
//
//   luminata-art [--content DIR] [--contact-sheet OUT.png] [--sheet-kind battle|mirror|icon]
//                [--sheet-range FIRST-LAST]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "ContactSheet.h"
#include "Face.h"
#include "FigureSvg.h"
#include "Structure.h"
#include "data/DataFile.h"
#include "data/DataProblems.h"

namespace {
namespace fs = std::filesystem;

// Pictures are written only below content/art/monsters, named by the record.
bool pictureFile(const fs::path& content, const std::string& reference, fs::path& out) {
    // An empty reference, as text() returns for a missing field, fails the prefix test.
    if (!reference.starts_with("monsters/") || reference.find("..") != std::string::npos || reference.size() > 200 ||
        reference.find('\\') != std::string::npos)
        return false;
    // The record gives the name without extension: monsters/x becomes art/monsters/x.svg. On
    // failure out is left alone.
    out = content / "art" / (reference + ".svg");
    return true;
}

// Skips entries that aren't integers and stops collecting at 64. A missing key gives an empty
// list, which expressionFor accepts.
std::vector<int> intList(const nlohmann::json& record, const char* key) {
    std::vector<int> out;
    if (!record.contains(key) || !record[key].is_array()) return out;
    for (const auto& v : record[key])
        if (v.is_number_integer() && out.size() < 64) out.push_back(v.get<int>());
    return out;
}

std::string text(const nlohmann::json& record, const char* key) {
    return record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : std::string();
}

// Binary mode keeps line endings the same on every platform. Folders aren't created here, so a
// reference with a deeper subfolder needs that folder to exist.
bool writeFile(const fs::path& file, const std::string& body) {
    std::ofstream out(file, std::ios::binary);
    out << body;
    return static_cast<bool>(out);
}

// Returns the exit code so that main can print and leave in one statement.
int usage() {
    std::fprintf(stderr, "usage: luminata-art [--content DIR] [--contact-sheet OUT.png] [--sheet-kind battle|mirror|icon] "
                 "[--sheet-range FIRST-LAST]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    fs::path content = LUMINATA_DEFAULT_CONTENT_DIR;
    fs::path sheet;
    std::string sheetKind = "battle";
    size_t first = 1, last = 100000;
    // An option given last without its value matches none of the tests and ends in the usage text.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--content" && i + 1 < argc) content = argv[++i];
        else if (arg == "--contact-sheet" && i + 1 < argc) sheet = argv[++i];
        else if (arg == "--sheet-kind" && i + 1 < argc) sheetKind = argv[++i];
        else if (arg == "--sheet-range" && i + 1 < argc) {
            // Both numbers are needed: 10-20 is accepted, 10 alone is not. Refusing first > last
            // also keeps the unsigned last - first below from wrapping around.
            if (std::sscanf(argv[++i], "%zu-%zu", &first, &last) != 2 || first > last) return usage();
        }
        else return usage();
    }
    // Checked before any drawing, so a mistyped kind doesn't rewrite the pictures first.
    if (sheetKind != "battle" && sheetKind != "mirror" && sheetKind != "icon") return usage();

    DataProblems problems;
    const auto json = parseDataFile(content / "data" / "MonsterStates.json", problems);
    if (!json || !json->is_object() || !json->contains("MonsterDataList") || !(*json)["MonsterDataList"].is_array()) {
        for (const auto& line : problems.lines()) std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stderr, "MonsterStates.json: no MonsterDataList to draw\n");
        return 1;
    }
    std::error_code ec;
    // The error_code form doesn't throw. If the folder can't be made, the writes below fail and
    // are reported per file.
    fs::create_directories(content / "art" / "monsters", ec);

    const auto& list = (*json)["MonsterDataList"];
    std::vector<SheetEntry> entries;
    int drawn = 0, failed = 0;
    // Entry 0 is passed over, so ids match positions in the list.
    for (size_t id = 1; id < list.size(); ++id) {
        const auto& record = list[id];
        const std::string where = "MonsterStates.json: MonsterDataList[" + std::to_string(id) + "]";
        Structure structure;
        std::string why;
        if (!readStructure(record, structure, why)) {
            std::fprintf(stderr, "%s.Structure: %s\n", where.c_str(), why.c_str());
            // A bad record is counted and the run goes on, so one pass reports problems across the
            // whole list.
            ++failed;
            continue;
        }
        const Expression expression = expressionFor(intList(record, "Character"), intList(record, "Skill"));
        // The keys must match the data file letter for letter, including FileNameMiror.
        const std::pair<const char*, FigureKind> pictures[] = {
            {"FileName", FigureKind::Battle}, {"FileNameMiror", FigureKind::Mirrored}, {"Icon", FigureKind::Icon}};
        bool ok = true;
        // One failed picture doesn't stop the other two, but it makes the species count as failed.
        for (const auto& [key, kind] : pictures) {
            fs::path file;
            if (!pictureFile(content, text(record, key), file)) {
                std::fprintf(stderr, "%s.%s: \"%s\" is not a picture under monsters/\n", where.c_str(), key,
                             text(record, key).c_str());
                ok = false;
                continue;
            }
            if (!writeFile(file, figureSvg(structure, expression, kind))) {
                std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
                ok = false;
                continue;
            }
            const bool wanted = (sheetKind == "battle" && kind == FigureKind::Battle) ||
                                (sheetKind == "mirror" && kind == FigureKind::Mirrored) ||
                                (sheetKind == "icon" && kind == FigureKind::Icon);
            // The range narrows the contact sheet, not the drawing. An entry is added only after
            // its SVG has been written, because the sheet is made from the files.
            if (wanted && id >= first && id <= last) entries.push_back({file, std::to_string(id) + " " + text(record, "Name")});
        }
        ok ? ++drawn : ++failed;
    }
    std::printf("luminata-art: %d species drawn, %d with problems\n", drawn, failed);

    if (!sheet.empty()) {
        std::string why;
        // A range of up to 40 ids, such as 1-40 with a difference of 39, gets large cells in 8
        // columns. Wider ranges use 16 columns, and 136-pixel cells make those 2176 pixels across.
        const int cell = sheetKind == "icon" ? 80 : (last - first < 40 ? 200 : 136);
        if (!writeContactSheet(entries, sheet, cell, last - first < 40 ? 8 : 16, why)) {
            std::fprintf(stderr, "contact sheet: %s\n", why.c_str());
            return 1;
        }
        std::printf("luminata-art: contact sheet %s (%zu figures)\n", sheet.string().c_str(), entries.size());
    }
    // Any failed species gives exit code 1, even when the others were drawn and the sheet was
    // written.
    return failed == 0 ? 0 : 1;
}
