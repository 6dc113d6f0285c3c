/*
 * Turns stored types into names and names back into types. Parsing compares against the names the
 * first function gives, so both directions share one spelling.
 */
#include "engine/store.h"

namespace engine {

// The saved game's type column keeps these names: never change them.
const char* storedTypeName(StoredType type) {
    switch (type) {
        case StoredType::Bool: return "bool";
        case StoredType::Int: return "int";
        case StoredType::Int64: return "int64";
        case StoredType::Float: return "float";
        case StoredType::Text: return "text";
    }
    // Reached only by a value outside the enum.
    return "text";
}

bool parseStoredType(const std::string& name, StoredType& type) {
    // A new type must be listed here too, or its name won't parse.
    static const StoredType kAll[] = {StoredType::Bool, StoredType::Int, StoredType::Int64,
                                      StoredType::Float, StoredType::Text};
    for (StoredType candidate : kAll) {
        if (name == storedTypeName(candidate)) {
            type = candidate;
            return true;
        }
    }
    // An unknown name leaves type untouched.
    return false;
}

}  // namespace engine
