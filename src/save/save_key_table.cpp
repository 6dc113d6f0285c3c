/*
 * Maps each store key to the type it is written with. The table is built once from the fixed keys
 * and SaveData's builders, and the three queries read that same table. Asking for the types a key
 * is read with goes through the single-type lookup first, so an unknown key ends as an empty list.
 */
#include "save/save_key_table.h"

#include <algorithm>
#include <unordered_map>

#include "engine/log.h"
#include "save/save_data.h"

namespace {

using engine::StoredType;
using KeyTypes = std::unordered_map<std::string, StoredType>;

// Times are written as 64-bit integers (SaveData::writeTime).
KeyTypes buildTable() {
    KeyTypes table = {
        {SaveKey::kPossessCoin, StoredType::Int},       {SaveKey::kExitTime, StoredType::Int64},
        {SaveKey::kBaitEndTime, StoredType::Int64},     {SaveKey::kEffectiveBaitKind, StoredType::Int},
        {SaveKey::kBaitIconPath, StoredType::Text},     {SaveKey::kFirstTime, StoredType::Int},
        {SaveKey::kEventMonth, StoredType::Int},       {SaveKey::kSoundMuted, StoredType::Bool},
        {SaveKey::kLanguage, StoredType::Text},
    };
    // The loops add 61 times 5 kind keys, 30 times 2 slot keys and 4 plus 16 item keys to the 9
    // fixed ones, 394 in all. An emplace on a key already present keeps the first type, so the
    // families must not share a key.
    for (int n = 0; n < SaveData::kKindCount; ++n) {
        table.emplace(SaveData::getRegisterKey(n), StoredType::Bool);
        table.emplace(SaveData::getRegisterDayKey(n), StoredType::Int64);
        table.emplace(SaveData::getRegisterNumKey(n), StoredType::Int);
        table.emplace(SaveData::getProbabilityKey(n), StoredType::Int);
        // The kind-numbered family that SaveData::clearExistance zeroes.
        table.emplace(SaveData::getKindExistanceKey(n), StoredType::Int);
    }
    for (int s = 0; s < SaveData::kSlotCount; ++s) {
        // Ends in "_EXISTANCE_KEY", so slot 5 does not collide with kind 5's "WF5_EXISTANCE".
        table.emplace(SaveData::getExistanceKey(s), StoredType::Int);
        table.emplace(SaveData::getRotKey(s), StoredType::Int64);
    }
    // Item families: tank, ornament, water purifier, waterweed; four items each.
    constexpr int kItemFamilies = 4;
    // A fifth item or family must be counted here too, or typeOf answers nothing for its keys.
    constexpr int kItemsPerFamily = 4;
    for (int f = 0; f < kItemFamilies; ++f) {
        table.emplace(SaveData::getItemKey(f), StoredType::Int);
        for (int i = 0; i < kItemsPerFamily; ++i) table.emplace(SaveData::getPurchaseKey(f, i), StoredType::Bool);
    }
    return table;
}

const KeyTypes& keyTable() {
    // Built on the first call, which the language makes safe even when threads race to it.
    static const KeyTypes table = buildTable();
    return table;
}

}  // namespace

std::optional<engine::StoredType> SaveKeyTable::typeOf(const std::string& key) {
    const KeyTypes& table = keyTable();
    const auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

std::vector<engine::StoredType> SaveKeyTable::typesReadOf(const std::string& key) {
    const std::optional<engine::StoredType> type = typeOf(key);
    if (!type) return {};
    // Every 64-bit key of the table is a time.
    if (*type == engine::StoredType::Int64) return {engine::StoredType::Int64, engine::StoredType::Int};
    return {*type};
}

std::vector<std::string> SaveKeyTable::keys() {
    std::vector<std::string> all;
    for (const auto& entry : keyTable()) all.push_back(entry.first);
    // The map has no fixed order. Sorting is by text, so "WF10_ROT" comes before "WF2_ROT".
    std::sort(all.begin(), all.end());
    return all;
}
