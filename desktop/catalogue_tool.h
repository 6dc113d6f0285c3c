#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "desktop/command_line.h"

namespace desktop {

inline constexpr const char* kCatalogueUsage =
    "  catalogue [--json] [--language ja|en]\n"
    "                        list the 61 kinds: id, class, price, group, name and\n"
    "                        description (tab-separated, newlines as \\n), or as JSON; the\n"
    "                        names in the language given, else the system's\n";

// The 61 kinds as a JSON array, one object a line, with the keys id, class, name, detail, price,
// group, picturebook, swim and capture; the name and the detail in the language.
void writeCatalogueJson(std::ostream& out, Language language);

// `daphnia catalogue [--json] [--language ja|en]`.
int runCatalogueCommand(const std::vector<std::string>& arguments, const Options& options, std::ostream& out,
                        std::ostream& err);

}  // namespace desktop
