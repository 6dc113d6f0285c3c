#include "model/catalogue_listing.h"

#include <string>

#include "model/wf_catalogue.h"
#include "texts/texts.h"

namespace {

// Newlines become the two characters \n, so that each kind stays on one line.
std::string oneLine(const char* text) {
    std::string line;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') {
            line += "\\n";
        } else {
            line += *c;
        }
    }
    return line;
}

}  // namespace

void writeCatalogue(std::ostream& out, Language language) {
    for (const WF_KindRecord& kind : WF_Catalogue::getKinds()) {
        out << kind.id << '\t' << kind.className << '\t' << kind.price << '\t' << kind.group << '\t'
            << Texts::kindName(kind.id, language) << '\t' << oneLine(Texts::kindDetail(kind.id, language)) << '\n';
    }
}
