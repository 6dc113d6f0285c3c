#include "desktop/catalogue_tool.h"

#include <ostream>

#include "model/catalogue_listing.h"

namespace desktop {

int runCatalogueCommand(const std::vector<std::string>& arguments, const Options&, std::ostream& out,
                        std::ostream& err) {
    const bool asJson = arguments.size() == 1 && arguments[0] == "--json";
    if (!arguments.empty() && !asJson) {
        err << "usage:\n" << kCatalogueUsage;
        return 2;
    }
    writeCatalogue(out, asJson);
    return 0;
}

}  // namespace desktop
