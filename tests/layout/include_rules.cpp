/*
 * Finds includes that break the layering of the source tree. findIncludeBreaks lists the source
 * files under engine/ and src/ and hands each to checkFile, which reads it line by line and picks
 * out the includes with a regular expression. Every header is tested first against the backend and
 * POSIX lists, then against the platform and app rules, and last against the table of layers. The
 * first rule that objects supplies the message, so an include is reported at most once.
 */
#include "layout/include_rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <string_view>
#include <vector>

namespace layout {

namespace {

// Headers that belong to a backend. The C++ standard library's own headers (<ctime>, <cstdio>)
// are fine; their POSIX relatives are not.
constexpr std::array<std::string_view, 10> kBackendPrefixes = {
    "SDL", "sqlite3", "cairo", "pango", "fontconfig", "emscripten", "GL/", "GLES", "sys/", "arpa/",
};
// Compared as whole names, unlike the prefixes above, so a longer header name that merely begins
// like one of these does not match.
constexpr std::array<std::string_view, 13> kPosixHeaders = {
    "unistd.h", "fcntl.h", "pwd.h",   "dirent.h",   "dlfcn.h",   "poll.h",    "pthread.h",
    "termios.h", "syslog.h", "grp.h", "netdb.h", "sched.h", "semaphore.h",
};

// A text shorter than the prefix gives false, since substr cuts the length to what is there.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The game's layers, from the bottom up, and the folders of src/ each may include besides its
// own. The engine lies below all of them.
struct Layer {
    std::string_view folder;
    // The complete list of allowed folders. It is not followed from layer to layer, so a layer
    // must also name what the layers below it may include.
    std::vector<std::string_view> below;
};

// Built once and kept until the program ends, so the pointers handed out by layerNamed stay valid.
// The screens picturebook, shop and bait do not list each other and so may not include each other.
const std::vector<Layer>& gameLayers() {
    static const std::vector<Layer> layers = {
        {"common", {}},
        // Every layer's words, in each language.
        {"texts", {"common"}},
        {"save", {"common", "texts"}},
        {"model", {"common", "texts", "save"}},
        {"rules", {"common", "texts", "save", "model"}},
        {"sim", {"common", "texts", "save", "model", "rules"}},
        {"ui", {"common", "texts", "save", "model", "rules"}},
        {"picturebook", {"common", "texts", "save", "model", "rules", "ui"}},
        {"shop", {"common", "texts", "save", "model", "rules", "ui"}},
        {"bait", {"common", "texts", "save", "model", "rules", "ui"}},
        // The bait's popups open over the tank view, from its bait button.
        {"game", {"common", "texts", "save", "model", "rules", "ui", "bait"}},
        {"app", {"common", "texts", "save", "model", "rules", "ui", "picturebook", "shop", "bait", "game"}},
    };
    return layers;
}

// Null means that the folder is no layer, which checkFile reports and layerProblem lets pass.
const Layer* layerNamed(std::string_view folder) {
    for (const Layer& layer : gameLayers()) {
        if (layer.folder == folder) return &layer;
    }
    return nullptr;
}

// The first folder of a path: "model" for "model/water_flea.h".
std::string_view firstFolder(std::string_view path) {
    // The result is a view into the path given, which must outlive it. A path without a slash has
    // no folder and gives an empty view.
    const std::size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

// What is wrong with an include of one game layer from another; empty when nothing is.
std::string layerProblem(std::string_view from, const std::string& header) {
    const std::string_view to = firstFolder(header);
    // Headers of the same folder pass, and so do those whose first folder is no game layer, such
    // as "engine/node.h".
    if (to == from || layerNamed(to) == nullptr) return {};
    const Layer* layer = layerNamed(from);
    if (layer == nullptr) return {};
    for (const std::string_view below : layer->below) {
        if (below == to) return {};
    }
    return "includes \"" + header + "\", but " + std::string(from) + "/ may not include " + std::string(to) + "/";
}

std::string backendHeaderProblem(const std::string& header) {
    // The declared array size must equal the number of prefixes: a spare slot would be an empty
    // view, which is a prefix of every header.
    for (const std::string_view prefix : kBackendPrefixes) {
        if (startsWith(header, prefix)) return "includes the backend header <" + header + ">";
    }
    if (startsWith(header, "netinet/")) return "includes the POSIX header <" + header + ">";
    for (const std::string_view posix : kPosixHeaders) {
        if (header == posix) return "includes the POSIX header <" + header + ">";
    }
    return {};
}

bool isSource(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".hpp" || extension == ".cc";
}

void checkFile(const std::filesystem::path& root, const std::filesystem::path& file,
               std::vector<IncludeBreak>& found) {
    // Group 1 is the opening quote or bracket and group 2 the header. The anchor at the line's
    // start permits only blanks before the hash, so an include behind // is not matched.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    const std::string relative = std::filesystem::relative(file, root).generic_string();
    const bool inGame = startsWith(relative, "src/");
    const bool inApp = startsWith(relative, "src/app/");
    // Dropping the 4 characters of "src/" leaves "model/flea.h", whose first folder is "model".
    // The view points into relative, which lives until the function ends.
    const std::string_view folder = inGame ? firstFolder(std::string_view(relative).substr(4)) : std::string_view{};
    if (inGame && layerNamed(folder) == nullptr) {
        found.push_back({relative, 0, "is in " + std::string(folder.empty() ? "src" : folder) + "/, which is no layer of the game"});
        return;
    }

    std::ifstream in(file);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counted before lines without an include are skipped, so that the number matches the line
        // in the file.
        ++number;
        std::smatch match;
        if (!std::regex_search(text, match, include)) continue;
        const std::string header = match[2].str();
        std::string problem = backendHeaderProblem(header);
        // Searched for anywhere in the header, so that a relative path such as "../platform/x.h"
        // is caught too.
        if (problem.empty() && header.find("platform/") != std::string::npos) {
            problem = "includes the backend header \"" + header + "\"";
        }
        // Comes before the layer table, which would also object to app/ but with its general
        // message. This rule also catches app/ further inside a path and between angle brackets.
        if (problem.empty() && inGame && !inApp && (startsWith(header, "app/") || header.find("/app/") != std::string::npos)) {
            problem = "includes \"" + header + "\" from the top of the game";
        }
        if (problem.empty() && inGame && match[1].str() == "\"") problem = layerProblem(folder, header);
        if (!problem.empty()) found.push_back({relative, number, problem});
    }
}

}  // namespace

std::vector<IncludeBreak> findIncludeBreaks(const std::filesystem::path& root) {
    std::vector<IncludeBreak> found;
    for (const char* layer : {"engine", "src"}) {
        const std::filesystem::path folder = root / layer;
        // A missing folder is passed over, because the directory iterator would throw on it.
        if (!std::filesystem::is_directory(folder)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
        }
        // The iterator gives files in no fixed order; sorting keeps the report the same from run
        // to run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) checkFile(root, file, found);
    }
    return found;
}

std::string describe(const IncludeBreak& found) {
    return found.file + ":" + std::to_string(found.line) + ": " + found.message;
}

}  // namespace layout
