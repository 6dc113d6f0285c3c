/*
 * Opens stores whose file or folder cannot be written and checks that the saved game is still
 * loaded, that changes stay in memory and that the files keep their bytes. The usual path is to
 * write a game, then take rights away in a child process, play there and send a report text back
 * for the parent to compare. A child is needed because giving up root cannot be undone. Stores
 * opened with Access::Inspect must moreover leave even damaged files where they are.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log.h"
#include "platform/sqlite/sqlite_store.h"
#include "support/child_process.h"
#include "support/scratch_directory.h"
#include "support/emulation.h"

namespace {

using sqlite::SqliteStore;
using store_tests::ScratchDirectory;

// The account that owns nothing, for the cases that root's rights would hide.
constexpr uid_t kUnprivileged = 65534;

// Gives an empty string for a file that cannot be opened, just as for an empty one.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Leaves three entries, the number the log messages below must name. The batch commits before the
// store closes, as locals are destroyed in reverse order.
void writeSavedGame(const std::filesystem::path& directory) {
    SqliteStore store(directory);
    engine::StoreBatch batch(store);
    store.setInt("POSSESS_COIN", 120);
    store.setInt("FIRST_TIME", 1);
    store.setInt64("EXIT_TIME", 1773144000);
}

// Byte 18 of the header is the format version a writer must know; SQLite knows 1 and 2.
void raiseWriteVersion(const std::filesystem::path& directory) {
    // Opened for reading and writing so that the content stays and one byte is replaced. The read
    // version in the next byte is untouched, so SQLite may still read the file.
    std::fstream io(directory / "store.sqlite3", std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(18);
    io.put('\x03');
}

// Permissions bind root only through another account: the child then runs as that one.
bool becomeUnprivileged(const std::filesystem::path& directory) {
    // An ordinary account is already bound by permissions, so nothing has to change.
    if (::geteuid() != 0) return true;
    // The content changes hands before the folder does, and the group is given up before the user,
    // because after setuid the process has no right to call setgid. There is no way back to root,
    // so this belongs in a child only.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        if (::chown(entry.path().c_str(), kUnprivileged, kUnprivileged) != 0) return false;
    }
    return ::chown(directory.c_str(), kUnprivileged, kUnprivileged) == 0 && ::setgid(kUnprivileged) == 0 &&
           ::setuid(kUnprivileged) == 0;
}

// One way to make a store unwritable; the reason must appear both in problem() and in the log.
struct ReadOnlyCase {
    const char* name;
    // Runs in the child, after the saved game was written; false when the case cannot be set up.
    bool (*makeReadOnly)(const std::filesystem::path& directory);
    const char* reason;
};

const ReadOnlyCase kReadOnlyCases[] = {
    {"header allows reading only",
     [](const std::filesystem::path& directory) {
         raiseWriteVersion(directory);
         return true;
     },
     "its format allows reading only"},
    {"read-only file",
     [](const std::filesystem::path& directory) {
         // The mode is set after the change of account, by the file's new owner. The folder stays
         // writable, so only the file is in the way.
         return becomeUnprivileged(directory) && ::chmod((directory / "store.sqlite3").c_str(), 0400) == 0;
     },
     "the file is read-only"},
    {"read-only folder",
     [](const std::filesystem::path& directory) {
         // Mode 0500 lets the folder be listed and entered, but no file in it can be made, renamed
         // or removed. The store file keeps its own mode.
         return becomeUnprivileged(directory) && ::chmod(directory.c_str(), 0500) == 0;
     },
     "its folder is read-only"},
};

TEST(SqliteStoreReadOnly, StateIsLoadedAndPlayGoesOnWithoutSaving) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kForkedChildHangs;

    for (const ReadOnlyCase& readOnlyCase : kReadOnlyCases) {
        SCOPED_TRACE(readOnlyCase.name);
        ScratchDirectory scratch;
        const std::filesystem::path directory = scratch.path() / "data";
        writeSavedGame(directory);
        const std::filesystem::path file = directory / "store.sqlite3";

        const store_tests::ChildResult child = store_tests::runInChild([&](std::string& report) {
            // Exit status 3 marks a case that could not be set up, as opposed to a report that
            // differs.
            if (!readOnlyCase.makeReadOnly(directory)) return 3;
            // Read after the preparation, so a changed header belongs to the expected content.
            const std::string before = contentsOf(file);
            engine::Log::beginCapture();
            {
                // The store lives in a block of its own, so anything its closing does is done
                // before the log and the file are looked at.
                SqliteStore store(directory);
                report += "coins " + std::to_string(store.getInt("POSSESS_COIN")) + ", first time " +
                          std::to_string(store.getInt("FIRST_TIME")) + ", exit " +
                          std::to_string(store.getInt64("EXIT_TIME")) + "\n";
                report += store.readOnly() && !store.persistent() ? "read-only\n" : "writable\n";
                // One change alone and one in a batch: both must be accepted, and neither may
                // reach the file.
                store.setInt("POSSESS_COIN", 130);
                {
                    engine::StoreBatch batch(store);
                    store.setInt("EVENT_MONTH", 4);
                }
                report += "coins now " + std::to_string(store.getInt("POSSESS_COIN")) + "\n";
                report += store.flush() ? "flushed\n" : "not flushed\n";
                for (const std::string& key : store.unsavedKeys()) report += "unsaved " + key + "\n";
                report += "problem: " + store.problem() + "\n";
            }
            for (const std::string& line : engine::Log::endCapture()) report += line + "\n";
            report += contentsOf(file) == before ? "file unchanged\n" : "file changed\n";
            return 0;
        });
        ASSERT_EQ(child.exitStatus, 0) << child.report;
        // The whole report is compared, so an extra log line fails the test too. The 3 entries are
        // those loaded at opening; the later EVENT_MONTH is not counted.
        EXPECT_EQ(child.report, "coins 120, first time 1, exit 1773144000\n"
                                "read-only\n"
                                "coins now 130\n"
                                "not flushed\n"
                                "unsaved EVENT_MONTH\n"
                                "unsaved POSSESS_COIN\n"
                                "problem: " + std::string(readOnlyCase.reason) + "\n" +
                                    "store: " + file.string() + " can be read but not written (" +
                                    readOnlyCase.reason +
                                    "); playing on with its 3 entries, without saving\n"
                                    "file unchanged\n");
        std::error_code ignored;
        // Gives the folder its rights back so that it can be listed here and cleared away
        // afterwards.
        std::filesystem::permissions(directory, std::filesystem::perms::owner_all, ignored);
        // A file that is merely unwritable must not be treated as damaged and renamed.
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
        }
    }
}

// In a read-only folder a damaged file cannot be moved aside: play goes on, without saving,
// with what can still be read from it.
TEST(SqliteStoreReadOnly, DamagedFileThatCannotBeMovedAsideIsPlayedWithWhatCanBeRead) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kForkedChildHangs;

    ScratchDirectory scratch;
    const std::filesystem::path directory = scratch.path() / "data";
    constexpr int kEntries = 400;
    {
        SqliteStore store(directory);
        engine::StoreBatch batch(store);
        for (int i = 0; i < kEntries; ++i) store.setText("NOTE" + std::to_string(i), std::string(200, 'n'));
    }
    const std::filesystem::path file = directory / "store.sqlite3";
    {
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        // The damage falls in the fourth of the 4096 byte pages, so entries stored in other pages
        // can still be read.
        io.seekp(4096 * 3 + 8);
        io << std::string(64, '\xff');
    }
    const store_tests::ChildResult child = store_tests::runInChild([&](std::string& report) {
        // The folder is closed after the damage is done, and it is the folder's mode that counts,
        // since renaming a file needs write permission there.
        if (!becomeUnprivileged(directory) || ::chmod(directory.c_str(), 0500) != 0) return 3;
        engine::Log::beginCapture();
        std::size_t kept = 0;
        bool onlyWhatWasWritten = false;
        bool saving = true;
        {
            SqliteStore store(directory);
            for (int i = 0; i < kEntries; ++i) {
                if (store.getText("NOTE" + std::to_string(i), "") == std::string(200, 'n')) ++kept;
            }
            // If the sizes differ, the damaged page has yielded an entry that was never written,
            // or one with a changed value.
            onlyWhatWasWritten = store.entries().size() == kept;
            saving = store.persistent();
        }
        report += std::to_string(kept) + "\n";
        for (const std::string& line : engine::Log::endCapture()) report += line + "\n";
        // Some entries must be kept and some lost, or the damage was not partial. Status 4 means
        // that one of these checks failed, 3 that the setup did.
        return kept > 0 && kept < kEntries && onlyWhatWasWritten && !saving ? 0 : 4;
    });
    ASSERT_EQ(child.exitStatus, 0) << child.report;
    // The count in the first line of the report is put into the expected message, so the log must
    // name the number of entries actually found.
    const std::string kept = child.report.substr(0, child.report.find('\n'));
    EXPECT_NE(child.report.find("\nstore: " + file.string() + " is damaged ("), std::string::npos) << child.report;
    EXPECT_NE(child.report.find(") and cannot be moved aside (Permission denied); playing on without saving\n"
                                "store: playing on with the " + kept + " entries that could still be read from it\n"),
              std::string::npos)
        << child.report;
    // Needed before the scratch directory can be emptied, as files cannot be removed from a folder
    // with mode 0500.
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
}

// A game killed in a folder that was then made read-only leaves changes in its write-ahead log,
// which SQLite cannot read there (its shared-memory file cannot be made): the tank is read with
// its log from a private copy and played without saving; failing that, the log says why and
// nothing is played over it.
TEST(SqliteStoreReadOnly, AReadOnlyFolderWithALeftOverLogIsReadThroughIt) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kForkedChildHangs;

    for (const bool logReadable : {true, false}) {
        SCOPED_TRACE(logReadable ? "log readable" : "log unreadable");
        ScratchDirectory scratch;
        // The game is played in one folder and its files are copied to another, which stands for
        // the folder after the kill.
        const std::filesystem::path played = scratch.path() / "played";
        writeSavedGame(played);
        const std::filesystem::path directory = scratch.path() / "data";
        std::filesystem::create_directories(directory);
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((played / "store.sqlite3").c_str(), &db), SQLITE_OK);
            // Without automatic checkpoints the update stays in the write-ahead log. The main file
            // still says 120 coins, so 7777 can be read only through the log.
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                       "UPDATE entries SET value = 7777 WHERE key = 'POSSESS_COIN'",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            // What the disk holds once the game is killed: the file and its log.
            std::filesystem::copy_file(played / "store.sqlite3", directory / "store.sqlite3");
            // Copied while the connection is open: closing the last connection would move the log
            // into the main file and delete it.
            std::filesystem::copy_file(played / "store.sqlite3-wal", directory / "store.sqlite3-wal");
            sqlite3_close(db);
        }
        const std::filesystem::path file = directory / "store.sqlite3";
        const store_tests::ChildResult child = store_tests::runInChild([&](std::string& report) {
            if (!becomeUnprivileged(directory) || ::chmod(directory.c_str(), 0500) != 0) return 3;
            // Only the log loses its rights; the main file could still be read alone, but it would
            // show an outdated game.
            if (!logReadable && ::chmod((directory / "store.sqlite3-wal").c_str(), 0) != 0) return 3;
            const std::string before = contentsOf(file);
            engine::Log::beginCapture();
            // Both ways of opening run on the same folder, so the first must leave everything in
            // place for the second.
            for (const SqliteStore::Access access : {SqliteStore::Access::Play, SqliteStore::Access::Inspect}) {
                SqliteStore store(directory, access);
                // A change made in memory that must show up neither in the file nor in a new log.
                store.setInt("FIRST_TIME", 0);
                report += "coins " + std::to_string(store.getInt("POSSESS_COIN")) + ", " +
                          (store.persistent() ? "saving" : "not saving") + ", problem: " + store.problem() + "\n";
            }
            for (const std::string& line : engine::Log::endCapture()) report += line + "\n";
            report += contentsOf(file) == before ? "file unchanged\n" : "file changed\n";
            // The list of names would reveal a shared-memory file or a private copy left behind in
            // the folder. It is sorted because a directory is listed in no fixed order.
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(directory)) {
                names.push_back(entry.path().filename().string());
            }
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) report += name + "\n";
            return 0;
        });
        ASSERT_EQ(child.exitStatus, 0) << child.report;
        const std::string files = "file unchanged\nstore.sqlite3\nstore.sqlite3-wal\n";
        if (logReadable) {
            const std::string how = "its folder cannot be written, so it was read with its write-ahead log from a private copy";
            // Both stores read the update. Only playing counts the lost ability to save as a
            // problem and logs it; for Inspect the problem is empty and no line is added.
            EXPECT_EQ(child.report, "coins 7777, not saving, problem: " + how + "\ncoins 7777, not saving, problem: \n" +
                                        "store: " + file.string() + " can be read but not written (" + how +
                                        "); playing on with its 3 entries, without saving\n" + files);
        } else {
            const std::string how = "its folder cannot be written, and the file and its write-ahead log cannot be copied "
                                    "to be read (Permission denied)";
            // The coins are 0, the value of a missing key, and not the 120 of the main file:
            // without its log the file is not read at all. Both stores name the problem, but one
            // line is logged.
            EXPECT_EQ(child.report, "coins 0, not saving, problem: " + how + "\ncoins 0, not saving, problem: " + how +
                                        "\nstore: cannot open " + file.string() + " (" + how +
                                        "); playing on without saving\n" + files);
        }
        std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
    }
}

// Reading for a look (the store tool) leaves the file as it is, damaged or only readable.
TEST(SqliteStoreReadOnly, InspectingNeverChangesTheFile) {
    // The preparation changes a freshly saved game; the other fields say what an inspecting store
    // must then report about it.
    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path& directory);
        bool damaged;
        std::size_t entries;
    };
    const Case cases[] = {
        {"sound store", [](const std::filesystem::path&) {}, false, 3},
        {"header allows reading only", raiseWriteVersion, false, 3},
        {"file made and never written",
         [](const std::filesystem::path& directory) {
             // SQLite takes a file of zero bytes for an empty database, so this is no damage, just
             // a store without entries.
             std::filesystem::resize_file(directory / "store.sqlite3", 0);
         },
         false, 0},
        {"damaged store",
         [](const std::filesystem::path& directory) {
             // Replaces the database by plain text, which SQLite does not accept as a database.
             std::ofstream(directory / "store.sqlite3", std::ios::binary | std::ios::trunc) << "POSSESS_COIN=9";
         },
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory scratch;
        writeSavedGame(scratch.path());
        c.prepare(scratch.path());
        const std::filesystem::path file = scratch.path() / "store.sqlite3";
        const std::string before = contentsOf(file);
        {
            SqliteStore store(scratch.path(), SqliteStore::Access::Inspect);
            EXPECT_EQ(store.damaged(), c.damaged);
            // A problem is reported for the damaged file only; a header that forbids writing is
            // none for a store that does not write.
            EXPECT_EQ(store.problem().empty(), !c.damaged) << store.problem();
            EXPECT_EQ(store.entries().size(), c.entries);
            EXPECT_FALSE(store.persistent());
        }
        EXPECT_EQ(contentsOf(file), before);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
            names.push_back(entry.path().filename().string());
        }
        // No log, shared-memory file or moved copy may remain beside the store, which also keeps
        // its name when damaged.
        EXPECT_EQ(names, std::vector<std::string>{"store.sqlite3"});
    }
}

}  // namespace
