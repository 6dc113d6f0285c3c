/*
 * Declares a Store that holds typed values as text in a single map. Writes take effect in the map
 * at once, inside a batch or not, so batch calls only track nesting and flush has nothing left to
 * do.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/store.h"

namespace engine {

// A store that keeps everything in memory; for engine tests and benchmarks.
class MemoryStore final : public Store {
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

    void beginBatch() override { ++batchDepth_; }
    // A commit without a matching begin leaves the depth at 0 rather than negative; after two
    // begins, one commit leaves 1.
    void commitBatch() override {
        if (batchDepth_ > 0) --batchDepth_;
    }
    bool flush() override { return true; }
    std::vector<StoredValue> entries() const override;

private:
    // Null when the key is missing or its stored type differs from the one asked for.
    const StoredValue* find(const std::string& key, StoredType type) const;
    std::map<std::string, StoredValue> values_;
    int batchDepth_ = 0;
};

}  // namespace engine
