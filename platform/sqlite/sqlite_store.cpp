/*
 * Holds typed key/value entries in memory and mirrors them to one SQLite table. Construction picks
 * a path by access mode: playing goes through tryOpen, whose result decides between normal saving,
 * a loaded copy without saving, a fresh file after damage, or memory alone, while inspecting loads
 * the entries and closes the connection again. Getters read values_ and do not touch the file.
 * Setters change values_ and put the entry's address in unsaved_, which writeUnsaved empties in
 * one transaction once no batch is open. An open connection is what marks saving as possible, so
 * closing it turns later writes into changes kept in memory.
 */
#include "platform/sqlite/sqlite_store.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/float_text.h"
#include "engine/log.h"
#include "platform/posix/data_directory.h"
#include "engine/shown_text.h"
#include "platform/sqlite/sqlite_file.h"

namespace sqlite {

namespace {

// The type column keeps storedTypeName's names; the values are indexed like StoredType.
int typeIndexOf(const char* name) {
    engine::StoredType type = engine::StoredType::Text;
    // A null or unknown name gives -1, which matches no case in readRows, so the row is handled
    // there as one whose value does not fit.
    if (name == nullptr || !engine::parseStoredType(name, type)) return -1;
    return static_cast<int>(type);
}

// The low byte of an extended result code is its primary code. SQLITE_CORRUPT_INDEX, for example,
// is 779 = 11 + 3 * 256, and masking leaves 11, SQLITE_CORRUPT.
bool isDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool pathExists(const std::filesystem::path& path) {
    // lstat does not follow links, so a dangling symbolic link counts as existing too. moveAside
    // relies on this to avoid names that rename would replace.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Makes the database file with mode 0600 when it is missing, so SQLite never creates it with
// the wider default mode (its journal files copy the mode of the database file).
bool createPrivateFile(const std::filesystem::path& path, std::string& failure) {
    // O_EXCL makes creation fail with EEXIST when the file is there, so an existing file keeps its
    // content and its mode, and that counts as success.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return true;
        failure = engine::formatText("cannot create %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The umask may have removed bits from the mode given to open; fchmod sets exactly 0600
    // whatever the umask is.
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!ok) failure = engine::formatText("cannot set the mode of %s", path.c_str());
    return ok;
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& dataDirectory, Access access) : access_(access) {
    std::error_code error;
    // An absolute path keeps pointing at the same file if the working directory changes later. If
    // it cannot be worked out, the path is used as given.
    std::filesystem::path directory = std::filesystem::absolute(dataDirectory, error);
    if (error) directory = dataDirectory;
    filePath_ = directory / kFileName;
    if (access_ == Access::Inspect) {
        inspect();
    } else {
        open();
    }
}

SqliteStore::~SqliteStore() {
    // The last chance for changes that wait after a failed write. The batch depth is not looked at
    // here, so a batch still open is written too. With the connection already closed this does
    // nothing.
    writeUnsaved();
    close();
}

void SqliteStore::open() {
    std::string reason;
    // The folder has to exist before the file can be made in it, and the first step that fails
    // leaves its explanation in reason.
    if (!posix::createPrivateDirectory(filePath_.parent_path(), reason) ||
        !createPrivateFile(filePath_, reason)) {
        engine::Log::writef("store: %s; playing on without saving", reason.c_str());
        stopSaving(reason);
        return;
    }

    switch (tryOpen(reason)) {
        case OpenResult::Opened:
            break;
        case OpenResult::Damaged:
            // replaceDamaged calls tryOpen once more on the fresh file and deals with that result
            // itself, so a second failure does not lead back here.
            replaceDamaged(reason);
            break;
        case OpenResult::ReadOnly:
            engine::Log::writef("store: %s can be read but not written (%s); playing on with its %s, without saving",
                        filePath_.c_str(), reason.c_str(), engine::counted(values_.size(), "entry", "entries").c_str());
            // The entries are loaded by now. stopSaving closes the connection but leaves values_
            // alone, so the getters keep answering from them.
            readOnly_ = true;
            stopSaving(reason);
            break;
        case OpenResult::Unavailable:
            // Loading may have broken off midway; the entries read until then are dropped rather
            // than passed off as the whole store.
            values_.clear();
            engine::Log::writef("store: cannot open %s (%s); playing on without saving", filePath_.c_str(),
                        reason.c_str());
            stopSaving(reason);
            break;
    }
}

void SqliteStore::inspect() {
    // Set from the start so that set() skips its immediate write in this mode. A batch or a flush
    // still gets as far as writeUnsaved, which stops at the closed connection.
    writeFailureLogged_ = true;
    // A file the game made and never wrote holds nothing yet.
    std::error_code error;
    // When the size cannot be read, file_size gives the largest possible value rather than 0, so
    // the file is still tried and the opening reports the problem.
    if (!pathExists(filePath_) || std::filesystem::file_size(filePath_, error) == 0) return;
    std::string reason;
    OpenResult result = OpenResult::Unavailable;
    if (!hasWriteAheadLog(filePath_)) {
        // Every change is in the file itself: read it as it stands, which makes no journal files.
        result = openImmutable(reason);
        // openImmutable answers ReadOnly after a good load. Nothing is to be written in this mode,
        // so that is a full success here.
        if (result == OpenResult::ReadOnly) result = OpenResult::Opened;
    } else {
        const int openCode = db_.open(filePath_.string(), SQLITE_OPEN_READONLY);
        if (openCode != SQLITE_OK) {
            reason = db_.error(openCode);
            // Damage is decided first, since a private copy of a damaged file would be just as
            // damaged. The copy is tried only when the log and an unwritable folder could explain
            // the failure.
            result = isDamage(openCode) ? OpenResult::Damaged
                     : needsPrivateCopy() ? openPrivateCopy(reason)
                                          : OpenResult::Unavailable;
            if (result == OpenResult::ReadOnly) result = OpenResult::Opened;
        } else {
            sqlite3_busy_timeout(db_.get(), kBusyTimeoutMilliseconds);
            result = checkIntegrity(reason);
            // checkIntegrity is the first real read, so this is where a shared-memory file that
            // cannot be made shows up, even though opening succeeded.
            if (result == OpenResult::ReadOnly || (result == OpenResult::Unavailable && needsPrivateCopy())) {
                result = openPrivateCopy(reason);
                if (result == OpenResult::ReadOnly) result = OpenResult::Opened;
            } else if (result == OpenResult::Opened) {
                result = loadEntries(reason);
            }
        }
    }
    // The entries stay in values_ and are served from there, so the connection is not held any
    // longer than the load takes.
    close();
    if (result == OpenResult::Damaged) damaged_ = true;
    if (result == OpenResult::Damaged || result == OpenResult::Unavailable) {
        values_.clear();
        problem_ = reason;
    }
}

SqliteStore::OpenResult SqliteStore::tryOpen(std::string& reason) {
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of being made by SQLite, so
    // createPrivateFile must have run before this.
    const int openCode = db_.open(filePath_.string(), SQLITE_OPEN_READWRITE);
    if (openCode != SQLITE_OK) {
        reason = db_.error(openCode);
        if (isDamage(openCode)) return OpenResult::Damaged;
        return needsPrivateCopy() ? openPrivateCopy(reason) : OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMilliseconds);

    // The check comes before the journal mode, the table or any entry is written, so a damaged
    // file is not changed further before its readable entries are rescued.
    const OpenResult integrity = checkIntegrity(reason);
    // Reading a write-ahead file needs its shared-memory file; in a read-only folder that
    // cannot be made, so the file is read as it stands on disk, or with its log from a copy.
    if (integrity == OpenResult::ReadOnly && !hasWriteAheadLog(filePath_)) return openImmutable(reason);
    if (integrity == OpenResult::ReadOnly || (integrity == OpenResult::Unavailable && needsPrivateCopy())) {
        return openPrivateCopy(reason);
    }
    if (integrity != OpenResult::Opened) return integrity;
    // SQLite opens a read-only file, or one whose header forbids writing, for reading only.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        // If the system would allow writing, it must be the file's own header that forbids it;
        // otherwise the permissions do.
        reason = ::access(filePath_.c_str(), W_OK) == 0 ? "its format allows reading only"
                                                         : "the file is read-only";
        // loadEntries changes reason only when it fails, so after a good load the text set just
        // above reaches the caller.
        const OpenResult loaded = loadEntries(reason);
        return loaded == OpenResult::Opened ? OpenResult::ReadOnly : loaded;
    }

    {
        SqliteStatement journal(db_, "PRAGMA journal_mode=WAL");
        const int code = journal.step();
        if (code == SQLITE_ROW) {
            const std::string mode = journal.columnText(0);
            if (mode != "wal") {
                engine::Log::writef("store: the write-ahead journal is not available on %s (journal mode %s)",
                            filePath_.c_str(), mode.c_str());
            }
        } else {
            engine::Log::writef("store: cannot switch %s to the write-ahead journal: %s", filePath_.c_str(),
                        db_.error(code).c_str());
        }
    }
    std::string failure;
    // With a write-ahead log, NORMAL syncs at checkpoints instead of at each commit: a power cut
    // can undo the latest commits but leaves the database consistent. A failure here is logged and
    // does not stop the opening.
    if (db_.exec("PRAGMA synchronous=NORMAL", failure) != SQLITE_OK) {
        engine::Log::writef("store: cannot set the sync mode of %s: %s", filePath_.c_str(), failure.c_str());
    }

    const int createCode = db_.exec(kCreateTable, reason);
    if (createCode != SQLITE_OK) return isDamage(createCode) ? OpenResult::Damaged : OpenResult::Unavailable;
    // The table must exist before the upsert can be prepared. CREATE TABLE IF NOT EXISTS leaves an
    // existing table with other columns as it is, so such a file is found out here and counts as
    // damaged.
    if (!prepareStatements(reason)) return OpenResult::Damaged;
    return loadEntries(reason);
}

SqliteStore::OpenResult SqliteStore::openImmutable(std::string& reason) {
    // The earlier connection goes first, because db_ is about to be opened again with other flags.
    close();
    const std::string uri = immutableFileUri(filePath_);
    const int openCode = db_.open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (openCode != SQLITE_OK) {
        reason = db_.error(openCode);
        return isDamage(openCode) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    OpenResult result = checkIntegrity(reason);
    if (result == OpenResult::Opened) result = loadEntries(reason);
    if (result != OpenResult::Opened) return result;
    // Set after the load, for the message that open() logs. ReadOnly tells the caller that the
    // entries are in values_ but changes cannot be saved.
    reason = "its folder is read-only";
    return OpenResult::ReadOnly;
}

bool SqliteStore::needsPrivateCopy() const {
    // Both parts are needed: without a log the file can be read as it stands, and in a writable
    // folder SQLite can make its shared-memory file itself.
    return hasWriteAheadLog(filePath_) && ::access(filePath_.parent_path().c_str(), W_OK) != 0;
}

SqliteStore::OpenResult SqliteStore::openPrivateCopy(std::string& reason) {
    close();
    // checkIntegrity may overwrite reason, so the problem that led here is kept for the message
    // below.
    const std::string failure = reason;
    std::string pattern = (std::filesystem::temp_directory_path() / "daphnia-store-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why pattern is a writable string.
    // The folder it makes is open to the current user alone.
    if (::mkdtemp(pattern.data()) == nullptr) {
        reason = engine::formatText("its folder cannot be written, and no private copy can be made to read it with its "
                            "write-ahead log (%s)", std::strerror(errno));
        return OpenResult::Unavailable;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path copy = folder / kFileName;
    std::error_code error;
    std::filesystem::copy_file(filePath_, copy, error);
    // SQLite finds a log by the database's name plus "-wal", so the copy needs the same suffix.
    // The "-shm" file is left out because SQLite rebuilds it from the log.
    if (!error) std::filesystem::copy_file(filePath_.string() + "-wal", copy.string() + "-wal", error);
    OpenResult result = OpenResult::Unavailable;
    if (error) {
        reason = engine::formatText(
            "its folder cannot be written, and the file and its write-ahead log cannot be copied to "
            "be read (%s)",
            error.message().c_str());
    } else if (const int openCode = db_.open(copy.string(), SQLITE_OPEN_READONLY); openCode != SQLITE_OK) {
        reason =
            engine::formatText("its folder cannot be written, and it cannot be opened with its write-ahead log (%s)",
                               db_.error(openCode).c_str());
    } else {
        result = checkIntegrity(reason);
        if (result == OpenResult::Opened) result = loadEntries(reason);
        if (result == OpenResult::Opened) {
            // The caller gets ReadOnly although the copy could be read in full: changes made from
            // now on have no way back into the original file.
            reason = "its folder cannot be written, so it was read with its write-ahead log from a private copy";
            result = OpenResult::ReadOnly;
        } else if (result == OpenResult::ReadOnly) {
            // ReadOnly from the check means that not even the copy could be read. Passed on
            // unchanged, it would tell the caller that the entries had been loaded.
            reason = "its folder cannot be written, and it cannot be read with its write-ahead log (" + failure + ")";
            result = OpenResult::Unavailable;
        }
    }
    // The connection is closed before its files are deleted. The entries are in values_ by then,
    // and a failed removal does not change the result.
    close();
    std::filesystem::remove_all(folder, error);
    return result;
}

SqliteStore::OpenResult SqliteStore::checkIntegrity(std::string& reason) {
    // The first problem found is enough to tell the file is damaged.
    SqliteStatement check(db_, "PRAGMA integrity_check(1)");
    const int code = check.step();
    OpenResult result = OpenResult::Opened;
    if (code == SQLITE_ROW) {
        std::string verdict = check.columnText(0);
        if (verdict != "ok") {
            // A verdict can span several lines; joining them keeps the reason on one line in the
            // log.
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            reason = "integrity check failed: " + verdict;
            result = OpenResult::Damaged;
        }
    } else {
        reason = db_.error(code);
        if (isDamage(code)) {
            result = OpenResult::Damaged;
        } else if ((code & 0xff) == SQLITE_READONLY) {
            result = OpenResult::ReadOnly;  // even reading needs a file that cannot be made
        } else {
            // Covers passing trouble too, such as another connection's lock outlasting the busy
            // timeout. It must not count as damage, since a damaged file is moved aside.
            result = OpenResult::Unavailable;
        }
    }
    return result;
}

bool SqliteStore::prepareStatements(std::string& reason) {
    const struct {
        SqliteStatement* statement;
        const char* sql;
    } statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, kReplaceEntry},
    };
    for (const auto& entry : statements) {
        *entry.statement = SqliteStatement(db_, entry.sql, true);
        // Statements prepared before the failing one stay prepared for now; the caller's failure
        // path reaches close(), which drops them.
        if (!entry.statement->prepared()) {
            reason = engine::formatText("the file holds no store of this game (%s)",
                                db_.error(entry.statement->prepareCode()).c_str());
            return false;
        }
    }
    return true;
}

int SqliteStore::readRows(SqliteStatement& select, std::vector<engine::StoredValue>& readable,
                          std::vector<std::string>& unreadable) {
    Values values;
    const int code = readRows(select, values, &unreadable);
    for (const auto& [key, value] : values) readable.push_back(storedValue(key, value));
    // The map yields its entries in no useful order. The sort covers the whole vector, including
    // anything the caller already had in it.
    std::sort(readable.begin(), readable.end(),
              [](const engine::StoredValue& a, const engine::StoredValue& b) { return a.key < b.key; });
    return code;
}

int SqliteStore::readRows(SqliteStatement& select, Values& into, std::vector<std::string>* unreadable) {
    int code = SQLITE_ROW;
    // The loop ends on SQLITE_DONE or on an error, and the rows read before an error stay in the
    // result. Callers must look at the code to tell a whole read from a partial one.
    while ((code = select.step()) == SQLITE_ROW) {
        std::string key = select.columnText(0);
        const int typeIndex = typeIndexOf(select.columnChars(1));
        // SQLite leaves a column's storage class undefined once its value has been converted, so
        // it is taken before the integer and double reads below.
        const int storage = select.columnType(2);
        const std::int64_t integer = select.columnInt64(2);
        const double real = select.columnDouble(2);
        // Bool, Int and Int64 need an integer in the file and build on this; Float and Text
        // replace it with their own test.
        bool fits = storage == SQLITE_INTEGER;
        Value value;
        switch (typeIndex) {
            case static_cast<int>(engine::StoredType::Bool):
                fits = fits && (integer == 0 || integer == 1);
                value = integer == 1;
                break;
            case static_cast<int>(engine::StoredType::Int):
                // A stored 2147483648 is one above the largest 32-bit value, so it is refused as
                // an Int instead of being wrapped; as an Int64 it would be accepted.
                fits = fits && integer >= std::numeric_limits<std::int32_t>::min() &&
                       integer <= std::numeric_limits<std::int32_t>::max();
                if (fits) value = static_cast<std::int32_t>(integer);
                break;
            case static_cast<int>(engine::StoredType::Int64):
                value = static_cast<std::int64_t>(integer);
                break;
            case static_cast<int>(engine::StoredType::Float):
                // SQLite keeps a NaN as NULL.
                fits = (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER ||
                        storage == SQLITE_NULL) &&
                       !(std::isfinite(real) && std::fabs(real) > FLT_MAX);
                // A stored 1e39 is finite but above FLT_MAX (about 3.4e38), so it is refused, as
                // casting it to float would be undefined. An infinity passes and stays infinite,
                // and an integer such as 2 becomes 2.0.
                if (fits) {
                    value = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                   : static_cast<float>(real);
                }
                break;
            case static_cast<int>(engine::StoredType::Text):
                fits = storage == SQLITE_TEXT;
                value = select.columnText(2);
                break;
            default:
                fits = false;
                break;
        }
        if (!fits) {
            if (unreadable != nullptr) {
                unreadable->push_back(std::move(key));
            } else {
                engine::Log::writef("store: ignoring the stored entry \"%s\": its value does not fit its type",
                            key.c_str());
            }
            continue;
        }
        into.insert_or_assign(std::move(key), std::move(value));
    }
    return code;
}

SqliteStore::OpenResult SqliteStore::loadEntries(std::string& reason) {
    SqliteStatement select(db_, kSelectEntries);
    // Preparing fails when the table or one of its columns is missing, so a valid SQLite database
    // with other content also ends up as damaged.
    if (!select.prepared()) {
        reason =
            engine::formatText("the file holds no store of this game (%s)", db_.error(select.prepareCode()).c_str());
        return OpenResult::Damaged;
    }
    const int code = readRows(select, values_);
    // After any other code values_ may hold part of the table. Callers clear or replace it before
    // play goes on.
    if (code == SQLITE_DONE) return OpenResult::Opened;
    reason = db_.error(code);
    return isDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
}

bool SqliteStore::readWhatCanBeRead(const std::filesystem::path& file, Values& into,
                                    std::string& failure) {
    const std::string immutable = immutableFileUri(file);
    // The statement is declared after the connection, so it is finalized first.
    SqliteConnection db;
    SqliteStatement select;
    const auto openAndSelect = [&](bool asItStands) {
        // On the second call db is opened again, so a statement that still belongs to the earlier
        // connection has to be finalized first.
        select = SqliteStatement();
        int code = db.open(asItStands ? immutable : file.string(),
                           SQLITE_OPEN_READONLY | (asItStands ? SQLITE_OPEN_URI : 0));
        if (code == SQLITE_OK) {
            select = SqliteStatement(db, kSelectEntries);
            code = select.prepareCode();
        }
        return code;
    };
    // Without a write-ahead log the file holds every change, and is read as it stands, which
    // makes no journal files; so is a write-ahead file in a read-only folder.
    bool asItStands = !hasWriteAheadLog(file);
    int code = openAndSelect(asItStands);
    // Reading the file as it stands leaves out its log, so changes that are only in the log are
    // missing from this second try.
    if (!asItStands && (code & 0xff) == SQLITE_READONLY) {
        asItStands = true;
        code = openAndSelect(asItStands);
    }
    if (code != SQLITE_OK) {
        failure = db.error(code);
        return false;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMilliseconds);
    const int forward = readRows(select, into);
    // Past a damaged page the forward walk stops; the backward walk reads the rows after it.
    if (forward != SQLITE_DONE) {
        SqliteStatement backward(db, kSelectEntriesFromTheEnd);
        if (backward.prepared()) {
            Values fromTheEnd;
            readRows(backward, fromTheEnd);
            // merge adds only keys that are not there yet, so the forward value wins. With keys a
            // to j and d to f on a damaged page, the forward walk gives a to c, the backward walk
            // j to g, and seven of ten entries survive.
            into.merge(fromTheEnd);
        }
    }
    // Success means the file could be opened and its table queried; it may still have yielded no
    // entries.
    return true;
}

void SqliteStore::replaceDamaged(const std::string& damage) {
    close();
    Values readable;
    std::string failure;
    // This must come before the move, while the log still lies beside the file under its name. If
    // nothing can be read, readable stays empty and the fresh store starts without entries.
    readWhatCanBeRead(filePath_, readable, failure);
    values_.clear();
    if (!moveAside(damage)) {
        values_ = std::move(readable);
        engine::Log::writef("store: playing on with the %s that could still be read from it",
                    engine::counted(values_.size(), "entry", "entries").c_str());
        stopSaving("the damaged file cannot be moved aside");
        return;
    }
    std::string reason;
    OpenResult result = OpenResult::Unavailable;
    if (createPrivateFile(filePath_, reason)) result = tryOpen(reason);
    // tryOpen loads the fresh file into values_, so the rescued entries are put in after it, and
    // before their addresses are taken below.
    values_ = std::move(readable);
    if (result != OpenResult::Opened) {
        engine::Log::writef("store: cannot start a fresh store at %s (%s); playing on with the %s that could still "
                    "be read, without saving",
                    filePath_.c_str(), reason.c_str(), engine::counted(values_.size(), "entry", "entries").c_str());
        stopSaving(reason);
        return;
    }
    // These entries exist only in memory so far. Listing them all makes writeUnsaved store them in
    // one transaction, and if that fails they stay listed for the next try.
    for (auto& entry : values_) unsaved_.push_back(&entry);
    engine::Log::writef("store: copied the %s that could still be read from the damaged file into the fresh store",
                engine::counted(values_.size(), "entry", "entries").c_str());
    writeUnsaved();
}

bool SqliteStore::moveAside(const std::string& reason) {
    const std::string base = filePath_.string() + ".corrupt-" +
                             std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    // rename would silently replace an existing file, so a free name is looked for first: the base
    // name, then the same with ".1", ".2" and so on.
    for (int attempt = 1; pathExists(target); ++attempt) {
        target = base + "." + std::to_string(attempt);
    }

    // The database goes first: if it cannot be moved, its journal files are still in place beside
    // it.
    if (::rename(filePath_.c_str(), target.c_str()) != 0) {
        engine::Log::writef(
            "store: %s is damaged (%s) and cannot be moved aside (%s); playing on without saving",
            filePath_.c_str(), reason.c_str(), std::strerror(errno));
        return false;
    }
    // The journal files belong to the damaged file; a fresh store must never replay them.
    for (const char* suffix : {"-wal", "-shm"}) {
        // The suffix is added to the new name as well, so the log still belongs to the moved file
        // and recoverFrom can read both together.
        const std::string journal = filePath_.string() + suffix;
        if (pathExists(journal) && ::rename(journal.c_str(), (target + suffix).c_str()) != 0) {
            ::unlink(journal.c_str());
        }
    }
    engine::Log::writef("store: %s is damaged (%s); moved it aside to %s and starting a fresh store",
                filePath_.c_str(), reason.c_str(), target.c_str());
    return true;
}

void SqliteStore::stopSaving(const std::string& reason) {
    close();
    problem_ = reason;
    // No write was tried here, but with this set set() no longer attempts one at each change.
    writeFailureLogged_ = true;
}

void SqliteStore::close() {
    // SQLite cannot fully close a connection while statements on it remain. values_ and unsaved_
    // are not touched, so reading goes on after this.
    for (SqliteStatement* statement : {&begin_, &commit_, &rollback_, &upsert_}) *statement = SqliteStatement();
    db_.close();
}

std::optional<std::size_t> SqliteStore::recoverFrom(const std::filesystem::path& file,
                                                    std::string& failure) {
    Values found;
    // The other file is read completely before the first change, so a file that cannot be read
    // leaves this store as it was.
    if (!readWhatCanBeRead(file, found, failure)) return std::nullopt;
    engine::StoreBatch batch(*this);
    // An entry from the file replaces one with the same key here, and keys that the file lacks
    // stay. Values are moved out but the map keeps its size, so the count below is still right.
    for (auto& [key, value] : found) set(key, std::move(value));
    return found.size();
}

template <typename T>
const T* SqliteStore::find(const std::string& key) const {
    // A key kept under another type gives null just like a missing key, and the getter answers its
    // fallback. A value stored by setInt is not found by getInt64, for example.
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

bool SqliteStore::getBool(const std::string& key, bool fallback) const {
    const bool* value = find<bool>(key);
    return value != nullptr ? *value : fallback;
}

std::int32_t SqliteStore::getInt(const std::string& key, std::int32_t fallback) const {
    const std::int32_t* value = find<std::int32_t>(key);
    return value != nullptr ? *value : fallback;
}

std::int64_t SqliteStore::getInt64(const std::string& key, std::int64_t fallback) const {
    const std::int64_t* value = find<std::int64_t>(key);
    return value != nullptr ? *value : fallback;
}

float SqliteStore::getFloat(const std::string& key, float fallback) const {
    const float* value = find<float>(key);
    return value != nullptr ? *value : fallback;
}

std::string SqliteStore::getText(const std::string& key, const std::string& fallback) const {
    const std::string* value = find<std::string>(key);
    return value != nullptr ? *value : fallback;
}

// In this and the setters below, the parameter's exact type picks the alternative of Value and
// with it the type name written to the file.
void SqliteStore::setBool(const std::string& key, bool value) {
    set(key, value);
}
void SqliteStore::setInt(const std::string& key, std::int32_t value) {
    set(key, value);
}
void SqliteStore::setInt64(const std::string& key, std::int64_t value) {
    set(key, value);
}
void SqliteStore::setFloat(const std::string& key, float value) {
    set(key, value);
}
void SqliteStore::setText(const std::string& key, const std::string& value) {
    set(key, value);
}

void SqliteStore::set(const std::string& key, Value value) {
    // Values are compared together with their type, so changing an Int 5 to an Int64 5 counts as a
    // change and is written. A NaN is never equal to itself, so setting it again writes it again.
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(key, std::move(value)).first;
    } else if (found->second == value) {
        return;  // the file already holds it, or it is already waiting to be written
    } else {
        found->second = std::move(value);
    }
    unsaved_.push_back(&*found);
    // While writes fail, a value changed again and again would list its entry again and again.
    if (unsaved_.size() > 2 * values_.size()) listUnsavedOnce();
    // Once a write has failed, single changes wait for the next batch or flush, so a lock held
    // for long does not stall every change by the busy timeout.
    if (batchDepth_ == 0 && !writeFailureLogged_) writeUnsaved();
}

void SqliteStore::beginBatch() {
    // Batches nest: after two begins, the first commit only lowers the depth to 1 and the second
    // one writes the changes of both.
    ++batchDepth_;
}

void SqliteStore::commitBatch() {
    if (batchDepth_ == 0) {
        engine::Log::write("store: a batch was committed that was never begun; ignored");
        return;
    }
    if (--batchDepth_ == 0) writeUnsaved();
}

bool SqliteStore::copyTo(const std::filesystem::path& target, std::string& failure) {
    if (!db_.isOpen()) {
        failure = problem_.empty() ? "the saved tank is not open" : problem_;
        return false;
    }
    // The copy is made from the database, so entries that exist only in memory would be missing
    // from it. While an open batch holds changes flush() answers false, and no copy is made.
    if (!flush()) {
        failure = "the latest changes cannot be written (" + lastError_ + ")";
        return false;
    }
    const int code = vacuumInto(db_, target);
    if (code == SQLITE_DONE) return true;
    failure = db_.error(code);
    return false;
}

// Inside a batch the answer only tells whether nothing is waiting. Outside one a write is tried
// even after earlier failures, which makes this a way to retry.
bool SqliteStore::flush() {
    // An open batch is written whole by its commit, never half.
    if (batchDepth_ > 0) return unsaved_.empty();
    return writeUnsaved();
}

std::vector<std::string> SqliteStore::unsavedKeys() const {
    std::vector<std::string> keys;
    keys.reserve(unsaved_.size());
    for (const Values::value_type* entry : unsaved_) keys.push_back(entry->first);
    // The list may name one entry several times, and this const method cannot shorten it, so
    // duplicates are removed from the copied keys. Sorting brings them side by side for unique.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

void SqliteStore::listUnsavedOnce() {
    // The order is by address, not by time of change. That does no harm, since each address leads
    // to the entry's latest value.
    std::sort(unsaved_.begin(), unsaved_.end());
    unsaved_.erase(std::unique(unsaved_.begin(), unsaved_.end()), unsaved_.end());
}

bool SqliteStore::writeUnsaved() {
    // With nothing waiting the answer is true even when the connection is closed.
    if (unsaved_.empty()) return true;
    if (!db_.isOpen()) return false;

    // An entry changed three times is written once, with its last value, and adds one to
    // rowsWritten_ below.
    listUnsavedOnce();
    bool ok = step(begin_);
    for (auto entry = unsaved_.begin(); ok && entry != unsaved_.end(); ++entry) {
        ok = writeEntry((*entry)->first, (*entry)->second);
    }
    if (ok) ok = step(commit_);
    if (!ok) {
        // Kept aside because a failing rollback would put its own message into lastError_.
        const std::string failure = lastError_;
        // Autocommit is off only inside a transaction. It is on when BEGIN itself failed or SQLite
        // has already rolled back, as it may on a full disk, and ROLLBACK would then be an error.
        if (sqlite3_get_autocommit(db_.get()) == 0) step(rollback_);
        problem_ = failure;
        if (!writeFailureLogged_) {
            engine::Log::writef("store: cannot save to %s (%s); playing on with the changes kept in memory",
                        filePath_.c_str(), failure.c_str());
            writeFailureLogged_ = true;
        }
        // unsaved_ is left as it is, so the next try writes the whole set again and not just the
        // entries after the failure.
        return false;
    }
    if (writeFailureLogged_) {
        engine::Log::writef("store: saving to %s works again; the changes kept in memory are saved",
                    filePath_.c_str());
        // From here on set() writes single changes at once again.
        writeFailureLogged_ = false;
    }
    problem_.clear();
    // Counted after the commit, so rows of a transaction that was rolled back are not included.
    rowsWritten_ += unsaved_.size();
    unsaved_.clear();
    return true;
}

bool SqliteStore::writeEntry(const std::string& key, const Value& value) {
    upsert_.bindText(1, key);
    upsert_.bindText(2, engine::storedTypeName(static_cast<engine::StoredType>(value.index())));
    if (const bool* flag = std::get_if<bool>(&value)) {
        upsert_.bindInt64(3, *flag ? 1 : 0);
    } else if (const std::int32_t* integer = std::get_if<std::int32_t>(&value)) {
        upsert_.bindInt64(3, *integer);
    } else if (const std::int64_t* wide = std::get_if<std::int64_t>(&value)) {
        upsert_.bindInt64(3, *wide);
    } else if (const float* real = std::get_if<float>(&value)) {
        // Each float fits a double exactly, so it comes back unchanged. SQLite turns a NaN into
        // NULL, which readRows turns back into a NaN.
        upsert_.bindDouble(3, *real);
    } else {
        upsert_.bindText(3, std::get<std::string>(value));
    }
    const bool ok = step(upsert_);
    // Done after a failed step as well, so the next entry starts without values left over from
    // this one.
    upsert_.clearBindings();
    return ok;
}

bool SqliteStore::step(SqliteStatement& statement) {
    const int code = statement.step();
    const bool ok = code == SQLITE_DONE || code == SQLITE_ROW;
    if (!ok) lastError_ = db_.error(code);
    // The statements are reused for each transaction, so the reset is needed after a failure too;
    // without it a retry could not bind new values. On success lastError_ keeps its earlier text.
    statement.reset();
    return ok;
}

engine::StoredValue SqliteStore::storedValue(const std::string& key, const Value& value) {
    engine::StoredValue entry;
    entry.key = key;
    // The type travels beside the text, because the text alone is ambiguous: a Bool true and a
    // Text "true" both read "true".
    entry.type = static_cast<engine::StoredType>(value.index());
    if (const bool* flag = std::get_if<bool>(&value)) {
        entry.text = *flag ? "true" : "false";
    } else if (const std::int32_t* integer = std::get_if<std::int32_t>(&value)) {
        entry.text = std::to_string(*integer);
    } else if (const std::int64_t* wide = std::get_if<std::int64_t>(&value)) {
        entry.text = std::to_string(*wide);
    } else if (const float* real = std::get_if<float>(&value)) {
        entry.text = engine::formatFloat(*real);
    } else {
        entry.text = std::get<std::string>(value);
    }
    return entry;
}

// Built from memory, so changes that have not reached the file are included. Sorting by key gives
// the same order on each call, which the hash map does not promise.
std::vector<engine::StoredValue> SqliteStore::entries() const {
    std::vector<engine::StoredValue> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) result.push_back(storedValue(key, value));
    std::sort(result.begin(), result.end(),
              [](const engine::StoredValue& a, const engine::StoredValue& b) { return a.key < b.key; });
    return result;
}

}  // namespace sqlite
