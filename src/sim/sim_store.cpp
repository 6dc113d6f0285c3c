#include "sim/sim_store.h"

#include <algorithm>

#include "engine/float_text.h"

template <class T>
const T* SimStore::find(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

void SimStore::set(const std::string& key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
}

bool SimStore::getBool(const std::string& key, bool fallback) const {
    const bool* value = find<bool>(key);
    return value ? *value : fallback;
}

std::int32_t SimStore::getInt(const std::string& key, std::int32_t fallback) const {
    const std::int32_t* value = find<std::int32_t>(key);
    return value ? *value : fallback;
}

std::int64_t SimStore::getInt64(const std::string& key, std::int64_t fallback) const {
    const std::int64_t* value = find<std::int64_t>(key);
    return value ? *value : fallback;
}

float SimStore::getFloat(const std::string& key, float fallback) const {
    const FloatText* value = find<FloatText>(key);
    return value ? engine::parseFloat(value->text).value_or(fallback) : fallback;
}

std::string SimStore::getText(const std::string& key, const std::string& fallback) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : fallback;
}

void SimStore::setBool(const std::string& key, bool value) { set(key, value); }
void SimStore::setInt(const std::string& key, std::int32_t value) { set(key, value); }
void SimStore::setInt64(const std::string& key, std::int64_t value) { set(key, value); }
void SimStore::setFloat(const std::string& key, float value) { set(key, FloatText{engine::formatFloat(value)}); }
void SimStore::setText(const std::string& key, const std::string& value) { set(key, value); }

std::vector<engine::StoredValue> SimStore::entries() const {
    std::vector<engine::StoredValue> all;
    all.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        engine::StoredValue entry{key, static_cast<engine::StoredType>(value.index()), {}};
        if (const bool* b = std::get_if<bool>(&value)) entry.text = *b ? "true" : "false";
        if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) entry.text = std::to_string(*i);
        if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) entry.text = std::to_string(*i);
        if (const FloatText* f = std::get_if<FloatText>(&value)) entry.text = f->text;
        if (const std::string* t = std::get_if<std::string>(&value)) entry.text = *t;
        all.push_back(std::move(entry));
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return all;
}
