#include "platform/sqlite/store_transfer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log.h"
#include "platform/posix/data_directory.h"
#include "platform/posix/file_place.h"
#include "platform/posix/work_files.h"
#include "engine/shown_text.h"
#include "platform/sqlite/sqlite_file.h"
#include "platform/sqlite/sqlite_store.h"

namespace sqlite {

namespace {

namespace fs = std::filesystem;

// Every SQLite database starts with these 16 bytes (the text and its NUL).
constexpr char kSqliteMagic[] = "SQLite format 3";
constexpr std::size_t kSqliteHeaderBytes = 100;
// Files SQLite keeps beside a database while it is written.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// A key as a message can show it: control characters escaped, a very long key shortened.
std::string shownKey(const std::string& key) {
    constexpr std::size_t kLongest = 80;
    std::string shown = engine::shownText(key);
    if (shown.size() > kLongest) shown = shown.substr(0, kLongest) + "...";
    return "\"" + shown + "\"";
}

// A path as a message shows it, control characters escaped.
std::string shownPath(const fs::path& path) {
    return engine::shownText(path.string());
}

std::string andMore(std::size_t others, const char* one, const char* many) {
    if (others == 0) return "";
    return " (and " + std::to_string(others) + " more " + (others == 1 ? one : many) + ")";
}

// How much work checking one file may take. A saved tank of the largest size is checked in a
// small part of this; a file built so that checking it never ends (a column computed from a
// huge text, say) is stopped at the budget instead of freezing the tool or the page.
constexpr int kStepsPerProgressCall = 1000;
constexpr long long kLargestCheckSteps = 200'000'000;
constexpr auto kLongestCheck = std::chrono::seconds(20);

// A connection to a file that comes from elsewhere: its schema is trusted with nothing,
// nothing in it can change SQLite's own structures, no text or blob may grow past the largest
// file a tank can be, and the work is bounded by the budget above.
class GuardedConnection {
public:
    GuardedConnection() = default;
    GuardedConnection(const GuardedConnection&) = delete;
    GuardedConnection& operator=(const GuardedConnection&) = delete;

    int open(const std::string& name, int flags) {
        const int code = db_.open(name, flags);
        if (db_.isOpen()) {
            sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
            sqlite3_limit(db_.get(), SQLITE_LIMIT_LENGTH, static_cast<int>(kLargestStoreFileBytes));
            sqlite3_busy_timeout(db_.get(), SqliteStore::kBusyTimeoutMilliseconds);
            deadline_ = std::chrono::steady_clock::now() + kLongestCheck;
            sqlite3_progress_handler(db_.get(), kStepsPerProgressCall, &GuardedConnection::onProgress, this);
        }
        return code;
    }
    SqliteConnection& connection() { return db_; }
    const SqliteConnection& connection() const { return db_; }
    std::string error(int code) const { return db_.error(code); }
    // True once a statement was stopped because the work ran past the budget.
    bool overBudget() const { return overBudget_; }

private:
    static int onProgress(void* self) {
        auto& connection = *static_cast<GuardedConnection*>(self);
        connection.stepsLeft_ -= kStepsPerProgressCall;
        if (connection.stepsLeft_ <= 0 || std::chrono::steady_clock::now() > connection.deadline_) {
            connection.overBudget_ = true;
            return 1;
        }
        return 0;
    }

    SqliteConnection db_;
    long long stepsLeft_ = kLargestCheckSteps;
    std::chrono::steady_clock::time_point deadline_;
    bool overBudget_ = false;
};

// A file this module made, removed when it goes out of scope unless it was kept.
// A stop signal removes it too.
class OwnFile {
public:
    explicit OwnFile(fs::path path) : path_(std::move(path)) { posix::WorkFiles::add(path_); }
    ~OwnFile() {
        if (path_.empty()) return;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((path_.string() + suffix).c_str());
        posix::WorkFiles::remove(path_);
    }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    const fs::path& path() const { return path_; }
    void keep() {
        posix::WorkFiles::remove(path_);
        path_.clear();
    }

private:
    fs::path path_;
};

// Makes a new empty file, mode 0600, named `base` or, when that is taken, base.1, base.2 and so
// on; nothing (with the reason) when no such file can be made.
std::optional<fs::path> createNewFile(const std::string& base, std::string& failure) {
    constexpr int kAttempts = 1000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = attempt == 0 ? base : base + "." + std::to_string(attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return fs::path(name);
        }
        if (errno != EEXIST) {
            failure = std::strerror(errno);
            return std::nullopt;
        }
    }
    failure = "every name for it is taken";
    return std::nullopt;
}

bool writeWholeFile(const fs::path& path, const std::string& bytes, std::string& failure) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) failure = "cannot write " + shownPath(path);
    return static_cast<bool>(out);
}

// Flushes a file to the disk, so that a rename never puts an empty file in place after a crash.
bool syncFile(const fs::path& path, std::string& failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (!ok) {
        failure = engine::formatText("cannot flush %s to the disk: %s", shownPath(path).c_str(), std::strerror(errno));
    }
    if (fd >= 0) ::close(fd);
    return ok;
}

// Makes a rename in the directory last; a file system that cannot sync a directory is left as is.
void syncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool holdsSomething(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error) && fs::file_size(file, error) > 0 && !error;
}

// "20261224T051500Z": a UTC time that can stand in a file name on every system.
std::string fileNameTime(std::int64_t now) {
    const auto seconds = static_cast<std::time_t>(now);
    std::tm utc{};
    if (::gmtime_r(&seconds, &utc) == nullptr) return std::to_string(now);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The refusals that need only the file's kind and size; the whole file into `bytes` otherwise.
std::optional<std::string> readCandidate(const fs::path& file, std::string& bytes) {
    const std::string name = shownPath(file);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) return "There is no file at " + name + ".";
    if (error) return name + " cannot be read (" + error.message() + ").";
    if (status.type() == fs::file_type::directory) return name + " is a folder, not a saved tank.";
    if (status.type() != fs::file_type::regular) return name + " is not a regular file, so it is not a saved tank.";
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return name + " cannot be read (" + error.message() + ").";
    if (size > kLargestStoreFileBytes) return storeFileSizeRefusal(name, size);
    if (size == 0) return name + " is empty, so it holds no saved tank.";

    std::ifstream in(file, std::ios::binary);
    if (!in) return name + " cannot be read (" + std::strerror(errno) + ").";
    bytes.assign(std::istreambuf_iterator<char>(in.rdbuf()), std::istreambuf_iterator<char>());
    if (in.bad()) return name + " cannot be read to its end.";
    // It may have grown since its size was taken.
    if (bytes.size() > kLargestStoreFileBytes) return storeFileSizeRefusal(name, bytes.size());
    if (bytes.empty()) return name + " is empty, so it holds no saved tank.";
    return std::nullopt;
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// What the first bytes tell: not a database at all, or a database cut short.
std::optional<std::string> headerRefusal(const std::string& bytes, const std::string& name) {
    const std::size_t magicBytes = sizeof kSqliteMagic;
    const bool magic = bytes.compare(0, std::min(bytes.size(), magicBytes),
                                     std::string(kSqliteMagic, magicBytes), 0, std::min(bytes.size(), magicBytes)) == 0;
    if (!magic) return name + " is not a saved tank: it is not an SQLite database.";
    if (bytes.size() < kSqliteHeaderBytes) {
        return name + " is incomplete: it holds only " + engine::counted(bytes.size(), "byte", "bytes") +
               ", fewer than the header of a database.";
    }
    // Page size at 16 (1 meaning 65536); page count at 28, valid when the change counter at 24
    // equals the one at 92.
    std::uint64_t pageSize = bigEndian(bytes, 16, 2);
    if (pageSize == 1) pageSize = 65536;
    const std::uint64_t pageCount = bigEndian(bytes, 28, 4);
    const bool countValid = pageCount > 0 && bigEndian(bytes, 24, 4) == bigEndian(bytes, 92, 4);
    if (countValid && pageSize >= 512 && pageCount * pageSize > bytes.size()) {
        return engine::formatText("%s is incomplete: it holds %zu of the %ju bytes its header announces.", name.c_str(),
                                  bytes.size(), static_cast<std::uintmax_t>(pageCount * pageSize));
    }
    return std::nullopt;
}

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string damaged(const std::string& name, const std::string& detail) {
    return name + " is damaged, so it cannot be imported (" + detail + ").";
}

// Why a statement on the file failed, as a refusal of the file.
std::string failedOn(const GuardedConnection& db, int code, const std::string& name) {
    if (db.overBudget() || (code & 0xff) == SQLITE_INTERRUPT) {
        return name + " cannot be imported: checking it takes far more work than any saved tank needs, so the "
                      "check was stopped.";
    }
    if ((code & 0xff) == SQLITE_TOOBIG) {
        return name + " cannot be imported: it makes a text or value larger than a saved tank can hold.";
    }
    if ((code & 0xff) == SQLITE_NOTADB) return name + " is not a saved tank: it is not an SQLite database.";
    return damaged(name, db.error(code));
}

// True when the database file's header marks it as kept in WAL mode (file format versions 2 at
// offsets 18 and 19): its latest changes may then live in a "-wal" file beside it.
bool inWalMode(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    char header[20] = {};
    if (!file.read(header, sizeof header)) return false;
    return header[18] == 2 && header[19] == 2;
}

// Why a file holds no table of entries: a tank kept in WAL mode whose changes are all still in
// its "-wal" file looks empty without it.
std::string noEntriesTable(const fs::path& path, const std::string& name) {
    if (inWalMode(path)) {
        return name +
               " holds no saved tank by itself: it is kept in WAL mode and its changes are still in the file \"" +
               name + "-wal\" beside it. Export the tank with the game's \"Save the tank to a file\" or \"daphnia " +
               "store export\", or close the program that wrote it, which folds the changes into the file, then try "
               "again.";
    }
    return name + " holds no saved tank: it has no table of entries (it may be another program's database).";
}

// The checks that need SQLite, on the database at `path`, named `name` in the messages. The
// table of entries is judged by its schema alone before anything in the file is evaluated.
StoreFileCheck checkDatabase(const fs::path& path, const std::string& name, const KeyTypeLookup& keyTypes,
                             bool force) {
    StoreFileCheck check;
    GuardedConnection db;
    const int openCode = db.open(immutableFileUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (openCode != SQLITE_OK) {
        check.reason = isDamage(openCode) ? damaged(name, db.error(openCode))
                                          : name + " cannot be opened (" + db.error(openCode) + ").";
        return check;
    }
    {
        SqliteStatement table(db.connection(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'");
        const int code = table.step();
        if (code != SQLITE_ROW && code != SQLITE_DONE) {
            check.reason = failedOn(db, code, name);
            return check;
        }
        if (code != SQLITE_ROW) {
            check.reason = noEntriesTable(path, name);
            return check;
        }
    }
    {
        // hidden: 0 a plain column, 1 a hidden one, 2 and 3 generated ones (computed when read).
        SqliteStatement columns(db.connection(), "SELECT name, hidden FROM pragma_table_xinfo('entries')");
        std::set<std::string> names;
        int code = SQLITE_ROW;
        while ((code = columns.step()) == SQLITE_ROW) {
            const std::string column = columns.columnText(0);
            if (columns.columnInt64(1) != 0) {
                check.reason = name + " is not a saved tank: its table of entries has the computed or hidden column " +
                               shownKey(column) + ", which a saved tank never has.";
                return check;
            }
            names.insert(column);
        }
        if (code != SQLITE_DONE) {
            check.reason = failedOn(db, code, name);
            return check;
        }
        for (const char* column : {"key", "type", "value"}) {
            if (names.count(column) == 0) {
                check.reason = name + " holds no saved tank: its table of entries has no column \"" + column +
                               "\" (it may be another program's database).";
                return check;
            }
        }
    }
    {
        // Its own index (on an expression, or partial) would be evaluated for every row.
        SqliteStatement indexes(db.connection(),
                                "SELECT name FROM pragma_index_list('entries') WHERE origin = 'c' OR partial = 1");
        const int code = indexes.step();
        if (code == SQLITE_ROW) {
            check.reason = name + " is not a saved tank: its table of entries has the index " +
                           shownKey(indexes.columnText(0)) + " of its own, which a saved tank never has.";
            return check;
        }
        if (code != SQLITE_DONE) {
            check.reason = failedOn(db, code, name);
            return check;
        }
    }
    {
        // Only the table of entries is taken from the file, so only it is checked; and no
        // expression of the file's runs: a saved tank has no CHECK constraints, so they are not
        // evaluated either.
        std::string ignored;
        db.connection().exec("PRAGMA ignore_check_constraints = ON", ignored);
        SqliteStatement integrity(db.connection(), "PRAGMA integrity_check(entries)");
        const int code = integrity.step();
        if (code != SQLITE_ROW) {
            check.reason = failedOn(db, code, name);
            return check;
        }
        std::string verdict = integrity.columnText(0);
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            check.reason = name + " is damaged, so it cannot be imported: its integrity check failed (" +
                           engine::shownText(verdict) + ").";
            return check;
        }
    }
    std::vector<engine::StoredValue> readable;
    std::vector<std::string> unreadable;
    {
        SqliteStatement rows(db.connection(), SqliteStore::kSelectEntries);
        const int code = SqliteStore::readRows(rows, readable, unreadable);
        if (code != SQLITE_DONE) {
            check.reason = failedOn(db, code, name);
            return check;
        }
    }
    if (!unreadable.empty()) {
        check.reason = name + " holds the entry " + shownKey(unreadable.front()) +
                       andMore(unreadable.size() - 1, "such entry", "such entries") +
                       " whose value does not fit its type, so the game could not read it.";
        return check;
    }
    if (!force) {
        std::vector<const engine::StoredValue*> wrongType;
        std::vector<const engine::StoredValue*> unknown;
        for (const engine::StoredValue& entry : readable) {
            const std::vector<engine::StoredType> read = keyTypes(entry.key);
            if (read.empty()) {
                unknown.push_back(&entry);
            } else if (std::find(read.begin(), read.end(), entry.type) == read.end()) {
                wrongType.push_back(&entry);
            }
        }
        if (!wrongType.empty()) {
            const engine::StoredValue& first = *wrongType.front();
            std::string read;
            for (const engine::StoredType type : keyTypes(first.key)) {
                read += (read.empty() ? "" : " or ") + std::string(engine::storedTypeName(type));
            }
            check.reason = name + " keeps " + shownKey(first.key) + " as " + engine::storedTypeName(first.type) +
                           ", but the game reads it as " + read +
                           andMore(wrongType.size() - 1, "key of the wrong type", "keys of the wrong type") + ".";
            check.forcible = true;
            return check;
        }
        if (!unknown.empty()) {
            check.reason = name + " holds the key " + shownKey(unknown.front()->key) +
                           andMore(unknown.size() - 1, "such key", "such keys") + ", which the game does not use.";
            check.forcible = true;
            return check;
        }
    }
    check.accepted = true;
    check.entries = readable.size();
    check.values = std::move(readable);
    return check;
}

// The new store: a fresh file with the store's table and every entry of the checked file as it
// is written there, so nothing else of that file (other tables, triggers, its settings) comes along.
bool writeNewStore(const fs::path& checked, const fs::path& target, std::string& failure) {
    // Row by row through two connections rather than an ATTACH: a file written in UTF-16 is a
    // sound tank too, and SQLite attaches only files of the new store's own text encoding.
    GuardedConnection source;
    const int sourceCode = source.open(immutableFileUri(checked), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (sourceCode != SQLITE_OK) {
        failure = source.error(sourceCode);
        return false;
    }
    GuardedConnection db;
    const int openCode = db.open(target.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    if (openCode != SQLITE_OK) {
        failure = db.error(openCode);
        return false;
    }
    const auto run = [&db, &failure](const char* sql) { return db.connection().exec(sql, failure) == SQLITE_OK; };
    if (!run(SqliteStore::kCreateTable) || !run("BEGIN")) return false;
    SqliteStatement rows(source.connection(), SqliteStore::kSelectEntries);
    SqliteStatement insert(db.connection(), SqliteStore::kReplaceEntry);
    if (!rows.prepared() || !insert.prepared()) {
        failure = rows.prepared() ? db.error(insert.prepareCode()) : source.error(rows.prepareCode());
        run("ROLLBACK");
        return false;
    }
    int code = SQLITE_ROW;
    while ((code = rows.step()) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
            insert.bindValue(column + 1, rows.columnValue(column));
        }
        if (insert.step() != SQLITE_DONE) {
            failure = db.error(SQLITE_ERROR);
            run("ROLLBACK");
            return false;
        }
        insert.reset();
    }
    if (code != SQLITE_DONE) {
        failure = source.error(code);
        run("ROLLBACK");
        return false;
    }
    return run("COMMIT");
}

// Opens the store as the game leaves it: through its write-ahead log while it has one (the game
// may be playing), else as the file stands, which makes no journal files.
int openStoreForReading(const fs::path& store, GuardedConnection& db) {
    if (hasWriteAheadLog(store)) return db.open(store.string(), SQLITE_OPEN_READONLY);
    return db.open(immutableFileUri(store), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// A consistent copy of the store in `target`, an empty file; answers SQLite's result code.
int copyStore(const fs::path& store, const fs::path& target, std::string& failure) {
    GuardedConnection db;
    const int openCode = openStoreForReading(store, db);
    if (openCode != SQLITE_OK) {
        failure = db.error(openCode);
        return openCode;
    }
    const int code = vacuumInto(db.connection(), target);
    if (code != SQLITE_DONE) failure = db.error(code);
    return code;
}

using StoreCopier = std::function<bool(const fs::path& target, std::string& failure)>;

// The entries of a copy that passes its integrity check; nothing when it does not.
std::optional<std::size_t> verifiedEntries(const fs::path& copy, std::string& failure) {
    GuardedConnection db;
    const int openCode = db.open(immutableFileUri(copy), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (openCode != SQLITE_OK) {
        failure = db.error(openCode);
        return std::nullopt;
    }
    SqliteStatement integrity(db.connection(), "PRAGMA integrity_check(1)");
    if (integrity.step() != SQLITE_ROW || integrity.columnText(0) != "ok") {
        failure = "the copy does not pass its integrity check";
        return std::nullopt;
    }
    SqliteStatement count(db.connection(), "SELECT count(*) FROM entries");
    if (count.step() != SQLITE_ROW) {
        failure = "the copy holds no table of entries";
        return std::nullopt;
    }
    return static_cast<std::size_t>(count.columnInt64(0));
}

// Keeps the store that an import replaces under a name of its own: a consistent copy, or, when
// it is damaged, the file itself and its journals, moved as they are.
std::optional<fs::path> keepBackup(const fs::path& store, std::int64_t now, bool& keptAsItIs, std::string& failure) {
    keptAsItIs = false;
    const std::optional<fs::path> backup =
        createNewFile(store.string() + kBackupInfix + fileNameTime(now), failure);
    if (!backup) return std::nullopt;
    std::string copyFailure;
    const int code = copyStore(store, *backup, copyFailure);
    if (code == SQLITE_DONE) {
        if (syncFile(*backup, failure)) return backup;
        ::unlink(backup->c_str());
        return std::nullopt;
    }
    if (!isDamage(code)) {
        // A store that is busy or cannot be read now is left where it is.
        failure = copyFailure;
        ::unlink(backup->c_str());
        return std::nullopt;
    }
    engine::Log::writef("store: cannot copy %s (%s); keeping the file itself as %s", shownPath(store).c_str(),
                engine::shownText(copyFailure).c_str(), shownPath(*backup).c_str());
    if (::rename(store.c_str(), backup->c_str()) != 0) {
        failure = copyFailure + "; " + std::strerror(errno);
        ::unlink(backup->c_str());
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string journal = store.string() + suffix;
        if (::access(journal.c_str(), F_OK) == 0) ::rename(journal.c_str(), (backup->string() + suffix).c_str());
    }
    keptAsItIs = true;
    return backup;
}

bool isStoreOrItsJournal(const fs::path& destination, const fs::path& store) {
    std::error_code error;
    if (fs::equivalent(destination, store, error)) return true;
    const fs::path target = fs::weakly_canonical(destination, error);
    if (error) return false;
    const fs::path live = fs::weakly_canonical(store, error);
    if (error) return false;
    if (target == live) return true;
    for (const char* suffix : kJournalSuffixes) {
        if (target == fs::path(live.string() + suffix)) return true;
    }
    return false;
}

std::string notRegularRefusal(const std::string& name) {
    return name + " is not a regular file (it is a device, a FIFO, a socket or the like), so the export left it "
                  "as it is; give the name of a file to write.";
}

StoreExport exportWith(const fs::path& store, const StoreCopier& copy, const fs::path& destination, bool overwrite) {
    StoreExport result;
    const std::string name = shownPath(destination);
    if (!holdsSomething(store)) {
        result.message =
            "There is no saved tank in " + shownPath(store.parent_path()) + " yet, so nothing was exported.";
        return result;
    }
    std::error_code error;
    if (fs::is_directory(destination, error)) {
        result.message = name + " is a folder; give the name of the file to write.";
        return result;
    }
    if (isStoreOrItsJournal(destination, store)) {
        result.message = name + " is the saved tank itself, which an export never overwrites.";
        return result;
    }
    // A link is written through: the file it points to is the one replaced, in its own folder.
    struct stat status {};
    const bool isLink = ::lstat(destination.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
    const bool exists = isLink || ::lstat(destination.c_str(), &status) == 0;
    std::error_code linkError;
    const fs::path target = isLink ? fs::weakly_canonical(destination, linkError) : destination;
    if (linkError) {
        result.message =
            "Nothing was exported: the link " + name + " cannot be followed (" + linkError.message() + ").";
        return result;
    }
    if (::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        result.message = notRegularRefusal(name);
        return result;
    }
    if (exists && !overwrite) {
        result.message = name + " already exists and was left as it is.";
        result.forcible = true;
        return result;
    }

    std::string failure;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string partialPrefix = "." + target.filename().string() + ".partial-";
    posix::WorkFiles::removeLeftOvers(folder, partialPrefix);
    const std::optional<fs::path> partialPath =
        createNewFile((folder / posix::WorkFiles::nameFor(partialPrefix)).string(), failure);
    if (!partialPath) {
        result.message = "Nothing was exported: " + name + " cannot be written (" + failure + ").";
        return result;
    }
    OwnFile partial(*partialPath);
    std::optional<std::size_t> entries;
    if (copy(partial.path(), failure)) entries = verifiedEntries(partial.path(), failure);
    if (!entries || !syncFile(partial.path(), failure)) {
        result.message = "Nothing was exported: the saved tank cannot be copied (" + failure + ").";
        return result;
    }
    switch (posix::placeFile(partial.path(), target, overwrite, failure)) {
    case posix::PlaceResult::Placed: break;
    case posix::PlaceResult::Exists:
        result.message = name + " already exists and was left as it is.";
        result.forcible = true;
        return result;
    case posix::PlaceResult::NotRegular: result.message = notRegularRefusal(name); return result;
    case posix::PlaceResult::Failed:
        result.message = "Nothing was exported: " + name + " cannot be written (" + failure + ").";
        return result;
    }
    partial.keep();
    syncDirectory(folder);
    result.done = true;
    result.message = "Exported the saved tank (" + engine::counted(*entries, "entry", "entries") + ") to " + name +
                     (isLink ? ", written through the link to " + shownPath(target) : "") + ".";
    return result;
}

// A game that was stopped without closing its store leaves changes in the write-ahead log
// beside the file ("store.sqlite3-wal"); a tank copied with it holds those changes too. Writes
// the file's bytes to `snapshot` and, when such a log lies beside the file, applies it there, so
// that the snapshot alone holds the whole tank. Answers a refusal, or nothing; `withLog` says
// whether a log was applied.
std::optional<std::string> writeSnapshot(const fs::path& file, const std::string& bytes, const fs::path& snapshot,
                                         bool& withLog, std::string& failure) {
    withLog = false;
    if (!writeWholeFile(snapshot, bytes, failure)) return "Nothing was imported: " + failure + ".";
    const fs::path log = file.string() + "-wal";
    struct stat status {};
    if (::lstat(log.c_str(), &status) != 0) return std::nullopt;
    const std::string logName = shownPath(log);
    if (!S_ISREG(status.st_mode)) {
        return logName + ", the write-ahead log beside " + shownPath(file) +
               ", is not a regular file, so the tank cannot be read whole; move it away to take the file alone.";
    }
    if (status.st_size == 0) return std::nullopt;
    std::string logBytes;
    if (std::optional<std::string> refusal = readCandidate(log, logBytes)) return refusal;
    if (!writeWholeFile(snapshot.string() + "-wal", logBytes, failure)) return "Nothing was imported: " + failure + ".";
    GuardedConnection db;
    const int openCode = db.open(snapshot.string(), SQLITE_OPEN_READWRITE);
    SqliteStatement journal(db.connection(), "PRAGMA journal_mode = DELETE");
    const int code = openCode != SQLITE_OK ? openCode : journal.step();
    if (code != SQLITE_ROW || journal.columnText(0) != "delete") {
        return logName + ", the write-ahead log beside " + shownPath(file) + ", cannot be applied (" +
               engine::shownText(db.error(code)) +
               "), so the tank cannot be read whole; export it with the game that made it.";
    }
    withLog = true;
    return std::nullopt;
}

}  // namespace

std::string storeFileSizeRefusal(const std::string& name, std::uintmax_t bytes) {
    if (bytes <= kLargestStoreFileBytes) return {};
    return engine::formatText("%s is %.1f MiB, more than a saved tank can be (%ju MiB at most), so it was not read.",
                              name.c_str(), static_cast<double>(bytes) / (1024.0 * 1024.0),
                              kLargestStoreFileBytes / (1024 * 1024));
}

StoreFileCheck checkStoreFile(const fs::path& file, const KeyTypeLookup& keyTypes, bool force) {
    StoreFileCheck check;
    std::string bytes;
    if (std::optional<std::string> refusal = readCandidate(file, bytes)) {
        check.reason = *refusal;
        return check;
    }
    const std::string name = shownPath(file);
    if (std::optional<std::string> refusal = headerRefusal(bytes, name)) {
        check.reason = *refusal;
        return check;
    }
    if (!hasWriteAheadLog(file)) return checkDatabase(file, name, keyTypes, force);
    // With its log the tank is checked as the import reads it: from a snapshot with the log applied.
    std::string failure;
    const std::optional<fs::path> snapshotPath = createNewFile(
        (fs::temp_directory_path() / posix::WorkFiles::nameFor("daphnia-check-")).string(), failure);
    if (!snapshotPath) {
        check.reason = "Nothing was checked: no work file can be made (" + failure + ").";
        return check;
    }
    const OwnFile snapshot(*snapshotPath);
    bool withLog = false;
    if (std::optional<std::string> refusal = writeSnapshot(file, bytes, snapshot.path(), withLog, failure)) {
        check.reason = *refusal;
        return check;
    }
    return checkDatabase(snapshot.path(), name, keyTypes, force);
}

StoreImport importStoreFile(const fs::path& dataDirectory, const fs::path& file, const KeyTypeLookup& keyTypes,
                            bool force, std::int64_t now) {
    StoreImport result;
    const fs::path store = dataDirectory / SqliteStore::kFileName;
    const std::string name = shownPath(file);
    const std::string directoryName = shownPath(dataDirectory);

    std::string bytes;
    if (std::optional<std::string> refusal = readCandidate(file, bytes)) {
        result.message = *refusal;
        return result;
    }
    if (isStoreOrItsJournal(file, store)) {
        result.message = name + " is the saved tank itself, so there is nothing to import.";
        return result;
    }
    if (std::optional<std::string> refusal = headerRefusal(bytes, name)) {
        result.message = *refusal;
        return result;
    }
    std::string failure;
    if (!posix::createPrivateDirectory(dataDirectory, failure)) {
        result.message = "Nothing was imported: " + failure + ".";
        return result;
    }
    // What an import that was stopped left behind; no other import runs (see the header).
    const std::string checkPrefix = store.filename().string() + ".import-check-";
    const std::string newPrefix = store.filename().string() + ".import-new-";
    posix::WorkFiles::removeLeftOvers(dataDirectory, checkPrefix);
    posix::WorkFiles::removeLeftOvers(dataDirectory, newPrefix);
    // The checks and the copy read this snapshot, so the file cannot change between them.
    const std::optional<fs::path> snapshotPath =
        createNewFile((dataDirectory / posix::WorkFiles::nameFor(checkPrefix)).string(), failure);
    if (!snapshotPath) {
        result.message = "Nothing was imported: no work file can be made in " + directoryName + " (" + failure + ").";
        return result;
    }
    const OwnFile snapshot(*snapshotPath);
    bool withLog = false;
    if (std::optional<std::string> refusal = writeSnapshot(file, bytes, snapshot.path(), withLog, failure)) {
        result.message = *refusal;
        return result;
    }
    const StoreFileCheck check = checkDatabase(snapshot.path(), name, keyTypes, force);
    if (!check.accepted) {
        result.message = check.reason;
        result.forcible = check.forcible;
        return result;
    }

    const std::optional<fs::path> freshPath =
        createNewFile((dataDirectory / posix::WorkFiles::nameFor(newPrefix)).string(), failure);
    if (!freshPath) {
        result.message = "Nothing was imported: no work file can be made in " + directoryName + " (" + failure + ").";
        return result;
    }
    OwnFile fresh(*freshPath);
    if (!writeNewStore(snapshot.path(), fresh.path(), failure) || !syncFile(fresh.path(), failure)) {
        result.message = "Nothing was imported: the new store cannot be written in " + directoryName + " (" +
                         failure + ").";
        return result;
    }

    const bool hadStore = holdsSomething(store);
    if (hadStore) {
        const std::optional<fs::path> backup = keepBackup(store, now, result.backupIsDamaged, failure);
        if (!backup) {
            result.message = "Nothing was imported: the saved tank in " + directoryName +
                             " cannot be kept as a backup (" + failure + ").";
            return result;
        }
        result.backup = *backup;
    }
    // Journals of the old store would be applied to the new one and ruin it; what they held
    // is in the backup.
    for (const char* suffix : kJournalSuffixes) ::unlink((store.string() + suffix).c_str());
    if (::rename(fresh.path().c_str(), store.c_str()) != 0) {
        result.message = "The import failed: the new store cannot be put in place (" +
                         std::string(std::strerror(errno)) + ")" +
                         (hadStore ? "; the tank that was there is kept as " + shownPath(result.backup) : "") + ".";
        return result;
    }
    fresh.keep();
    syncDirectory(dataDirectory);

    result.done = true;
    const std::string imported =
        "Imported the tank from " + name +
        (withLog ? " together with its write-ahead log " + shownPath(file.string() + "-wal") : "") + " (" +
        engine::counted(check.entries, "entry", "entries") + ") into " + directoryName;
    result.message = hadStore ? imported + "; the tank that was there is kept as " + shownPath(result.backup) + "."
                              : imported + "; there was no saved tank before, so no backup was kept.";
    return result;
}

StoreExport exportStoreFile(const fs::path& dataDirectory, const fs::path& destination, bool overwrite) {
    const fs::path store = dataDirectory / SqliteStore::kFileName;
    const StoreCopier copy = [&store](const fs::path& target, std::string& failure) {
        return copyStore(store, target, failure) == SQLITE_DONE;
    };
    return exportWith(store, copy, destination, overwrite);
}

StoreExport exportStoreFile(SqliteStore& store, const fs::path& destination, bool overwrite) {
    const StoreCopier copy = [&store](const fs::path& target, std::string& failure) {
        return store.copyTo(target, failure);
    };
    return exportWith(store.filePath(), copy, destination, overwrite);
}

}  // namespace sqlite
