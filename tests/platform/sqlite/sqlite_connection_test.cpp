/*
 * Exercises the connection and statement wrappers on in-memory databases: who finalizes a
 * statement after moves, and how errors come out of failed preparation and failed scripts.
 * sqlite3_next_stmt serves as the probe, since it lists the statements a connection still holds.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/sqlite/sqlite_connection.h"

namespace {

using sqlite::SqliteConnection;
using sqlite::SqliteStatement;

// The store keeps its statements across reopenings; one left unfinalized would keep the old
// connection from closing.
TEST(SqliteConnectionTest, ReplacedAndMovedStatementsAreFinalizedOnce) {
    SqliteConnection db;
    ASSERT_EQ(db.open(":memory:", SQLITE_OPEN_READWRITE), SQLITE_OK);
    {
        SqliteStatement kept(db, "SELECT 1", true);
        // The assignment has to finalize "SELECT 1"; otherwise it would still be listed after the
        // block.
        kept = SqliteStatement(db, "SELECT 2", true);
        SqliteStatement moved(std::move(kept));
        ASSERT_EQ(moved.step(), SQLITE_ROW);
        EXPECT_EQ(moved.columnInt64(0), 2);
        EXPECT_EQ(kept.step(), SQLITE_MISUSE);  // a moved-from statement holds none
        // Shows that the probe does find a live statement, which gives the null after the block
        // its meaning.
        EXPECT_NE(sqlite3_next_stmt(db.get(), nullptr), nullptr);
    }
    EXPECT_EQ(sqlite3_next_stmt(db.get(), nullptr), nullptr);
}

TEST(SqliteConnectionTest, AStatementThatCannotBePreparedStepsToItsError) {
    SqliteConnection db;
    ASSERT_EQ(db.open(":memory:", SQLITE_OPEN_READWRITE), SQLITE_OK);
    SqliteStatement missing(db, "SELECT key FROM entries");
    EXPECT_FALSE(missing.prepared());
    EXPECT_EQ(missing.step(), SQLITE_ERROR);
    EXPECT_EQ(missing.prepareCode(), SQLITE_ERROR);
    EXPECT_NE(db.error(missing.step()).find("no such table"), std::string::npos);

    std::string failure;
    // The CREATE succeeds first, so the message must come from the second statement.
    EXPECT_EQ(db.exec("CREATE TABLE entries(key); INSERT INTO nowhere VALUES(1)", failure), SQLITE_ERROR);
    EXPECT_NE(failure.find("no such table: nowhere"), std::string::npos);
}

}  // namespace
