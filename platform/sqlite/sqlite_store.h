#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/store.h"
#include "platform/sqlite/sqlite_connection.h"

namespace sqlite {

// The store kept in one SQLite file, "store.sqlite3", in the data directory.
//
// Every entry is loaded into memory when the store opens and reads are served from there; a
// write goes to memory at once and to the file in its own transaction (or with the rest of its
// batch). A damaged file is moved aside and play starts on a fresh one holding every entry that
// could still be read from it. A file that can be read but not written is loaded and play goes
// on without saving. A write that cannot reach the file is logged once and kept in memory; from
// then on changes wait for the next batch, flush() or the end of the store, which retry them.
class SqliteStore final : public engine::Store {
public:
    static constexpr const char* kFileName = "store.sqlite3";
    // How long a write waits for another connection's lock (a backup tool, say) before it fails.
    static constexpr int kBusyTimeoutMilliseconds = 2000;
    // The one table of a store file.
    static constexpr const char* kCreateTable =
        "CREATE TABLE IF NOT EXISTS entries("
        "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
    // Its rows as the game reads them (see readRows), in the table's order or from its end.
    static constexpr const char* kSelectEntries = "SELECT key, type, value FROM entries";
    static constexpr const char* kSelectEntriesFromTheEnd =
        "SELECT key, type, value FROM entries ORDER BY key DESC";
    // Writes one entry: ?1 its key, ?2 its type's name, ?3 its value.
    static constexpr const char* kReplaceEntry =
        "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)";

    enum class Access {
        Play,     // create the file when missing, move a damaged one aside, write every change
        Inspect,  // read the file as it is; never create, move or write anything
    };

    explicit SqliteStore(const std::filesystem::path& dataDirectory, Access access = Access::Play);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool getBool(const std::string& key, bool fallback = false) const override;
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
    std::int64_t getInt64(const std::string& key, std::int64_t fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string getText(const std::string& key, const std::string& fallback) const override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setInt64(const std::string& key, std::int64_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setText(const std::string& key, const std::string& value) override;

    void beginBatch() override;
    void commitBatch() override;
    bool flush() override;

    std::vector<engine::StoredValue> entries() const override;

    // True while changes can reach the file.
    bool persistent() const { return db_.isOpen(); }
    // True when the file was loaded but can only be read.
    bool readOnly() const { return readOnly_; }
    // Inspect only: the file is damaged (problem() says how) and was left as it is.
    bool damaged() const { return damaged_; }
    // Why the file could not be opened, read or written; empty while all is well.
    const std::string& problem() const { return problem_; }
    // True while some values live only in memory because writing them failed.
    bool hasUnsavedValues() const { return !unsaved_.empty(); }
    std::vector<std::string> unsavedKeys() const;
    const std::filesystem::path& filePath() const { return filePath_; }
    // How many rows have reached the file since the store opened (a value equal to the one the
    // file holds is not written again).
    std::uint64_t rowsWritten() const { return rowsWritten_; }

    // Copies every entry that can still be read from another store file (a damaged one kept
    // aside, say) into this store in one batch, leaving that file as it is. Answers how many
    // entries were read, or nothing when the file cannot be read at all (failure says why).
    std::optional<std::size_t> recoverFrom(const std::filesystem::path& file, std::string& failure);

    // Writes a consistent copy of the store file to `target`, a missing or empty file, through
    // this store's own connection: where the file is held with an exclusive lock (the browser
    // build), no second connection could read it. Changes still waiting to be written go first.
    // False when no copy could be made (failure says why).
    bool copyTo(const std::filesystem::path& target, std::string& failure);

    // Reads the rows kSelectEntries yields the way the game reads them, until they end or fail:
    // the readable entries (their values as entries() gives them), and the keys of the rows
    // whose value does not fit their type. Answers the last step's result code.
    static int readRows(SqliteStatement& select, std::vector<engine::StoredValue>& readable,
                        std::vector<std::string>& unreadable);

private:
    // The alternatives follow the order of StoredType, so index() is the stored type.
    using Value = std::variant<bool, std::int32_t, std::int64_t, float, std::string>;
    template <engine::StoredType type>
    using Alternative = std::variant_alternative_t<static_cast<std::size_t>(type), Value>;
    static_assert(std::is_same_v<Alternative<engine::StoredType::Bool>, bool> &&
                  std::is_same_v<Alternative<engine::StoredType::Int>, std::int32_t> &&
                  std::is_same_v<Alternative<engine::StoredType::Int64>, std::int64_t> &&
                  std::is_same_v<Alternative<engine::StoredType::Float>, float> &&
                  std::is_same_v<Alternative<engine::StoredType::Text>, std::string>);

    using Values = std::unordered_map<std::string, Value>;

    enum class OpenResult { Opened, ReadOnly, Damaged, Unavailable };

    void open();
    void inspect();
    OpenResult tryOpen(std::string& reason);
    OpenResult openImmutable(std::string& reason);
    // A write-ahead file in a folder that cannot be written: SQLite cannot make the shared-memory
    // file it needs to read the log, so a private copy of both is read instead (ReadOnly), or
    // the reason says plainly that the tank cannot be opened (Unavailable).
    bool needsPrivateCopy() const;
    OpenResult openPrivateCopy(std::string& reason);
    OpenResult checkIntegrity(std::string& reason);
    bool prepareStatements(std::string& reason);
    OpenResult loadEntries(std::string& reason);
    void replaceDamaged(const std::string& damage);
    bool moveAside(const std::string& reason);
    // Plays on in memory: nothing more is written to the file.
    void stopSaving(const std::string& reason);
    void close();

    // Reads the rows kSelectEntries yields into `into` until they end or fail; answers the last
    // step's result code. Rows whose value does not fit their type are left out: their keys go
    // to `unreadable` when given, else to the log.
    static int readRows(SqliteStatement& select, Values& into, std::vector<std::string>* unreadable = nullptr);
    static engine::StoredValue storedValue(const std::string& key, const Value& value);
    // Every entry of a store file that can still be read, without changing the file. The table
    // is read from both ends, so a damaged page costs only the entries it holds.
    static bool readWhatCanBeRead(const std::filesystem::path& file, Values& into, std::string& failure);

    void set(const std::string& key, Value value);
    template <typename T>
    const T* find(const std::string& key) const;

    // Leaves each unsaved entry in the list once.
    void listUnsavedOnce();
    // Writes every unsaved value in one transaction; returns false (and logs once) on failure.
    bool writeUnsaved();
    bool writeEntry(const std::string& key, const Value& value);
    bool step(SqliteStatement& statement);

    std::filesystem::path filePath_;
    // The statements go before the connection closes (close() and the member order see to it).
    SqliteConnection db_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
    SqliteStatement upsert_;

    Access access_;
    Values values_;
    // Entries written to memory and not yet to the file: the open batch, or failed writes. An
    // entry of values_ keeps its address while the store is open (entries are only added), so
    // the list holds addresses, and an entry changed twice is listed twice until it is written.
    std::vector<Values::value_type*> unsaved_;
    int batchDepth_ = 0;
    std::uint64_t rowsWritten_ = 0;
    bool writeFailureLogged_ = false;
    bool readOnly_ = false;
    bool damaged_ = false;
    std::string problem_;
    std::string lastError_;
};

}  // namespace sqlite
