#include "model/catalogue_listing.h"

#include <cstdio>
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

// A JSON string literal. The texts are UTF-8 and pass through; only quotes, backslashes and
// control characters are escaped.
std::string jsonString(const char* text) {
    std::string quoted = "\"";
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        switch (*c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            case '\b': quoted += "\\b"; break;
            case '\f': quoted += "\\f"; break;
            default:
                if (byte < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                    quoted += escaped;
                } else {
                    quoted += *c;
                }
        }
    }
    quoted += '"';
    return quoted;
}

void writeTabbed(std::ostream& out) {
    for (const WF_KindRecord& kind : WF_Catalogue::getKinds()) {
        out << kind.id << '\t' << kind.className << '\t' << kind.price << '\t' << kind.group << '\t'
            << kind.name << '\t' << oneLine(kind.detail) << '\n';
    }
}

void writeJson(std::ostream& out) {
    out << "[\n";
    const auto& kinds = WF_Catalogue::getKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const WF_KindRecord& kind = kinds[i];
        out << "  {\"id\": " << kind.id << ", \"class\": " << jsonString(kind.className)
            << ", \"name\": " << jsonString(kind.name) << ", \"detail\": " << jsonString(kind.detail)
            << ", \"price\": " << kind.price << ", \"group\": " << kind.group
            << ", \"picturebook\": " << jsonString(kind.picturebookPath)
            << ", \"swim\": " << jsonString(kind.swimPicturePath)
            << ", \"capture\": " << jsonString(kind.capturePicturePath) << '}'
            << (i + 1 < kinds.size() ? ",\n" : "\n");
    }
    out << "]\n";
}

}  // namespace

void writeCatalogue(std::ostream& out, bool asJson) {
    if (asJson) {
        writeJson(out);
    } else {
        writeTabbed(out);
    }
}
