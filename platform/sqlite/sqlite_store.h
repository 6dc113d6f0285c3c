#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store kept in one SQLite file, "store.sqlite3", in the data directory.
//
// Every entry is loaded into memory when the store opens and reads are served from there; a
// write goes to memory at once and to the file in its own transaction (or with the rest of its
// batch). A damaged file is moved aside and play starts fresh; a write that cannot reach the
// file is logged once and kept in memory, and is written with the next write that succeeds.
class SqliteStore final : public Store {
public:
    static constexpr const char* kFileName = "store.sqlite3";

    explicit SqliteStore(const std::filesystem::path& dataDirectory);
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

    std::vector<StoredValue> entries() const override;

    // False when the file could not be opened: the store then lives in memory only.
    bool persistent() const { return db_ != nullptr; }
    // True while some values live only in memory because writing them failed.
    bool hasUnsavedValues() const { return !unsaved_.empty(); }
    const std::filesystem::path& filePath() const { return filePath_; }

private:
    // The alternatives follow the order of StoredType, so index() is the stored type.
    using Value = std::variant<bool, std::int32_t, std::int64_t, float, std::string>;
    template <StoredType type>
    using Alternative = std::variant_alternative_t<static_cast<std::size_t>(type), Value>;
    static_assert(std::is_same_v<Alternative<StoredType::Bool>, bool> &&
                  std::is_same_v<Alternative<StoredType::Int>, std::int32_t> &&
                  std::is_same_v<Alternative<StoredType::Int64>, std::int64_t> &&
                  std::is_same_v<Alternative<StoredType::Float>, float> &&
                  std::is_same_v<Alternative<StoredType::Text>, std::string>);

    enum class OpenResult { Opened, Damaged, Unavailable };

    void open();
    OpenResult tryOpen(std::string& reason);
    OpenResult checkIntegrity(std::string& reason);
    bool prepareStatements(std::string& reason);
    OpenResult loadEntries(std::string& reason);
    bool moveAside(const std::string& reason);
    void close();

    void set(const std::string& key, Value value);
    template <typename T>
    const T* find(const std::string& key) const;

    // Writes every unsaved value in one transaction; returns false (and logs once) on failure.
    bool writeUnsaved();
    bool writeEntry(const std::string& key, const Value& value);
    bool step(sqlite3_stmt* statement);

    std::filesystem::path filePath_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;

    std::unordered_map<std::string, Value> values_;
    // Keys written to memory and not yet to the file: the open batch, or failed writes.
    std::set<std::string> unsaved_;
    int batchDepth_ = 0;
    bool writeFailureLogged_ = false;
    std::string lastError_;
};

}  // namespace engine
