/*
 * Looks for a usable font file, either the one named by the environment or the first known name
 * present in the font folders. Failure comes back as text in the result rather than as an
 * exception from the file system checks. The search walks the folders anew on each call, so the
 * caller has to keep the answer.
 */
#include "engine/ui/FontFinder.h"

#include <cstdlib>

namespace {
// Counts entries of every kind, subfolders included, and starts again for each pair of folder and
// name.
constexpr int kMaxFilesVisited = 20000;  // a font folder is not a whole disk

std::optional<std::filesystem::path> findFile(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ec;
    // A missing or unreadable folder counts as no match, so the search moves on to the next one.
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    auto it = std::filesystem::recursive_directory_iterator(
        folder, std::filesystem::directory_options::skip_permission_denied, ec);
    int visited = 0;
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (++visited > kMaxFilesVisited) break;
        // The cheap name comparison comes first, so the file type is queried just for matching
        // names.
        if (it->path().filename() == name && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}
}  // namespace

const std::vector<std::string>& japaneseFontFileNames() {
    static const std::vector<std::string> names = {
        "VL-PGothic-Regular.ttf", "VL-Gothic-Regular.ttf", "NotoSansCJK-Regular.ttc",
        "NotoSansCJKjp-Regular.otf", "ipagp.ttf", "ipag.ttf", "fonts-japanese-gothic.ttf",
    };
    return names;
}

std::vector<std::filesystem::path> fontFolders() {
    std::vector<std::filesystem::path> folders;
    // The user's own folders come before the system's, so a personal copy of the same font wins.
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

FontSearch findFontIn(const std::vector<std::filesystem::path>& folders, const std::vector<std::string>& fileNames) {
    FontSearch result;
    // Name order first: a better font anywhere beats a worse one in an earlier folder.
    for (const std::string& name : fileNames)
        for (const auto& folder : folders)
            if (auto file = findFile(folder, name)) {
                result.found = *file;
                return result;
            }
    std::string where;
    for (const auto& folder : folders) where += (where.empty() ? "" : ", ") + folder.string();
    // The message takes the first name and counts the rest, so fileNames must hold at least one
    // entry.
    result.error = "no Japanese font found (looked for " + fileNames.front() + " and " +
                   std::to_string(fileNames.size() - 1) + " others in " + where +
                   "); install fonts-vlgothic or set LUMINATA_FONT to a .ttf file";
    return result;
}

FontSearch findJapaneseFont() {
    // A variable that is set but names no file ends in an error instead of falling back to the
    // folders. An empty value counts as unset.
    if (const char* env = std::getenv("LUMINATA_FONT"); env && *env) {
        FontSearch result;
        std::error_code ec;
        if (std::filesystem::is_regular_file(env, ec))
            result.found = std::filesystem::path(env);
        else
            result.error = std::string("LUMINATA_FONT names no file: ") + env;
        return result;
    }
    return findFontIn(fontFolders(), japaneseFontFileNames());
}
