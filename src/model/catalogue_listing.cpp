#include "model/catalogue_listing.h"

#include <string>

#include "model/wf_catalogue.h"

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

void writeTabbed(std::ostream& out) {
    for (const WF_KindRecord& kind : WF_Catalogue::getKinds()) {
        out << kind.id << '\t' << kind.className << '\t' << kind.price << '\t' << kind.group << '\t'
            << kind.name << '\t' << oneLine(kind.detail) << '\n';
    }
}

}  // namespace

void writeCatalogue(std::ostream& out) { writeTabbed(out); }
