/*
 * Holds the key table to the game from two sides: each key a played game leaves in the store must
 * be listed with its written type, and numbered keys past the last valid number must be unknown.
 */
#include <string>

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "rules/item_list.h"
#include "save/save_key_table.h"

namespace {

using engine::StoredType;
using game_test::GameSceneTest;

// What a played game leaves in the store is what the key table says: every key known, with
// the type it was written with.
TEST_F(GameSceneTest, EveryKeyThePlayedGameWritesHasItsTypeInTheTable) {
    startGame();
    world().runFor(2.0);
    // A catch, a bait and a purchase add keys that merely watching the tank may not write. Leaving
    // then saves the tank, so the entries are read afterwards.
    tank().getMadeWFs(0)->addRegisterNum();
    SaveData::setBaitEndTime(0, 600);
    ItemList::getItem(ITEM_GRASS, 3)->savePurchased();
    leaveGame();

    const std::vector<engine::StoredValue> entries = store().entries();
    // Guards against a nearly empty store passing the loop. Thirty slots with two keys each and 61
    // weights give 121, so other keys must be there too.
    ASSERT_GT(entries.size(), 150u) << "the tank save wrote its slots and weights";
    for (const engine::StoredValue& entry : entries) {
        const std::optional<StoredType> type = SaveKeyTable::typeOf(entry.key);
        ASSERT_TRUE(type.has_value()) << entry.key;
        EXPECT_EQ(*type, entry.type) << entry.key;
    }
}

TEST(SaveKeyTable, NumberedFamiliesEndWhereTheGameStops) {
    // Similar names have different limits: WF60_EXISTANCE is valid, while the _EXISTANCE_KEY
    // family ends at 29. Padded numbers such as WF07 are refused.
    const struct {
        const char* key;
        std::optional<StoredType> type;
    } cases[] = {
        {"BAIT_ICON_PATH", StoredType::Text},
        {"WF60_REGISTER", StoredType::Bool},
        {"WF60_REGISTER_DAY", StoredType::Int64},
        {"WF60_EXISTANCE", StoredType::Int},
        {"WF29_ROT", StoredType::Int64},
        {"WF29_EXISTANCE_KEY", StoredType::Int},
        {"Item3_3_PURCHASE", StoredType::Bool},
        {"WF61_REGISTER", std::nullopt},
        {"WF30_ROT", std::nullopt},
        {"WF30_EXISTANCE_KEY", std::nullopt},
        {"WF07_REGISTER", std::nullopt},
        {"Item4_ESTABLISH", std::nullopt},
        {"Item0_4_PURCHASE", std::nullopt},
        {"possess_coin", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveKeyTable::typeOf(c.key), c.type) << c.key;
}

}  // namespace
