/*
 * Runs the catalogue command: it reads the command's own words, settles the language and prints
 * the kinds as JSON or through writeCatalogue. Wrong words are reported on err, with usageError's
 * result as the return value, before anything reaches out.
 */
#include "desktop/catalogue_tool.h"

#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "desktop/command_words.h"
#include "model/catalogue_listing.h"
#include "model/wf_catalogue.h"
#include "texts/texts.h"

namespace desktop {

void writeCatalogueJson(std::ostream& out, Language language) {
    out << "[\n";
    const auto& kinds = WF_Catalogue::getKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const WF_KindRecord& kind = kinds[i];
        // ordered_json keeps the keys in the order written here; the plain json type would sort
        // them and put capture first.
        const nlohmann::ordered_json object = {
            {"id", kind.id},
            {"class", kind.className},
            {"name", Texts::kindName(kind.id, language)},
            {"detail", Texts::kindDetail(kind.id, language)},
            {"price", kind.price},
            {"group", kind.group},
            {"picturebook", kind.picturebookPath},
            {"swim", kind.swimPicturePath},
            {"capture", kind.capturePicturePath},
        };
        // dump() without an indent keeps each object on one line, and the last one gets no comma,
        // so the whole stays valid JSON.
        out << "  " << object.dump() << (i + 1 < kinds.size() ? ",\n" : "\n");
    }
    out << "]\n";
}

int runCatalogueCommand(const std::vector<std::string>& arguments, const Options& options, std::ostream& out,
                        std::ostream& err) {
    CLI::App app("", "daphnia catalogue");
    prepareApp(app);
    bool asJson = false;
    std::optional<std::string> languageCode;
    addSwitch(app, "--json", asJson, "the kinds as JSON");
    app.add_option("--language", languageCode);
    const std::string problem = readWords(app, arguments);
    if (!problem.empty()) return usageError(err, "daphnia catalogue", problem, kCatalogueUsage);
    // Starts from the language the player's flags or the environment settled; the command's own
    // flag overrides it, so `daphnia --language en catalogue --language ja` lists in Japanese.
    Language language = options.language;
    if (languageCode) {
        const std::optional<Language> given = Languages::fromCode(*languageCode);
        if (!given) return usageError(err, "daphnia catalogue", "--language needs ja or en", kCatalogueUsage);
        language = *given;
    }
    if (asJson) {
        writeCatalogueJson(out, language);
    } else {
        writeCatalogue(out, language);
    }
    return 0;
}

}  // namespace desktop
