/*
 * Keeps typed values in memory behind a hash table with linear probing. A write hashes its key,
 * lets slotOf pick the place, then either replaces the value there or appends to entries_ and
 * hashes_, which stay in step because an entry's number is its index in both. Reads take the same
 * path through find and fall back when the key or the type doesn't match. Nothing is ever removed,
 * so entry numbers stay valid and a search may stop at the first empty place.
 */
#include "sim/sim_store.h"

#include <algorithm>
#include <cstring>

#include "engine/float_text.h"

namespace {

// Must be a power of two, since slotOf and grow wrap with size - 1 as a bit mask; doubling keeps
// it so.
constexpr std::size_t kFirstSlots = 1024;
constexpr std::uint64_t kHashFactor = 0x9e3779b97f4a7c15u;

// Eight bytes of a key from `at` on, as one number.
std::uint64_t eightBytes(std::string_view key, std::size_t at) {
    std::uint64_t bytes = 0;
    // Copied rather than cast, because the position need not be aligned. The caller makes sure
    // that at + 8 stays within the key.
    std::memcpy(&bytes, key.data() + at, sizeof bytes);
    return bytes;
}

// The last bytes of a key that eight-byte steps from the start leave over, as one number: the
// last eight bytes when the key has that many (some read twice), else byte by byte.
std::uint64_t lastBytes(std::string_view key) {
    // With 12 bytes, the steps cover 0 to 7 and this covers 4 to 11.
    if (key.size() >= 8) return eightBytes(key, key.size() - 8);
    std::uint64_t bytes = 0;
    for (const char c : key) bytes = (bytes << 8) | static_cast<unsigned char>(c);
    return bytes;
}

// Compared eight bytes at a time: the keys are short, and most that meet here are equal.
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t at = 0; at + 8 <= a.size(); at += 8) {
        if (eightBytes(a, at) != eightBytes(b, at)) return false;
    }
    return lastBytes(a) == lastBytes(b);
}

}  // namespace

SimStore::SimStore() : slots_(kFirstSlots, Slot{kNoEntry, 0}) {}

// The game's keys are short ("WF12_EXISTANCE_KEY"), so they are hashed eight bytes at a time.
std::uint64_t SimStore::hashOf(std::string_view key) {
    // Starting from the length separates short keys that pack to the same number, such as ones
    // differing only in leading zero bytes.
    std::uint64_t hash = key.size();
    for (std::size_t at = 0; at + 8 <= key.size(); at += 8) hash = (hash ^ eightBytes(key, at)) * kHashFactor;
    hash = (hash ^ lastBytes(key)) * kHashFactor;
    // The multiplications carry differences upwards, while the table index comes from the low
    // bits, so the high bits are folded down.
    return hash ^ (hash >> 31);
}

std::size_t SimStore::slotOf(std::string_view key, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const auto check = static_cast<std::uint32_t>(hash >> 32);
    // The loop has no other end than a match or an empty place; set keeps at least half the table
    // empty, so one is always reached.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& place = slots_[slot];
        if (place.entry == kNoEntry || (place.check == check && sameKey(entries_[place.entry].key, key))) return slot;
    }
}

void SimStore::grow() {
    slots_.assign(slots_.size() * 2, Slot{kNoEntry, 0});
    const std::size_t mask = slots_.size() - 1;
    // The keys are known to be distinct, so each entry takes the first empty place without
    // comparing keys.
    for (std::uint32_t entry = 0; entry < entries_.size(); ++entry) {
        std::size_t slot = hashes_[entry] & mask;
        while (slots_[slot].entry != kNoEntry) slot = (slot + 1) & mask;
        slots_[slot] = {entry, static_cast<std::uint32_t>(hashes_[entry] >> 32)};
    }
}

template <class T>
const T* SimStore::find(const std::string& key) const {
    const std::uint32_t entry = slots_[slotOf(key, hashOf(key))].entry;
    // Also null when the key holds another type: a value written by setInt is not found by
    // getInt64. The pointer is good only until the next write.
    return entry == kNoEntry ? nullptr : std::get_if<T>(&entries_[entry].value);
}

void SimStore::set(const std::string& key, Value value) {
    const std::uint64_t hash = hashOf(key);
    const std::size_t slot = slotOf(key, hash);
    if (slots_[slot].entry != kNoEntry) {
        // The new value may be of another type, which then replaces the old one.
        entries_[slots_[slot].entry].value = std::move(value);
        return;
    }
    slots_[slot] = {static_cast<std::uint32_t>(entries_.size()), static_cast<std::uint32_t>(hash >> 32)};
    entries_.push_back({key, std::move(value)});
    hashes_.push_back(hash);
    // Growing comes last, as it rebuilds the table from entries_ and hashes_ and makes the slot
    // found above stale. With 1024 places, the 513th key triggers it.
    if (entries_.size() * 2 > slots_.size()) grow();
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
    // Text that does not parse as a float gives the fallback too.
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
    all.reserve(entries_.size());
    for (const auto& [key, value] : entries_) {
        engine::StoredValue entry{key, static_cast<engine::StoredType>(value.index()), {}};
        if (const bool* b = std::get_if<bool>(&value)) entry.text = *b ? "true" : "false";
        if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) entry.text = std::to_string(*i);
        if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) entry.text = std::to_string(*i);
        if (const FloatText* f = std::get_if<FloatText>(&value)) entry.text = f->text;
        if (const std::string* t = std::get_if<std::string>(&value)) entry.text = *t;
        all.push_back(std::move(entry));
    }
    // Only the copy is sorted, because the table refers to entries_ by position.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return all;
}
