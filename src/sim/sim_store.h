#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/store.h"

// The store of a simulated tank: in memory, as engine::MemoryStore, but hashed and holding
// numbers as numbers, since a run saves the whole tank at every visit and reads its keys far
// more often than anything else. It reads and lists exactly what a MemoryStore would.
class SimStore final : public engine::Store {
public:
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

    template <class T>
    const T* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::unordered_map<std::string, Value> values_;
};
