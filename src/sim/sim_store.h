#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store.h"

// The store of a simulated tank: in memory, as engine::MemoryStore, but holding numbers as
// numbers and finding keys quickly, since a run saves the whole tank at every visit and reads
// its keys far more often than it does anything else. Each key is given a number the first
// time it is written; its value is kept under that number, and an open-addressed table of the
// keys' hashes finds the number. It reads and lists exactly what a MemoryStore would.
class SimStore final : public engine::Store {
public:
    SimStore();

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

    void beginBatch() override {}
    void commitBatch() override {}
    bool flush() override { return true; }
    // Sorted by key, the values written as MemoryStore writes them.
    std::vector<engine::StoredValue> entries() const override;

private:
    // The alternatives follow the order of engine::StoredType; a float is kept as the text a
    // MemoryStore keeps, so that it reads back the same.
    struct FloatText {
        std::string text;
    };
    using Value = std::variant<bool, std::int32_t, std::int64_t, FloatText, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    // A place of the table: an entry's number and the upper half of its key's hash, which
    // tells most other keys apart without reading the entry.
    struct Slot {
        std::uint32_t entry;
        std::uint32_t check;
    };
    static constexpr std::uint32_t kNoEntry = UINT32_MAX;

    static std::uint64_t hashOf(std::string_view key);
    // The place that holds the key's entry, or the empty place where it would go.
    std::size_t slotOf(std::string_view key, std::uint64_t hash) const;
    void grow();
    template <class T>
    const T* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::vector<Entry> entries_;
    // Entries by hash, kNoEntry where empty; its size is a power of two, at most half full.
    std::vector<Slot> slots_;
    // The hash of each entry's key, by entry number, so that growing hashes nothing again.
    std::vector<std::uint64_t> hashes_;
};
