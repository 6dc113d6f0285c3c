/*
 * Keeps each value as text tagged with its type, in one map. Setters turn the value into text and
 * replace the whole entry, type included, while typed getters go through find() and turn the text
 * back. A getter answers with its fallback when the key is absent or was last set as another type.
 */
#include "engine/memory_store.h"

#include <charconv>

#include "engine/float_text.h"

namespace engine {
namespace {

template <class Number>
Number parseNumber(const std::string& text, Number fallback) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12" gives 12, while "12x" stops early and gives
    // the fallback, as does a value out of range.
    return (error == std::errc() && end == text.data() + text.size()) ? value : fallback;
}

}  // namespace

// Types are not converted: a key written with setInt is not found by getInt64. The pointer leads
// into the map, so it must not outlive its entry.
const StoredValue* MemoryStore::find(const std::string& key, StoredType type) const {
    const auto found = values_.find(key);
    if (found == values_.end() || found->second.type != type) return nullptr;
    return &found->second;
}

bool MemoryStore::getBool(const std::string& key, bool fallback) const {
    const StoredValue* value = find(key, StoredType::Bool);
    // A stored text other than "true" reads as false; the fallback is only for a missing entry.
    return value ? value->text == "true" : fallback;
}

std::int32_t MemoryStore::getInt(const std::string& key, std::int32_t fallback) const {
    const StoredValue* value = find(key, StoredType::Int);
    return value ? parseNumber<std::int32_t>(value->text, fallback) : fallback;
}

std::int64_t MemoryStore::getInt64(const std::string& key, std::int64_t fallback) const {
    const StoredValue* value = find(key, StoredType::Int64);
    return value ? parseNumber<std::int64_t>(value->text, fallback) : fallback;
}

float MemoryStore::getFloat(const std::string& key, float fallback) const {
    const StoredValue* value = find(key, StoredType::Float);
    return value ? parseFloat(value->text).value_or(fallback) : fallback;
}

std::string MemoryStore::getText(const std::string& key, const std::string& fallback) const {
    const StoredValue* value = find(key, StoredType::Text);
    return value ? value->text : fallback;
}

void MemoryStore::setBool(const std::string& key, bool value) {
    values_[key] = {key, StoredType::Bool, value ? "true" : "false"};
}

void MemoryStore::setInt(const std::string& key, std::int32_t value) {
    values_[key] = {key, StoredType::Int, std::to_string(value)};
}

void MemoryStore::setInt64(const std::string& key, std::int64_t value) {
    values_[key] = {key, StoredType::Int64, std::to_string(value)};
}

void MemoryStore::setFloat(const std::string& key, float value) {
    values_[key] = {key, StoredType::Float, formatFloat(value)};
}

void MemoryStore::setText(const std::string& key, const std::string& value) {
    values_[key] = {key, StoredType::Text, value};
}

// Copies the values in key order, since std::map iterates sorted; later writes don't reach the
// returned list.
std::vector<StoredValue> MemoryStore::entries() const {
    std::vector<StoredValue> all;
    all.reserve(values_.size());
    for (const auto& [key, value] : values_) all.push_back(value);
    return all;
}

}  // namespace engine
