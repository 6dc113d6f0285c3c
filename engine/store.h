#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class StoredType { Bool, Int, Int64, Float, Text };

// Name of a type as the store tool prints it: bool int int64 float text.
const char* storedTypeName(StoredType type);
bool parseStoredType(const std::string& name, StoredType& type);

struct StoredValue {
    std::string key;
    StoredType type = StoredType::Int;
    std::string text;  // the value as text: true/false, decimal numbers, or the text itself
};

// The persistent key-value store. A key read with another type than the one it was written
// with, or absent, reads the fallback. Writes are committed at once unless a batch is open.
class Store {
public:
    virtual ~Store() = default;

    virtual bool getBool(const std::string& key, bool fallback = false) const = 0;
    virtual std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const = 0;
    virtual std::int64_t getInt64(const std::string& key, std::int64_t fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string getText(const std::string& key, const std::string& fallback) const = 0;

    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setInt64(const std::string& key, std::int64_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;

    // Groups the writes until the matching commit into one transaction. Batches nest; only the
    // outermost commit writes.
    virtual void beginBatch() = 0;
    virtual void commitBatch() = 0;
    // Writes again whatever an earlier write could not save (going to the background, before
    // exit). True when nothing is left unsaved.
    virtual bool flush() = 0;

    // Every entry, sorted by key.
    virtual std::vector<StoredValue> entries() const = 0;
};

// Opens a batch for its lifetime.
class StoreBatch {
public:
    explicit StoreBatch(Store& store) : store_(store) { store_.beginBatch(); }
    ~StoreBatch() { store_.commitBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    Store& store_;
};

}  // namespace engine
