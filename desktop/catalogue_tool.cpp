#include "desktop/catalogue_tool.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "desktop/command_words.h"
#include "model/catalogue_listing.h"
#include "model/wf_catalogue.h"

namespace desktop {

void writeCatalogueJson(std::ostream& out) {
    out << "[\n";
    const auto& kinds = WF_Catalogue::getKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const WF_KindRecord& kind = kinds[i];
        const nlohmann::ordered_json object = {
            {"id", kind.id},
            {"class", kind.className},
            {"name", kind.name},
            {"detail", kind.detail},
            {"price", kind.price},
            {"group", kind.group},
            {"picturebook", kind.picturebookPath},
            {"swim", kind.swimPicturePath},
            {"capture", kind.capturePicturePath},
        };
        out << "  " << object.dump() << (i + 1 < kinds.size() ? ",\n" : "\n");
    }
    out << "]\n";
}

int runCatalogueCommand(const std::vector<std::string>& arguments, const Options&, std::ostream& out,
                        std::ostream& err) {
    CLI::App app("", "daphnia catalogue");
    prepareApp(app);
    bool asJson = false;
    addSwitch(app, "--json", asJson, "the kinds as JSON");
    const std::string problem = readWords(app, arguments);
    if (!problem.empty()) return usageError(err, "daphnia catalogue", problem, kCatalogueUsage);
    if (asJson) {
        writeCatalogueJson(out);
    } else {
        writeCatalogue(out);
    }
    return 0;
}

}  // namespace desktop
