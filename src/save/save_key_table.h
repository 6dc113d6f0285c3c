#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/store.h"

// The type the game writes under each of its keys: the fixed keys and every numbered family,
// built with SaveData's builders so the table cannot drift from what the game writes.
class SaveKeyTable {
public:
    SaveKeyTable() = delete;

    // The type of a key the game uses; nothing for any other key.
    static std::optional<engine::StoredType> typeOf(const std::string& key);
    // Every type the game reads a key with: its own type first, and for a time also the 32-bit
    // integer an older store kept it as (SaveData::readTime). Empty for any other key.
    static std::vector<engine::StoredType> typesReadOf(const std::string& key);
    // Every key the game uses, sorted.
    static std::vector<std::string> keys();
};
