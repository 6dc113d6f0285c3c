/*
 * These tests cover moving a saved tank in and out of a data directory: checking a candidate file,
 * importing it with a backup of the old tank, and exporting a copy. The fixture fills a data
 * directory with 63 entries, the tests craft source files with raw SQLite calls or plain bytes,
 * and the results are compared as text dumps or as a fingerprint of the directory's files.
 * Refusals are judged by their exact message and by the directory staying as it was. Times are
 * passed in, which keeps backup names predictable. The closing tests fork child processes to
 * obtain a process id that is gone and to deliver a real stop signal.
 */
#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <csignal>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/work_files.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/sqlite/store_transfer.h"
#include "save/save_key_table.h"
#include "support/emulation.h"
#include "support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using sqlite::SqliteStore;
using store_tests::ScratchDirectory;

// 2026-12-24 05:15:00 UTC.
constexpr std::int64_t kImportTime = 1798089300;
// This is kImportTime written out in UTC, so the two constants must be changed together.
constexpr const char* kBackupName = "store.sqlite3.before-import-20261224T051500Z";

// A file that cannot be opened reads as an empty string, so a caller that needs content has to
// check for it, as the refusal test does with its size assertion.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes can be read back as soon as the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file of a directory with its size and a hash of its bytes, to show that nothing changed.
std::map<std::string, std::pair<std::size_t, std::size_t>> filesIn(const fs::path& directory) {
    std::map<std::string, std::pair<std::size_t, std::size_t>> files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        // Subdirectories are neither listed nor entered, so a snapshot covers just the files
        // directly in the directory.
        if (!entry.is_regular_file()) continue;
        const std::string bytes = readBytes(entry.path());
        // The map sorts by name, so two snapshots compare equal whatever order the directory is
        // read in. The hashes are meant for comparison within one run; std::hash promises nothing
        // across runs.
        files[entry.path().filename().string()] = {bytes.size(), std::hash<std::string>{}(bytes)};
    }
    return files;
}

// The entries of the store in a data directory as `store dump` shows them.
std::string dumped(const fs::path& directory) {
    const SqliteStore store(directory, SqliteStore::Access::Inspect);
    std::string text;
    for (const engine::StoredValue& entry : store.entries()) {
        // Keys and texts go in unescaped, so a tab or line break in them appears raw. That is
        // enough for comparing two dumps, but a dump cannot always be split back into entries.
        text += entry.key + " " + engine::storedTypeName(entry.type) + " " + entry.text + "\n";
    }
    return text;
}

// A database made with plain SQL, as another program (or a hand-edited tank) would make it.
void makeDatabase(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed assertion leaves just this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // A mere expectation, so that the message is freed and the database closed even when the SQL
    // fails. The message belongs to SQLite and has to go back through sqlite3_free, which accepts
    // null.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The main file of a store kept in WAL mode, copied while every change is still in its -wal
// file, as a file picked without the -wal beside it.
void makeWalOnlyStore(const fs::path& file) {
    const fs::path writer = file.parent_path() / "writer.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(writer.c_str(), &db), SQLITE_OK);
    // With automatic checkpoints off, the table and its row stay in the -wal file, while the main
    // file is already marked as being in WAL mode.
    const std::string sql = std::string("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; ") +
                            SqliteStore::kCreateTable + "; INSERT INTO entries(key, type, value) VALUES ('POSSESS_COIN', 'int', 5)";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // The copy has to be made before the close: closing the last connection moves the log into the
    // main file, and the copy would then be a complete tank.
    fs::copy_file(writer, file);
    sqlite3_close(db);
}

// A store file holding the game's table and these rows (SQL value lists).
void makeStoreFile(const fs::path& file, const std::string& rows) {
    // The rows are pasted into the SQL as they are, so a test can store a type name or a value
    // that SqliteStore itself would not write.
    makeDatabase(file, std::string(SqliteStore::kCreateTable) + "; INSERT INTO entries(key, type, value) VALUES " + rows);
}

// Turns the one character that a file's expressions build into a billion, once its rows are in.
constexpr const char* kHugeSchema =
    "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, ', 1,', ', 1000000000,')";

// Calls the real import with the game's own key table and a fixed time. As the time is the same on
// every call, two imports into one directory compete for the same backup name.
sqlite::StoreImport import(const fs::path& directory, const fs::path& file, bool force = false,
                           std::int64_t now = kImportTime) {
    return sqlite::importStoreFile(directory, file, SaveKeyTable::typesReadOf, force, now);
}

class StoreTransferTest : public ::testing::Test {
protected:
    // Builds the tank that the tests start from: 3 single entries and 2 for each of 30 slots, 63
    // in all. The counts in the expected messages depend on this, and the refusal test needs
    // enough entries for an export to go past its first 4096 bytes.
    void SetUp() override {
        fs::create_directories(data_);
        SqliteStore store(data_);
        // Declared after the store, so it is destroyed first and the batch ends while the store is
        // still open.
        engine::StoreBatch batch(store);
        store.setInt("POSSESS_COIN", 120);
        store.setInt64("EXIT_TIME", 1773144000);
        store.setText("BAIT_ICON_PATH", "Image/Bait/Bait_2.png");
        for (int slot = 0; slot < 30; ++slot) {
            store.setInt("WF" + std::to_string(slot) + "_EXISTANCE_KEY", slot % 7);
            store.setInt64("WF" + std::to_string(slot) + "_ROT", 1773158400 + slot);
        }
    }

    // Exports the fixture's tank without overwriting, so the name must not be in use yet. It
    // returns a value and therefore can only record a failure, not stop the test.
    fs::path exported(const std::string& name) {
        const fs::path file = scratch_.path() / name;
        const sqlite::StoreExport result = sqlite::exportStoreFile(data_, file, false);
        EXPECT_TRUE(result.done) << result.message;
        return file;
    }

    // Must stay above data_, whose initialiser reads its path; members are initialised in the
    // order of their declaration.
    ScratchDirectory scratch_;
    fs::path data_ = scratch_.path() / "data";
};

// Every type, and values that are easy to lose on the way: extremes, a NaN, texts with tabs,
// line breaks and a NUL byte.
TEST_F(StoreTransferTest, AnExportImportedIntoAFreshDirectoryHoldsEveryEntryAsItWas) {
    {
        SqliteStore store(data_);
        engine::StoreBatch batch(store);
        store.setBool("WF3_REGISTER", true);
        store.setBool("WF4_REGISTER", false);
        store.setInt("FIRST_TIME", std::numeric_limits<std::int32_t>::min());
        store.setInt64("BAIT_END_TIME", std::numeric_limits<std::int64_t>::max());
        store.setFloat("MUSIC_VOLUME", 0.1f);
        store.setFloat("HIGHEST", FLT_MAX);
        store.setFloat("NOT_A_NUMBER", std::numeric_limits<float>::quiet_NaN());
        const char note[] = "tab\there\nnew line and a NUL \0 byte";
        // sizeof counts the NUL in the middle as well as the one that ends the literal;
        // subtracting 1 drops the latter and keeps the former.
        store.setText("NOTE", std::string(note, sizeof note - 1));
    }
    const fs::path file = exported("tank.sqlite3");
    const fs::path fresh = scratch_.path() / "fresh";

    // Forced, so that the outcome depends on how values are carried and not on whether the game
    // uses every key made up here.
    const sqlite::StoreImport result = import(fresh, file, true);
    ASSERT_TRUE(result.done) << result.message;
    // Comparing dumps as text also covers the NaN, which would not compare equal to itself as a
    // float. The 71 entries in the message are the fixture's 63 and the 8 added above.
    EXPECT_EQ(dumped(fresh), dumped(data_));
    EXPECT_EQ(result.message, "Imported the tank from " + file.string() + " (71 entries) into " + fresh.string() +
                                  "; there was no saved tank before, so no backup was kept.");
    EXPECT_TRUE(result.backup.empty());
    // The count of one also rules out a -wal or journal file left beside the new store.
    EXPECT_EQ(filesIn(fresh).size(), 1u) << "no backup and no work file is left";
    struct stat status {};
    ASSERT_EQ(::stat((fresh / SqliteStore::kFileName).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Opened in the ordinary way, unlike the dumps, to show that the imported file can be written
    // as well as read.
    SqliteStore played(fresh);
    EXPECT_EQ(played.getInt("POSSESS_COIN"), 120);
    played.setInt("POSSESS_COIN", 130);
    EXPECT_TRUE(played.flush()) << "the game writes on to the imported store";
}

TEST_F(StoreTransferTest, ARefusedFileChangesNothingAndSaysWhy) {
    // A fixed seed gives the same bytes on each run, so this case cannot turn by chance into a
    // file with a valid start.
    std::mt19937 noise(7);
    std::string randomBytes(4096, '\0');
    for (char& byte : randomBytes) byte = static_cast<char>(noise());
    const std::string exportBytes = readBytes(exported("whole.sqlite3"));
    // The cases below cut the export at byte 4096 and overwrite bytes after it, so a smaller
    // export would make them meaningless.
    ASSERT_GT(exportBytes.size(), 4096u);
    // The first page holds the header and the schema; past it lie the entries.
    std::string damagedBytes = exportBytes;
    // Overwrites bytes 4096 to 4159 and keeps the length, so the size still agrees with the header
    // and the file has to be recognised as damaged rather than incomplete.
    for (std::size_t i = 4096; i < 4096 + 64; ++i) damagedBytes[i] = '\x55';

    // A file to build, the start of the refusal expected for it, and whether forcing the import
    // would get past that refusal.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;  // what the refusal says after the file's name
        // In the list below this is true just for complaints about keys or about the type a key is
        // kept as. A broken or foreign file stays refused.
        bool forcible = false;
    };
    // Each name also becomes a file name in the scratch directory, so names must differ. Two of
    // the files are used again after the loop, where they are imported by force.
    const std::vector<Case> cases = {
        {"empty", [](const fs::path& f) { writeBytes(f, ""); }, " is empty, so it holds no saved tank."},
        {"random bytes", [&](const fs::path& f) { writeBytes(f, randomBytes); },
         " is not a saved tank: it is not an SQLite database."},
        {"cut short", [&](const fs::path& f) { writeBytes(f, exportBytes.substr(0, 4096)); },
         " is incomplete: it holds 4096 of the " + std::to_string(exportBytes.size()) +
             " bytes its header announces."},
        {"a header only", [&](const fs::path& f) { writeBytes(f, exportBytes.substr(0, 60)); },
         " is incomplete: it holds only 60 bytes, fewer than the header of a database."},
        {"one byte", [&](const fs::path& f) { writeBytes(f, "S"); },
         " is incomplete: it holds only 1 byte, fewer than the header of a database."},
        {"damaged", [&](const fs::path& f) { writeBytes(f, damagedBytes); },
         " is damaged, so it cannot be imported"},
        {"another program's", [](const fs::path& f) { makeDatabase(f, "CREATE TABLE notes(id, body)"); },
         " holds no saved tank: it has no table of entries (it may be another program's database)."},
        {"its changes in a -wal file", [](const fs::path& f) { makeWalOnlyStore(f); },
         " holds no saved tank by itself: it is kept in WAL mode and its changes are still in the file \""},
        {"a view called entries",
         [](const fs::path& f) { makeDatabase(f, "CREATE VIEW entries AS SELECT 1 AS key, 2 AS type, 3 AS value"); },
         " holds no saved tank: it has no table of entries (it may be another program's database)."},
        {"other columns",
         [](const fs::path& f) { makeDatabase(f, "CREATE TABLE entries(key, type, data)"); },
         " holds no saved tank: its table of entries has no column \"value\" (it may be another program's "
         "database)."},
        {"unreadable value", [](const fs::path& f) { makeStoreFile(f, "('POSSESS_COIN', 'int', 'lots')"); },
         " holds the entry \"POSSESS_COIN\" whose value does not fit its type, so the game could not read it."},
        {"unknown type", [](const fs::path& f) { makeStoreFile(f, "('A', 'blob', x'00'), ('B\n', 'big', 1)"); },
         " holds the entry \"A\" (and 1 more such entry) whose value does not fit its type, so the game could "
         "not read it."},
        {"unknown types", [](const fs::path& f) { makeStoreFile(f, "('A', 'blob', 0), ('B', 'big', 1), ('C', 'x', 2)"); },
         " holds the entry \"A\" (and 2 more such entries) whose value does not fit its type"},
        // A column computed when read: the integrity check would build a gigabyte of text per row.
        // (The rows go in while it computes one character; then the schema says a billion.)
        {"a computed column",
         [](const fs::path& f) {
             // kHugeSchema replaces the text ", 1," in the stored schema. Here that is the
             // precision in printf('%.*c', 1, 'x'), which says how often the character is
             // repeated, so pad becomes a billion characters long. The inserted rows are not
             // schema text and keep their values.
             makeDatabase(f, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, "
                             "pad TEXT GENERATED ALWAYS AS (printf('%.*c', 1, 'x')) VIRTUAL) WITHOUT ROWID;"
                             "INSERT INTO entries(key, type, value) VALUES ('POSSESS_COIN', 'int', 5),"
                             "('FIRST_TIME', 'int', 1);" + std::string(kHugeSchema));
         },
         " is not a saved tank: its table of entries has the computed or hidden column \"pad\", which a saved tank "
         "never has."},
        {"a huge indexed expression",
         [](const fs::path& f) {
             // The same trick on an index expression. The row is inserted first, while its index
             // entry is still one character long; the schema then claims a length that a check of
             // the index would have to compute again.
             makeDatabase(f, std::string(SqliteStore::kCreateTable) +
                                 "; CREATE INDEX pad ON entries(printf('%.*c', 1, key));"
                                 "INSERT INTO entries VALUES ('POSSESS_COIN', 'int', 5);" + kHugeSchema);
         },
         " is not a saved tank: its table of entries has the index \"pad\" of its own, which a saved tank never "
         "has."},
        {"wrong type",
         [](const fs::path& f) { makeStoreFile(f, "('POSSESS_COIN', 'text', '5'), ('BAIT_ICON_PATH', 'int', 2)"); },
         " keeps \"BAIT_ICON_PATH\" as int, but the game reads it as text (and 1 more key of the wrong type).", true},
        {"the language as a number", [](const fs::path& f) { makeStoreFile(f, "('LANGUAGE', 'int', 1)"); },
         " keeps \"LANGUAGE\" as int, but the game reads it as text.", true},
        {"a time as text", [](const fs::path& f) { makeStoreFile(f, "('EXIT_TIME', 'text', 'noon')"); },
         " keeps \"EXIT_TIME\" as text, but the game reads it as int64 or int.", true},
        {"unknown key",
         [](const fs::path& f) { makeStoreFile(f, "('POSSESS_COIN', 'int', 5), ('NOT_A_GAME_KEY\t', 'int', 1)"); },
         " holds the key \"NOT_A_GAME_KEY\\x09\", which the game does not use.", true},
        {"far too large",
         [&](const fs::path& f) {
             // The file starts as a sound export and is padded with zeros to 5 MiB, so its size is
             // the one thing that changed and the size limit has to be what refuses it.
             writeBytes(f, exportBytes);
             fs::resize_file(f, 5 * 1024 * 1024);
         },
         " is 5.0 MiB, more than a saved tank can be (4 MiB at most), so it was not read."},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, " is a folder, not a saved tank."},
    };
    // Taken once for the whole loop: as no refusal may leave a trace, the same snapshot must still
    // hold after every case.
    const auto before = filesIn(data_);
    for (const Case& c : cases) {
        const fs::path file = scratch_.path() / c.name;
        c.make(file);
        // Each file is judged twice, by the check alone and then by the import, and both must give
        // the same reason and the same answer on forcing.
        const sqlite::StoreFileCheck check = sqlite::checkStoreFile(file, SaveKeyTable::typesReadOf, false);
        EXPECT_FALSE(check.accepted) << c.name;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. Some reasons in the list are cut off before details such as SQLite's own
        // wording.
        EXPECT_EQ(check.reason.rfind(file.string() + c.reason, 0), 0u) << c.name << ": " << check.reason;
        EXPECT_EQ(check.forcible, c.forcible) << c.name;

        const sqlite::StoreImport result = import(data_, file);
        EXPECT_FALSE(result.done) << c.name;
        EXPECT_EQ(result.message, check.reason) << c.name;
        EXPECT_EQ(result.forcible, c.forcible) << c.name;
        EXPECT_EQ(filesIn(data_), before) << c.name;
    }
    const sqlite::StoreImport missing = import(data_, scratch_.path() / "nothing here");
    EXPECT_EQ(missing.message, "There is no file at " + (scratch_.path() / "nothing here").string() + ".");
    // Importing the live store would make one file both source and target, so it is recognised and
    // refused by its path.
    const sqlite::StoreImport itself = import(data_, data_ / SqliteStore::kFileName);
    EXPECT_EQ(itself.message, (data_ / SqliteStore::kFileName).string() +
                                  " is the saved tank itself, so there is nothing to import.");
    EXPECT_EQ(filesIn(data_), before);

    // Keys are refused only so that a slip is noticed: forced, they are imported as they are.
    for (const char* forced : {"wrong type", "unknown key"}) {
        // The imports run one after the other into the same directory, and each replaces the tank
        // as a whole. The dump below therefore holds the second file's rows alone, with nothing
        // left of BAIT_ICON_PATH from the first.
        const sqlite::StoreImport result = import(data_, scratch_.path() / forced, true);
        EXPECT_TRUE(result.done) << forced << ": " << result.message;
    }
    EXPECT_EQ(dumped(data_), "NOT_A_GAME_KEY\t int 1\nPOSSESS_COIN int 5\n");
}

// A store from before times took 64 bits keeps some of them as 32-bit integers for good (a kind
// found long ago keeps its day); the game reads those, so they are no reason to refuse a tank.
// Whatever else the file holds is never evaluated: a CHECK constraint, another table's index on
// an expression. Each would build a gigabyte of text per row.
TEST_F(StoreTransferTest, CostlyExpressionsBesideTheEntriesAreNeverEvaluated) {
    const fs::path file = scratch_.path() / "costly.sqlite3";
    // The rows go in while the expressions still build one character; the last statement then
    // raises both to a billion. With 200 rows in notes, evaluating the index even once per row
    // would be plain from the time and memory it takes. Unlike the computed column and the index
    // in the refusal test, nothing here adds a column or an index to entries, so the file is
    // accepted.
    makeDatabase(file, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
                       " value CHECK (length(printf('%.*c', 1, 'x')) > 0)) WITHOUT ROWID;"
                       "CREATE TABLE notes(body);"
                       "INSERT INTO entries VALUES ('POSSESS_COIN', 'int', 5), ('FIRST_TIME', 'int', 1);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                       " INSERT INTO notes SELECT i FROM n;"
                       "CREATE INDEX costly ON notes(printf('%.*c', 1, body));" + std::string(kHugeSchema));
    const sqlite::StoreImport result = import(data_, file);
    ASSERT_TRUE(result.done) << result.message;
    EXPECT_EQ(dumped(data_), "FIRST_TIME int 1\nPOSSESS_COIN int 5\n");
}

TEST_F(StoreTransferTest, TimesKeptAs32BitIntegersByAnOlderStoreAreImported) {
    const fs::path older = scratch_.path() / "older.sqlite3";
    // 1773144000 is below 2^31, so it fits the 32-bit type. The import keeps each entry's type:
    // EXIT_TIME stays int in the dump, although the fixture had stored it as int64.
    makeStoreFile(older, "('EXIT_TIME', 'int', 1773144000), ('WF3_REGISTER_DAY', 'int', 1600000000), "
                         "('BAIT_END_TIME', 'int64', 1773147600), ('POSSESS_COIN', 'int', -40)");
    const sqlite::StoreImport result = import(data_, older);
    ASSERT_TRUE(result.done) << result.message;
    EXPECT_EQ(dumped(data_), "BAIT_END_TIME int64 1773147600\nEXIT_TIME int 1773144000\nPOSSESS_COIN int -40\n"
                             "WF3_REGISTER_DAY int 1600000000\n")
        << "values are taken as they are; the game applies its own limits";
}

// The player's language choice travels with the tank.
TEST_F(StoreTransferTest, TheChosenLanguageIsImported) {
    const fs::path file = scratch_.path() / "english.sqlite3";
    // Kept as text, the type in which the game reads this key, so no force is needed. The same key
    // kept as an int is among the refused cases above.
    makeStoreFile(file, "('LANGUAGE', 'text', 'en'), ('POSSESS_COIN', 'int', 7)");
    const sqlite::StoreImport result = import(data_, file);
    ASSERT_TRUE(result.done) << result.message;
    EXPECT_EQ(dumped(data_), "LANGUAGE text en\nPOSSESS_COIN int 7\n");
}

// SQLite keeps text as UTF-8 or UTF-16, whichever the file was made with; both are sound tanks.
TEST_F(StoreTransferTest, AStoreWrittenInUtf16IsImportedWithItsTexts) {
    const fs::path utf16 = scratch_.path() / "utf16.sqlite3";
    // The encoding has to be set before the first table is created, because SQLite fixes it at
    // that point and ignores later changes.
    makeDatabase(utf16, std::string("PRAGMA encoding = 'UTF-16le'; ") + SqliteStore::kCreateTable +
                            "; INSERT INTO entries(key, type, value) VALUES ('BAIT_ICON_PATH', 'text', "
                            "'Image/Bait/Bait_3.png'), ('POSSESS_COIN', 'int', 12)");
    const sqlite::StoreImport result = import(data_, utf16);
    ASSERT_TRUE(result.done) << result.message;
    EXPECT_EQ(dumped(data_), "BAIT_ICON_PATH text Image/Bait/Bait_3.png\nPOSSESS_COIN int 12\n");
}

TEST_F(StoreTransferTest, TheBackupOfAnImportBringsTheOldTankBack) {
    // Saved as text, since the import below replaces the store that it was read from.
    const std::string oldTank = dumped(data_);
    const fs::path other = scratch_.path() / "other.sqlite3";
    makeStoreFile(other, "('POSSESS_COIN', 'int', 9), ('FIRST_TIME', 'int', 1)");

    const sqlite::StoreImport first = import(data_, other);
    ASSERT_TRUE(first.done) << first.message;
    EXPECT_EQ(first.backup, data_ / kBackupName);
    EXPECT_EQ(first.message, "Imported the tank from " + other.string() + " (2 entries) into " + data_.string() +
                                 "; the tank that was there is kept as " + (data_ / kBackupName).string() + ".");
    EXPECT_EQ(dumped(data_), "FIRST_TIME int 1\nPOSSESS_COIN int 9\n");

    // The same second again: the first backup is kept and the second gets a name of its own.
    const sqlite::StoreImport back = import(data_, first.backup);
    ASSERT_TRUE(back.done) << back.message;
    EXPECT_EQ(back.backup, data_ / (std::string(kBackupName) + ".1"));
    EXPECT_EQ(dumped(data_), oldTank);
    // A backup used as a source is not used up: it can be imported again.
    EXPECT_TRUE(fs::exists(first.backup));
}

// A game that stopped without closing its store leaves committed changes in the write-ahead
// log: the backup keeps them, and the new store must not have them applied to it.
TEST_F(StoreTransferTest, TheOldStoresJournalGoesToTheBackupAndNeverIntoTheNewStore) {
    const fs::path crashed = scratch_.path() / "crashed";
    fs::create_directories(crashed);
    {
        const fs::path live = data_ / SqliteStore::kFileName;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
        // Turning automatic checkpoints off keeps the update in the log. The main file still says
        // 120, so 777 can be seen only by reading both files together.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                               "UPDATE entries SET value = 777 WHERE key = 'POSSESS_COIN'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // What the disk holds at the moment of a crash: the file and its log.
        ASSERT_TRUE(fs::exists(live.string() + "-wal"));
        // Both files are copied while the connection is open. Closing it first would merge the log
        // into the main file and remove it, and there would be no crash left to imitate.
        fs::copy_file(live, crashed / SqliteStore::kFileName);
        fs::copy_file(live.string() + "-wal", crashed / (std::string(SqliteStore::kFileName) + "-wal"));
        sqlite3_close(db);
    }
    const std::string crashedTank = dumped(crashed);
    // Confirms the setup: the copied pair does yield 777. Without this the comparison at the end
    // could pass on a tank that had lost its log from the start.
    ASSERT_NE(crashedTank.find("POSSESS_COIN int 777\n"), std::string::npos);
    const fs::path other = scratch_.path() / "other.sqlite3";
    makeStoreFile(other, "('POSSESS_COIN', 'int', 9)");

    const sqlite::StoreImport result = import(crashed, other);
    ASSERT_TRUE(result.done) << result.message;
    // The old log carries the new store's file name with -wal added, so if it stayed there SQLite
    // would take it for the new store's log.
    EXPECT_FALSE(fs::exists(crashed / (std::string(SqliteStore::kFileName) + "-wal")));
    EXPECT_EQ(dumped(crashed), "POSSESS_COIN int 9\n");
    // Importing the backup has to bring back 777 and not 120, which shows that the backup includes
    // what was only in the log.
    ASSERT_TRUE(import(crashed, result.backup).done);
    EXPECT_EQ(dumped(crashed), crashedTank);
}

TEST_F(StoreTransferTest, ExportCopiesWhileTheGamePlaysAndLeavesItsStoreAlone) {
    const fs::path live = data_ / SqliteStore::kFileName;
    // Stays open to the end of the test, as a running game would, so the exports work beside a
    // live connection.
    SqliteStore playing(data_);
    playing.setInt("POSSESS_COIN", 555);  // only in the write-ahead log so far
    // Both files are remembered byte for byte. An export that moved the log into the main file
    // would lose no data, yet it would change these bytes and fail the test.
    const std::string fileBefore = readBytes(live);
    const std::string logBefore = readBytes(live.string() + "-wal");

    const fs::path file = scratch_.path() / "tank.sqlite3";
    const sqlite::StoreExport result = sqlite::exportStoreFile(data_, file, false);
    ASSERT_TRUE(result.done) << result.message;
    EXPECT_EQ(result.message, "Exported the saved tank (63 entries) to " + file.string() + ".");
    EXPECT_EQ(readBytes(live), fileBefore);
    EXPECT_EQ(readBytes(live.string() + "-wal"), logBefore);
    const fs::path elsewhere = scratch_.path() / "elsewhere";
    ASSERT_TRUE(import(elsewhere, file).done);
    // The value was only in the log when the export was made, so finding it here shows that the
    // copy was read through the log. The entry count stays 63 because an existing key was
    // overwritten.
    EXPECT_NE(dumped(elsewhere).find("POSSESS_COIN int 555\n"), std::string::npos);
    playing.setInt("POSSESS_COIN", 556);
    EXPECT_TRUE(playing.flush()) << "the game writes on beside the export";

    // Through the game's own connection, for a store that keeps its file to itself.
    const fs::path second = scratch_.path() / "second.sqlite3";
    // This overload takes the open store in place of its directory. The value 556 was written
    // after the first export, so it tells the second copy from the first.
    const sqlite::StoreExport through = sqlite::exportStoreFile(playing, second, false);
    ASSERT_TRUE(through.done) << through.message;
    ASSERT_TRUE(import(elsewhere, second).done);
    EXPECT_NE(dumped(elsewhere).find("POSSESS_COIN int 556\n"), std::string::npos);
}

// An old store that is damaged is kept as it is; one that another program holds locked is no
// reason to move it: the import waits for another time.
TEST_F(StoreTransferTest, AnOldStoreThatCannotBeCopiedIsKeptAsItIsOrLeftAlone) {
    const fs::path live = data_ / SqliteStore::kFileName;
    const fs::path other = scratch_.path() / "other.sqlite3";
    makeStoreFile(other, "('POSSESS_COIN', 'int', 9)");
    {
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(live.c_str(), &holder), SQLITE_OK);
        // No key in the fixture is called FIRST, so the update changes no row, but it still takes
        // the write lock. Exclusive locking mode then keeps that lock after the statement ends,
        // until the connection is closed.
        ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; UPDATE entries SET value = 1 WHERE key = 'FIRST'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Taken after the lock is held, so any file the holder itself creates is in both
        // snapshots.
        const auto before = filesIn(data_);
        const sqlite::StoreImport refused = import(data_, other);
        EXPECT_FALSE(refused.done);
        EXPECT_EQ(refused.message, "Nothing was imported: the saved tank in " + data_.string() +
                                       " cannot be kept as a backup (database is locked).");
        EXPECT_EQ(filesIn(data_), before);
        sqlite3_close(holder);
    }
    // The lock is gone, but the store is no longer a database and cannot be copied by SQLite. The
    // backup must then hold exactly these bytes, so that nothing of the player's is thrown away.
    writeBytes(live, "no longer a database, but the player's");
    const sqlite::StoreImport result = import(data_, other);
    ASSERT_TRUE(result.done) << result.message;
    EXPECT_EQ(readBytes(result.backup), "no longer a database, but the player's");
    EXPECT_EQ(dumped(data_), "POSSESS_COIN int 9\n");
}

TEST_F(StoreTransferTest, ExportRefusesToOverwriteUnlessAskedAndNeverTheStoreItself) {
    const fs::path file = scratch_.path() / "tank.sqlite3";
    writeBytes(file, "a file of the player's");
    const sqlite::StoreExport kept = sqlite::exportStoreFile(data_, file, false);
    EXPECT_FALSE(kept.done);
    // Marks a refusal that the overwrite flag lifts, as the next export shows by replacing the
    // same file.
    EXPECT_TRUE(kept.forcible);
    EXPECT_EQ(kept.message, file.string() + " already exists and was left as it is.");
    EXPECT_EQ(readBytes(file), "a file of the player's");
    ASSERT_TRUE(sqlite::exportStoreFile(data_, file, true).done);
    EXPECT_TRUE(sqlite::checkStoreFile(file, SaveKeyTable::typesReadOf, false).accepted);

    const auto before = filesIn(data_);
    const fs::path live = data_ / SqliteStore::kFileName;
    // The store is recognised under its own name, by its log, and through a detour with "..", so
    // comparing the paths as plain text would not be enough. Overwriting is allowed in each call
    // and still does not help.
    for (const fs::path& target : {live, fs::path(live.string() + "-wal"), data_ / ".." / "data" / "store.sqlite3"}) {
        const sqlite::StoreExport refused = sqlite::exportStoreFile(data_, target, true);
        EXPECT_FALSE(refused.done) << target;
        EXPECT_EQ(refused.message, target.string() + " is the saved tank itself, which an export never overwrites.");
    }
    const sqlite::StoreExport folder = sqlite::exportStoreFile(data_, scratch_.path(), true);
    EXPECT_EQ(folder.message, scratch_.path().string() + " is a folder; give the name of the file to write.");
    EXPECT_EQ(filesIn(data_), before);
    // Counts every entry, directories included, so a partial file left by any of the refused
    // exports would raise the number.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch_.path()), fs::directory_iterator()), 2)
        << "the data directory and the one export: no partial file is left";

    // The directory is never created. An export from it has to report that there is no tank and
    // must not leave an empty file at the target.
    const fs::path empty = scratch_.path() / "empty";
    const sqlite::StoreExport nothing = sqlite::exportStoreFile(empty, scratch_.path() / "none.sqlite3", false);
    EXPECT_EQ(nothing.message, "There is no saved tank in " + empty.string() + " yet, so nothing was exported.");
    EXPECT_FALSE(fs::exists(scratch_.path() / "none.sqlite3"));
}

// As root an export could replace /dev/null with a file; a FIFO or a socket of another program
// would be cut off. Only a regular file is replaced, and a link is written through.
TEST_F(StoreTransferTest, ExportWithOverwriteReplacesOnlyARegularFileAndWritesThroughALink) {
    const fs::path fifo = scratch_.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path socketPath = scratch_.path() / "socket";
    // Binding a Unix socket creates an entry in the file system, which gives the test a socket
    // file. The descriptor stays open during the loop, like one that another program is using.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const fs::path linkToFifo = scratch_.path() / "link-to-fifo";
    fs::create_symlink(fifo, linkToFifo);

    // Looks at the path itself without following links, so a link that had been replaced by a
    // regular file would show as a change.
    const auto kindOf = [](const fs::path& p) { return fs::symlink_status(p).type(); };
    // The link to the FIFO checks that the target is judged by what it leads to. A link to a
    // regular file is accepted further down.
    for (const fs::path& special : {fs::path("/dev/null"), fs::path("/dev/full"), fifo, socketPath, linkToFifo}) {
        const fs::file_type before = kindOf(special);
        const sqlite::StoreExport refused = sqlite::exportStoreFile(data_, special, true);
        EXPECT_FALSE(refused.done) << special;
        // Overwriting was already allowed here, so the result must not suggest that asking for it
        // would help.
        EXPECT_FALSE(refused.forcible) << special;
        EXPECT_EQ(refused.message, special.string() + " is not a regular file (it is a device, a FIFO, a socket or the "
                                                      "like), so the export left it as it is; give the name of a file to write.");
        EXPECT_EQ(kindOf(special), before) << special;
    }
    ::close(listener);

    // A tank file linked into a synced folder: the link stays, the file it points to is new.
    const fs::path synced = scratch_.path() / "synced";
    fs::create_directory(synced);
    writeBytes(synced / "tank.sqlite3", "the old copy");
    const fs::path link = scratch_.path() / "tank.sqlite3";
    fs::create_symlink(synced / "tank.sqlite3", link);
    // Overwriting is allowed because the file behind the link exists. The message names both the
    // link that was given and the file that was really written.
    const sqlite::StoreExport through = sqlite::exportStoreFile(data_, link, true);
    ASSERT_TRUE(through.done) << through.message;
    EXPECT_EQ(through.message, "Exported the saved tank (63 entries) to " + link.string() + ", written through the link to " +
                                   (synced / "tank.sqlite3").string() + ".");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(sqlite::checkStoreFile(synced / "tank.sqlite3", SaveKeyTable::typesReadOf, false).accepted);
    // Counted in the folder the link points to, where the new file was put in place; a temporary
    // file left there would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(synced), fs::directory_iterator()), 1) << "no work file is left";
}

// A tank carried with the write-ahead log of a game that was killed holds what the log holds.
TEST_F(StoreTransferTest, ATankBesideItsWriteAheadLogIsImportedWithIt) {
    const fs::path carried = scratch_.path() / "carried";
    fs::create_directories(carried);
    const fs::path live = data_ / SqliteStore::kFileName;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
        // As in the crash test, the new value is kept in the log alone, and the pair is copied
        // before the close can merge it.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                               "UPDATE entries SET value = 7777 WHERE key = 'POSSESS_COIN'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        fs::copy_file(live, carried / SqliteStore::kFileName);
        fs::copy_file(live.string() + "-wal", carried / "store.sqlite3-wal");
        sqlite3_close(db);
    }
    const fs::path file = carried / SqliteStore::kFileName;
    // Opening a store in WAL mode usually creates an extra -shm file beside it, so this snapshot
    // would also reveal a source that was opened where it lies.
    const auto carriedBefore = filesIn(carried);
    const fs::path fresh = scratch_.path() / "fresh";
    EXPECT_TRUE(sqlite::checkStoreFile(file, SaveKeyTable::typesReadOf, false).accepted);
    const sqlite::StoreImport result = import(fresh, file);
    ASSERT_TRUE(result.done) << result.message;
    EXPECT_EQ(result.message, "Imported the tank from " + file.string() + " together with its write-ahead log " +
                                  file.string() + "-wal (63 entries) into " + fresh.string() +
                                  "; there was no saved tank before, so no backup was kept.");
    // 7777 is only in the log and the main file alone still says 120, so this shows that the log
    // was taken along.
    EXPECT_NE(dumped(fresh).find("POSSESS_COIN int 7777\n"), std::string::npos);
    EXPECT_EQ(filesIn(carried), carriedBefore) << "the carried files are read, never changed";
    EXPECT_EQ(filesIn(fresh).size(), 1u);

    // A log that cannot be read is no reason to take the stale file alone.
    fs::remove(carried / "store.sqlite3-wal");
    // A directory with the log's name can be found but not read as a log. The import must refuse
    // here, since going on without it would quietly bring back the older value.
    fs::create_directory(carried / "store.sqlite3-wal");
    const sqlite::StoreImport refused = import(scratch_.path() / "other", file);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.message, file.string() + "-wal, the write-ahead log beside " + file.string() +
                                   ", is not a regular file, so the tank cannot be read whole; move it away to take "
                                   "the file alone.");
}

// What a killed import or export left is removed at the next one, once its process is gone;
// files of a process that still runs, and names that only look alike, stay.
TEST_F(StoreTransferTest, WorkFilesOfAProcessThatIsGoneAreRemovedAtTheNextRun) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kForkedChildHangs;
    // The child ends at once, which supplies a process id that did exist and is now free. _exit
    // skips the exit handlers and stream buffers that the child inherited from the test program.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an ended child remains as a zombie and its id still counts as in
    // use, so the files named after it would not yet look abandoned.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    // The parent of the test program serves as a process that is surely not the child and is still
    // running.
    const std::string running = std::to_string(::getppid());
    // The forms a leftover name can take: the process id alone, with a number after it, or with
    // the suffix of SQLite's journal.
    const std::vector<std::string> leftOvers = {"store.sqlite3.import-check-" + gone,
                                                "store.sqlite3.import-new-" + gone + ".1",
                                                "store.sqlite3.import-new-" + gone + "-journal"};
    // These must stay: one belongs to a running process, one has a word where the id would be, and
    // one has an ending that work files do not use, although the id in it is gone.
    const std::vector<std::string> kept = {"store.sqlite3.import-check-" + running, "store.sqlite3.import-check-notes",
                                           "store.sqlite3.import-check-" + gone + ".txt"};
    for (const std::string& name : leftOvers) writeBytes(data_ / name, "left over");
    for (const std::string& name : kept) writeBytes(data_ / name, "someone's");
    const fs::path out = scratch_.path() / "out";
    fs::create_directory(out);
    // An export keeps its partial file beside the target, under a hidden name built from the
    // target's own. The cleaning therefore happens in this directory and not in the data
    // directory.
    writeBytes(out / (".tank.sqlite3.partial-" + gone), "");
    writeBytes(out / (".tank.sqlite3.partial-" + running), "");

    const fs::path other = scratch_.path() / "other.sqlite3";
    makeStoreFile(other, "('POSSESS_COIN', 'int', 9)");
    ASSERT_TRUE(import(data_, other).done);
    // Two runs are needed: the import clears its leftovers from the data directory and the export
    // clears those beside its target.
    ASSERT_TRUE(sqlite::exportStoreFile(data_, out / "tank.sqlite3", false).done);
    for (const std::string& name : leftOvers) EXPECT_FALSE(fs::exists(data_ / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(data_ / name)) << name;
    EXPECT_FALSE(fs::exists(out / (".tank.sqlite3.partial-" + gone)));
    EXPECT_TRUE(fs::exists(out / (".tank.sqlite3.partial-" + running)));
}

// Ctrl+C or a SIGTERM in the middle of writing removes what was being written.
TEST(WorkFilesTest, AStopSignalRemovesTheFilesBeingWritten) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kForkedChildHangs;
    ScratchDirectory scratch;
    // Chosen before the fork, so that parent and child mean the same path.
    const fs::path file = scratch.path() / posix::WorkFiles::nameFor(".tank.sqlite3.partial-");
    const pid_t child = ::fork();
    if (child == 0) {
        writeBytes(file, "half a copy");
        writeBytes(file.string() + "-journal", "its journal");
        // Only the main file is registered. The journal beside it must disappear too, so removal
        // has to cover the names derived from a registered file.
        posix::WorkFiles::add(file);
        // Called before the signal is raised; otherwise SIGTERM would end the child at once and
        // leave both files behind.
        posix::WorkFiles::removeOnStopSignals();
        ::raise(SIGTERM);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the handler removed the files but swallowed the signal, the child would go on to _exit(0)
    // and count as a normal exit, and this would fail.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "it still ends as the signal would";
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 0);
}

}  // namespace
