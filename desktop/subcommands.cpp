/*
 * Maps a tool's name to its function and usage text, so a new tool needs one entry in the table.
 */
#include "desktop/subcommands.h"

#include "desktop/catalogue_tool.h"
#include "desktop/sim_tool.h"
#include "desktop/store_tool.h"

namespace desktop {

// Built on the first call and kept until exit, so pointers into it stay valid.
const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table = {
        {"store", runStoreCommand, kStoreUsage},
        {"catalogue", runCatalogueCommand, kCatalogueUsage},
        {"sim", runSimCommand, kSimUsage},
    };
    return table;
}

const Subcommand* findSubcommand(const std::string& name) {
    for (const Subcommand& command : subcommands()) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

}  // namespace desktop
