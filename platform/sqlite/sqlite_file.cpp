#include "platform/sqlite/sqlite_file.h"

#include <cctype>

#include <sqlite3.h>
#include <sys/stat.h>

namespace engine {

std::string immutableFileUri(const std::filesystem::path& file) {
    // The path part of the URI: every byte but the plain ones percent-encoded.
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0f];
        }
    }
    return uri + "?immutable=1";
}

bool hasWriteAheadLog(const std::filesystem::path& file) {
    struct stat status {};
    return ::lstat((file.string() + "-wal").c_str(), &status) == 0;
}

int vacuumInto(sqlite3* db, const std::filesystem::path& target) {
    sqlite3_stmt* vacuum = nullptr;
    int code = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (code == SQLITE_OK) {
        const std::string name = target.string();
        sqlite3_bind_text(vacuum, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        code = sqlite3_step(vacuum);
    }
    sqlite3_finalize(vacuum);
    return code;
}

}  // namespace engine
