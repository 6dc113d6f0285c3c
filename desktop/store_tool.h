#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "desktop/command_line.h"
#include "engine/store.h"

namespace desktop {

inline constexpr const char* kStoreUsage =
    "  store dump [--data-dir DIR]   print every stored value: KEY<TAB>TYPE<TAB>VALUE, sorted;\n"
    "                        a damaged file is reported (status 1) and left as it is\n"
    "  store get KEY [--data-dir DIR]   print one value (status 1 when absent or damaged)\n"
    "  store set KEY TYPE VALUE [--force] [--data-dir DIR]   write one value; TYPE is bool\n"
    "                        (true or false), int, int64, float or text; only a key the game\n"
    "                        uses, with its own type, unless --force; not while the game runs\n"
    "  store recover FILE [--data-dir DIR]   copy every entry that can still be read from\n"
    "                        FILE (a damaged store kept aside) into the store\n"
    "  store export FILE [--force] [--data-dir DIR]   write a copy of the saved tank to FILE,\n"
    "                        also while the game runs; an existing FILE is left alone unless\n"
    "                        --force, which replaces a regular file only (through a link, the\n"
    "                        file it points to; the store itself never is overwritten)\n"
    "  store import FILE [--force] [--data-dir DIR]   replace the saved tank with FILE (a file\n"
    "                        of at most 4 MiB that export wrote, here or in the browser) after\n"
    "                        checking it; --force also takes keys the game does not use or keeps\n"
    "                        with another type; the tank it replaces is kept beside it as\n"
    "                        store.sqlite3.before-import-<UTC time>, which import brings back\n"
    "                        (recover, when the replaced store was damaged); a FILE-wal beside\n"
    "                        FILE is read with it;\n"
    "                        not while the game runs\n";

// `daphnia store dump | get | set | export | import | recover`. Reading never changes the file:
// a damaged store is reported with status 1 and left as it is.
int runStoreCommand(const std::vector<std::string>& arguments, const Options& options, std::ostream& out,
                    std::ostream& err);

// The store's entries, one line each: KEY, TYPE and VALUE separated by tabs. Tabs, line breaks
// and backslashes inside keys and texts are written as \t, \n, \r and \\, other control
// characters (and bytes that are not UTF-8) as \xNN, so no stored text reaches the terminal raw.
void dumpStore(const engine::Store& store, std::ostream& out);

// Writes the value named in text with the type; false when the text does not fit the type.
bool storeValueFromText(engine::Store& store, const std::string& key, engine::StoredType type,
                        const std::string& text);

}  // namespace desktop
