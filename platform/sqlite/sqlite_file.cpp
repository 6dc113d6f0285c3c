/*
 * Helpers for whole SQLite files: a URI for reading one as unchanging, a check for a log beside
 * it, and a compact copy of an open database.
 */
#include "platform/sqlite/sqlite_file.h"

#include <cctype>

#include <sys/stat.h>

#include "platform/sqlite/sqlite_connection.h"

namespace sqlite {

std::string immutableFileUri(const std::filesystem::path& file) {
    // The path part of the URI: every byte but the plain ones percent-encoded.
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        // std::isalnum() needs a non-negative value. A space, 0x20, splits into 2 and 0 and
        // becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0f];
        }
    }
    // SQLite then skips locking and change detection, so the file must not change while open.
    return uri + "?immutable=1";
}

bool hasWriteAheadLog(const std::filesystem::path& file) {
    struct stat status {};
    // lstat() does not follow links, so even a dangling link counts.
    return ::lstat((file.string() + "-wal").c_str(), &status) == 0;
}

int vacuumInto(const SqliteConnection& db, const std::filesystem::path& target) {
    const std::string name = target.string();
    SqliteStatement vacuum(db, "VACUUM INTO ?1");
    vacuum.bindText(1, name);
    // Success is SQLITE_DONE, not SQLITE_OK. SQLite refuses a target that exists and is not empty.
    return vacuum.step();
}

}  // namespace sqlite
