/*
 * Checks the items of four families against one table of expected values, and checks what
 * applying, buying and placing them does to shared state. The rows of allItems() drive the main
 * test, while bonusAfter() works out by itself the bonus table that a list of rules should leave.
 * Effects land in static data, namely Table::table and the two WF_Manager counters, so a test has
 * to reset what it compares before it calls applyEffect(). Ownership and placement go through the
 * store of the fixture's world and are read back from there by key.
 */
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/table.h"
#include "model/wf_manager.h"
#include "rules/item.h"
#include "rules/item_grass.h"
#include "rules/item_list.h"
#include "rules/item_pump.h"
#include "rules/item_tank.h"
#include "save/save_data.h"
#include "support/line_breaks.h"
#include "support/population_test.h"

namespace {

using Rule = std::array<std::int32_t, 3>;  // table id, group, fluctuation

// The base fixture supplies manager_, layer_ and world(); this class adds the two helpers that
// turn rules into comparable values.
class ItemTest : public testing_support::PopulationTest {
protected:
    // Flattens the rule objects into plain arrays, so that two lists compare by value and not by
    // pointer. The order is kept, so an expected list must name its rules in the order the item
    // holds them.
    static std::vector<Rule> rulesOf(const Item& item) {
        std::vector<Rule> rules;
        for (const auto& rule : item.getTableDataList()) {
            rules.push_back({rule->getTableId(), rule->getTargetNumber(), rule->getFluctuation()});
        }
        return rules;
    }

    // The bonus table after the starting table took the rules the given number of times.
    static std::array<std::int32_t, Table::kColumnCount> bonusAfter(const std::vector<Rule>& rules, int times) {
        // Works on a copy, so the starting table stays as it is, and an empty rule list gives
        // exactly the starting values.
        std::array<std::int32_t, Table::kColumnCount> expected = Table::kStartingTable;
        for (int kind = 0; kind < Table::kColumnCount; ++kind) {
            for (const Rule& rule : rules) {
                // A rule reaches every kind whose group equals its second number; the table id in
                // rule[0] plays no part. With {0, 1, 200} and {0, 2, 10}, kinds of group 1 gain
                // 200, kinds of group 2 gain 10 and the others gain nothing.
                if (Table::manageTable[static_cast<std::size_t>(kind)] == rule[1]) {
                    expected[static_cast<std::size_t>(kind)] += rule[2] * times;
                }
            }
        }
        return expected;
    }
};

// These four texts are compared character for character with what the items return, line break
// included. The line break test below reads these constants and not the items, so it speaks for
// the items only as long as that comparison holds.
constexpr const char* kTankExplain = "水槽はレアミジンコの\n出現率に影響があります。";
constexpr const char* kObjectExplain = "置物はレアミジンコの\n出現率に影響があります。";
constexpr const char* kPumpExplain = "整水器はミジンコの\n生存期間に影響があります。";
constexpr const char* kGrassExplain = "水草はレアミジンコの増える\nスピードに影響があります。";

// One row per item. The family and index select the item; the remaining fields are what it must
// report, or what one applyEffect() must leave behind.
struct ItemCase {
    ITEM_ID family;
    int index;
    int price;
    const char* picture;
    // Null marks the row as no tank, and the test then expects the cast to Item_Tank to fail.
    const char* front;  // tanks only
    const char* shop;
    const char* explain;
    // Empty for pumps and grasses, which act through the two counters below instead of the bonus
    // table.
    std::vector<Rule> rules;
    // The value of WF_Manager::rotPurchase after one application that starts from 0.
    std::int32_t rotChange;
    // The same for WF_Manager::createPurchase; the grasses lower it, so their values are 0 or
    // negative.
    std::int32_t createChange;
};

const std::vector<ItemCase>& allItems() {
    // Built on the first call and kept, so the returned reference stays valid for later calls.
    // Item 0 of a family is free and changes no number, yet tank 0 and object 0 still carry one
    // rule, {0, 0, 0}, where pump 0 and grass 0 carry none.
    static const std::vector<ItemCase> cases = {
        {ITEM_TANK, 0, 0, "Image/Scenes/Game/Items/Aquarium/Aquarium_B_back.png",
         "Image/Scenes/Game/Items/Aquarium/Aquarium_B_front.png", "Image/Scenes/Shop/Aquarium/Aquarium_B.png",
         kTankExplain, {{0, 0, 0}}, 0, 0},
        {ITEM_TANK, 1, 1000, "Image/Scenes/Game/Items/Aquarium/Aquarium_C_back.png",
         "Image/Scenes/Game/Items/Aquarium/Aquarium_C_front.png", "Image/Scenes/Shop/Aquarium/Aquarium_C.png",
         kTankExplain, {{0, 1, 100}}, 0, 0},
        {ITEM_TANK, 2, 1500, "Image/Scenes/Game/Items/Aquarium/Aquarium_S_back.png",
         "Image/Scenes/Game/Items/Aquarium/Aquarium_S_front.png", "Image/Scenes/Shop/Aquarium/Aquarium_S.png",
         kTankExplain, {{0, 1, 200}, {0, 2, 10}}, 0, 0},
        {ITEM_TANK, 3, 2000, "Image/Scenes/Game/Items/Aquarium/Aquarium_G_back.png",
         "Image/Scenes/Game/Items/Aquarium/Aquarium_G_front.png", "Image/Scenes/Shop/Aquarium/Aquarium_G.png",
         kTankExplain, {{0, 1, 500}, {0, 2, 100}, {0, 3, 10}}, 0, 0},
        {ITEM_OBJECT, 0, 0, "Image/Scenes/Game/Items/Object/Objet_1.png", nullptr,
         "Image/Scenes/Shop/Object/Objet_1_Shop.png", kObjectExplain, {{0, 0, 0}}, 0, 0},
        {ITEM_OBJECT, 1, 1000, "Image/Scenes/Game/Items/Object/Objet_2.png", nullptr,
         "Image/Scenes/Shop/Object/Objet_2_Shop.png", kObjectExplain, {{0, 1, 100}}, 0, 0},
        {ITEM_OBJECT, 2, 1500, "Image/Scenes/Game/Items/Object/Objet_3.png", nullptr,
         "Image/Scenes/Shop/Object/Objet_3_Shop.png", kObjectExplain, {{0, 1, 100}, {0, 2, 10}}, 0, 0},
        {ITEM_OBJECT, 3, 2000, "Image/Scenes/Game/Items/Object/Objet_4.png", nullptr,
         "Image/Scenes/Shop/Object/Objet_4_Shop.png", kObjectExplain, {{0, 1, 200}, {0, 2, 50}, {0, 3, 5}}, 0, 0},
        {ITEM_PUMP, 0, 0, "Image/Scenes/Game/Items/Water/Water_1.png", nullptr,
         "Image/Scenes/Shop/Water/Water_1_Shop.png", kPumpExplain, {}, 0, 0},
        {ITEM_PUMP, 1, 1000, "Image/Scenes/Game/Items/Water/Water_2.png", nullptr,
         "Image/Scenes/Shop/Water/Water_2_Shop.png", kPumpExplain, {}, 30, 0},
        {ITEM_PUMP, 2, 1500, "Image/Scenes/Game/Items/Water/Water_3.png", nullptr,
         "Image/Scenes/Shop/Water/Water_3_Shop.png", kPumpExplain, {}, 60, 0},
        {ITEM_PUMP, 3, 2000, "Image/Scenes/Game/Items/Water/Water_4.png", nullptr,
         "Image/Scenes/Shop/Water/Water_4_Shop.png", kPumpExplain, {}, 120, 0},
        {ITEM_GRASS, 0, 0, "Image/Scenes/Game/Items/Waterweed/Waterweed_1.png", nullptr,
         "Image/Scenes/Shop/Waterweed/Waterweed_1_Shop.png", kGrassExplain, {}, 0, 0},
        {ITEM_GRASS, 1, 1000, "Image/Scenes/Game/Items/Waterweed/Waterweed_2.png", nullptr,
         "Image/Scenes/Shop/Waterweed/Waterweed_2_Shop.png", kGrassExplain, {}, 0, -10},
        {ITEM_GRASS, 2, 1500, "Image/Scenes/Game/Items/Waterweed/Waterweed_3.png", nullptr,
         "Image/Scenes/Shop/Waterweed/Waterweed_3_Shop.png", kGrassExplain, {}, 0, -20},
        {ITEM_GRASS, 3, 2000, "Image/Scenes/Game/Items/Waterweed/Waterweed_4.png", nullptr,
         "Image/Scenes/Shop/Waterweed/Waterweed_4_Shop.png", kGrassExplain, {}, 0, -30},
    };
    return cases;
}

TEST_F(ItemTest, EveryItemHasItsPriceItsPicturesAndItsEffect) {
    for (const ItemCase& c : allItems()) {
        // Names the row in a failure message, as the checks below are the same for all rows.
        SCOPED_TRACE(c.picture);
        std::unique_ptr<Item> item = ItemList::getItem(c.family, c.index);
        EXPECT_EQ(item->getFamily(), c.family);
        EXPECT_EQ(item->getIndex(), c.index);
        EXPECT_EQ(item->getPrice(), c.price);
        EXPECT_STREQ(item->getPicturePath(), c.picture);
        EXPECT_STREQ(item->getShopPicturePath(), c.shop);
        EXPECT_STREQ(item->getExplain(), c.explain);
        // Stops the test here on null, because the next line dereferences the sprite.
        ASSERT_NE(item->sprite(), nullptr);
        EXPECT_EQ(item->sprite()->picturePath(), c.picture);
        // The cast gives null for anything but a tank, so this one result must agree with the
        // row's front picture in both directions.
        auto* tank = dynamic_cast<Item_Tank*>(item.get());
        EXPECT_EQ(tank != nullptr, c.front != nullptr);
        if (tank != nullptr) {
            EXPECT_STREQ(tank->getFrontPicturePath(), c.front);
            ASSERT_NE(tank->frontSprite(), nullptr);
            EXPECT_EQ(tank->frontSprite()->picturePath(), c.front);
        }
        // The rules come into being in applyEffect(), not when the item is made, so this check has
        // to stand before that call.
        EXPECT_TRUE(item->getTableDataList().empty());

        // The table and both counters are static and outlive each item. Without this reset, tank 2
        // would be measured on top of the 100 that tank 1 added.
        Table::init();
        WF_Manager::rotPurchase = 0;
        WF_Manager::createPurchase = 0;
        item->applyEffect(manager_.get());
        EXPECT_EQ(rulesOf(*item), c.rules);
        EXPECT_EQ(Table::table, bonusAfter(c.rules, 1));
        // Both counters are checked for each row, so a pump that also moved createPurchase, or a
        // tank that moved either, would fail.
        EXPECT_EQ(WF_Manager::rotPurchase, c.rotChange);
        EXPECT_EQ(WF_Manager::createPurchase, c.createChange);
    }
    // Checked once after the loop: a row that fell back to a default item would have logged a
    // line.
    EXPECT_TRUE(world().logLines().empty());
}

// The explanations break their lines between phrases.
TEST_F(ItemTest, ExplanationsBreakTheirLinesBetweenPhrases) {
    for (const char* explain : {kTankExplain, kObjectExplain, kPumpExplain, kGrassExplain}) {
        // Comparing with an empty list, rather than asking whether it is empty, makes a failure
        // print the offending lines.
        EXPECT_EQ(testing_support::linesStartingBadly(explain), std::vector<std::string>{}) << explain;
    }
}

TEST_F(ItemTest, ApplyingATankTwiceAddsItsRulesTwice) {
    std::unique_ptr<Item> tank = ItemList::getItem(ITEM_TANK, 3);
    Table::init();
    tank->applyEffect(manager_.get());
    tank->applyEffect(manager_.get());
    // The second application adds to the bonus table again, but the item's own list stays at three
    // rules and does not grow to six.
    EXPECT_EQ(tank->getTableDataList().size(), 3u);
    EXPECT_EQ(Table::table, bonusAfter({{0, 1, 500}, {0, 2, 100}, {0, 3, 10}}, 2));
    // Kind 1 is in group 1: 500 twice and nothing more.
    ASSERT_EQ(Table::manageTable[1], 1);
    // This also holds the starting value of kind 1 to 0, as 0 + 2 * 500 = 1000.
    EXPECT_EQ(Table::table[1], 1000);
}

TEST_F(ItemTest, BuyingPlacesAndEveryOwnedItemStaysOwned) {
    engine::Store& store = world().store();
    std::unique_ptr<Item> object1 = ItemList::getItem(ITEM_OBJECT, 1);
    std::unique_ptr<Item> object2 = ItemList::getItem(ITEM_OBJECT, 2);
    EXPECT_FALSE(object1->isPurchased());
    EXPECT_FALSE(object2->isPurchased());

    // One call does two things: it marks the item as owned and makes it the placed item of its
    // family.
    object2->savePurchased();
    EXPECT_TRUE(object2->isPurchased());
    // The item key holds the index of the placed item, so a family has one placed item at a time.
    EXPECT_EQ(store.getInt(SaveData::getItemKey(ITEM_OBJECT), 0), 2);
    object1->savePurchased();
    EXPECT_TRUE(object1->isPurchased());
    // Placing object 1 replaced the 2 under the item key, but ownership has a key for each item,
    // so object 2 is still owned.
    EXPECT_TRUE(object2->isPurchased());
    EXPECT_EQ(store.getInt(SaveData::getItemKey(ITEM_OBJECT), 0), 1);

    // Other families are untouched: nothing bought there, item 0 still placed.
    for (const ITEM_ID family : {ITEM_TANK, ITEM_PUMP, ITEM_GRASS}) {
        // The default -1 is no valid index, so getting it back shows that the key was never
        // written; a default of 0 could not be told from a placed item 0.
        EXPECT_EQ(store.getInt(SaveData::getItemKey(family), -1), -1) << family;
        for (const auto& item : ItemList::getItemList(family)) {
            EXPECT_EQ(item->isPurchased(), item->getIndex() == 0) << family << " " << item->getIndex();
        }
    }
}

TEST_F(ItemTest, ItemZeroIsAlwaysOwnedAndPlacingItWritesItsKeys) {
    engine::Store& store = world().store();
    for (const ITEM_ID family : {ITEM_TANK, ITEM_OBJECT, ITEM_PUMP, ITEM_GRASS}) {
        // Even a stored false must not take item 0 away.
        store.setBool(SaveData::getPurchaseKey(family, 0), false);
        std::unique_ptr<Item> first = ItemList::getItem(family, 0);
        EXPECT_TRUE(first->isPurchased()) << family;

        // Starts from another index, so that the 0 read below can only come from savePurchased().
        store.setInt(SaveData::getItemKey(family), 3);
        first->savePurchased();
        EXPECT_TRUE(store.getBool(SaveData::getPurchaseKey(family, 0), false)) << family;
        EXPECT_EQ(store.getInt(SaveData::getItemKey(family), -1), 0) << family;
    }
}

TEST_F(ItemTest, UnknownFamiliesAndIndicesGiveAUsableItemAndALogLine) {
    struct Case {
        // A plain int, because some rows hold numbers outside the four families; it is cast only
        // at the call.
        int family;
        int index;
        const char* line;
        // An unknown index falls back to item 0 of the same family, an unknown family to item 0 of
        // the tanks.
        ITEM_ID givenFamily;
    };
    const Case cases[] = {
        {ITEM_TANK, 4, "水槽の種類が判別できません", ITEM_TANK},
        {ITEM_OBJECT, -1, "置物の種類が判別できません", ITEM_OBJECT},
        {ITEM_PUMP, 100, "ポンプの種類が判別できません", ITEM_PUMP},
        {ITEM_GRASS, 7, "水草の種類が判別できません", ITEM_GRASS},
        {4, 1, "アイテムの種類が判別できません", ITEM_TANK},
        {-1, 0, "アイテムの種類が判別できません", ITEM_TANK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        world().clearLog();
        std::unique_ptr<Item> item = ItemList::getItem(static_cast<ITEM_ID>(c.family), c.index);
        // Exactly one line is expected, so family 4 with index 1 reports the family and adds no
        // second line about the index.
        EXPECT_EQ(world().logLines(), std::vector<std::string>{c.line});
        EXPECT_EQ(item->getFamily(), c.givenFamily);
        EXPECT_EQ(item->getIndex(), 0);
    }

    for (const int family : {4, -1, 1000}) {
        world().clearLog();
        // The list call has no fallback: an unknown family gives an empty list, where getItem()
        // would give a tank.
        EXPECT_TRUE(ItemList::getItemList(static_cast<ITEM_ID>(family)).empty()) << family;
        EXPECT_EQ(world().logLines(), std::vector<std::string>{"アイテムの種類が判別できません"});
    }

    // Drops the line left by the last unknown family, so that the check at the end sees only this
    // call.
    world().clearLog();
    const std::vector<std::unique_ptr<Item>> weeds = ItemList::getItemList(ITEM_GRASS);
    // Must hold before the loop indexes the list up to 3.
    ASSERT_EQ(weeds.size(), 4u);
    for (int index = 0; index < 4; ++index) {
        EXPECT_NE(dynamic_cast<Item_Grass*>(weeds[static_cast<std::size_t>(index)].get()), nullptr);
        EXPECT_EQ(weeds[static_cast<std::size_t>(index)]->getIndex(), index);
    }
    EXPECT_TRUE(world().logLines().empty());
}

TEST_F(ItemTest, TankViewTakesTheSpritesAndTheItemStillNamesThem) {
    std::unique_ptr<Item> item = ItemList::getItem(ITEM_TANK, 2);
    auto* tank = dynamic_cast<Item_Tank*>(item.get());
    ASSERT_NE(tank, nullptr);
    // The addresses are noted while the item still holds the sprites, to compare with after they
    // are handed over.
    engine::Sprite* back = item->sprite();
    engine::Sprite* front = tank->frontSprite();

    EXPECT_EQ(layer_->addChild(item->takeSprite()), back);
    EXPECT_EQ(layer_->addChild(tank->takeFrontSprite(), 1), front);
    // Taking a sprite gives up the item's hold on it but not its pointer, so sprite() still names
    // the one now on the layer.
    EXPECT_EQ(item->sprite(), back);
    EXPECT_EQ(tank->frontSprite(), front);
    EXPECT_EQ(back->parent(), layer_);
    // A sprite can be taken once; a second take gives null, although sprite() does not.
    EXPECT_EQ(item->takeSprite(), nullptr);
    EXPECT_EQ(tank->takeFrontSprite(), nullptr);
}

}  // namespace
