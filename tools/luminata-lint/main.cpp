// luminata-lint [CONTENT_DIR]: checks the content's data files, and loads its maps
// and scenes the way the game does, without starting the game. Exits 1 when any
// problem is found, 2 on bad usage.
#include <filesystem>
#include <iostream>
#include <string_view>

#include "data/ContentLint.h"

int main(int argc, char** argv) {
    std::filesystem::path dir = LUMINATA_DEFAULT_CONTENT_DIR;
    if (argc > 2) {
        std::cerr << "usage: luminata-lint [CONTENT_DIR]\n";
        return 2;
    }
    if (argc == 2) {
        const std::string_view arg = argv[1];
        if (arg == "-h" || arg == "--help") {
            std::cout << "usage: luminata-lint [CONTENT_DIR]\n"
                         "Checks every data file of CONTENT_DIR/data (or of CONTENT_DIR itself when it\n"
                         "has no data folder) and prints one line per problem, naming the file, the\n"
                         "record and the field. In a content folder every map (maps/*.tmj) and scene\n"
                         "(scenes/*.json) is also loaded by the game's own loader and what it reports is\n"
                         "printed. Default CONTENT_DIR: " LUMINATA_DEFAULT_CONTENT_DIR "\n";
            return 0;
        }
        dir = arg;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::cerr << "luminata-lint: " << dir.string() << " is not a folder\n";
        return 2;
    }
    return lintContent(dir, std::cout) == 0 ? 0 : 1;
}
