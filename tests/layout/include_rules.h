#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layout {

// One include that crosses a layer's line: where it is and what is wrong.
struct IncludeBreak {
    std::string file;  // relative to the tree's root
    int line = 0;
    std::string message;
};

// Reads every source file under the root's engine/ and src/ folders and reports the includes
// that break the layering: engine/ and src/ stay clear of SDL, SQLite, cairo, Emscripten and
// POSIX headers and of platform/; the screens and everything under them in src/ stay clear of
// app/, the top of the game; and each folder of src/ includes only the layers below it (a
// source file in a folder that is no layer is reported too).
std::vector<IncludeBreak> findIncludeBreaks(const std::filesystem::path& root);

// "file:line: message", as a compiler would print it.
std::string describe(const IncludeBreak& found);

}  // namespace layout
