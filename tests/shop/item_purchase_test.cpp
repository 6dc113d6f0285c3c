/*
 * Drives a purchase through real taps: a family's list, the question over it, the result, and the
 * tank view that follows. Every test prepares the store first, opens the shop through the ShopTest
 * fixture, and then compares popups, coins, sounds and stored keys with what the taps should have
 * caused. The confirmation and the result are both children of the list popup, so the fixture
 * finds them through the open list. The later tests follow a bought item into the tank view, where
 * it changes the weights, spawn interval or life span of the water fleas.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_events.h"
#include "common/sound.h"
#include "model/table.h"
#include "model/water_flea.h"
#include "model/wf_manager.h"
#include "save/save_data.h"
#include "shop/item_list.h"
#include "shop/shop_fixture.h"

namespace {

using shop_test::ShopTest;

// Adds shortcuts to the stored purchase state, so a test can set up or read ownership without
// going through the popups.
class ItemPurchaseTest : public ShopTest {
protected:
    // Writes the purchase key directly, with no coins taken and no item placed.
    void own(ITEM_ID family, int index) { store().setBool(SaveData::getPurchaseKey(family, index), true); }
    bool owned(ITEM_ID family, int index) { return store().getBool(SaveData::getPurchaseKey(family, index), false); }
    // The default of -1 tells a key that was never written from item 0 being placed.
    std::int32_t placed(ITEM_ID family) { return store().getInt(SaveData::getItemKey(family), -1); }
    std::int32_t coins() { return store().getInt(SaveKey::kPossessCoin, -1); }

    // Counts the coin events that reach the shop.
    void countCoinEvents() {
        // The listener sits on the shop that is running now, so call this after the shop is shown,
        // and again for each new shop scene.
        shop().addCustomEventListener(GameEvent::kUpdateCoin, [this](engine::CustomEvent&) { ++coinEvents_; });
    }

    // Starts at 0 in each test because gtest builds a new fixture object; a test that loops over
    // several shops has to reset it itself.
    int coinEvents_ = 0;
};

TEST_F(ItemPurchaseTest, ListShowsTheFamilysPanelAndItsFourItemsWithTheirPrices) {
    struct Case {
        ITEM_ID family;
        const char* panel;
        const char* firstIcon;
        int prices[4];  // with item 2 owned
    };
    // Item 0 is free from the start and item 2 is free because it is owned, which leaves 1000 for
    // item 1 and 2000 for item 3.
    const Case cases[] = {
        {ITEM_TANK, "Image/Scenes/Shop/Aquarium_Popup.png", "Image/Scenes/Shop/Aquarium/Aquarium_B.png",
         {0, 1000, 0, 2000}},
        {ITEM_OBJECT, "Image/Scenes/Shop/Objet_Popup.png", "Image/Scenes/Shop/Object/Objet_1_Shop.png",
         {0, 1000, 0, 2000}},
        {ITEM_PUMP, "Image/Scenes/Shop/Water_Popup.png", "Image/Scenes/Shop/Water/Water_1_Shop.png",
         {0, 1000, 0, 2000}},
        {ITEM_GRASS, "Image/Scenes/Shop/Waterweed_Popup.png", "Image/Scenes/Shop/Waterweed/Waterweed_1_Shop.png",
         {0, 1000, 0, 2000}},
    };
    const engine::Vec2 places[4] = {{225, 817}, {525, 817}, {225, 517}, {525, 517}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Ownership is stored before the list opens, so that the prices are built with it.
        own(c.family, 2);
        showShop();
        openList(c.family);
        Popup_ItemBuy* open = list();
        ASSERT_NE(open, nullptr);
        ASSERT_NE(open->panel(), nullptr);
        EXPECT_EQ(open->panel()->picturePath(), c.panel);
        EXPECT_EQ(open->panel()->position(), (engine::Vec2{375, 667}));

        ASSERT_EQ(open->icons().size(), 4u);
        EXPECT_EQ(open->icons()[0]->sprite()->picturePath(), c.firstIcon);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Button_ItemIcon& icon = *open->icons()[i];
            // Each icon must refer to the very item object the list holds at the same index, not
            // to an equal copy.
            EXPECT_EQ(&icon.item(), open->items()[i].get());
            EXPECT_EQ(icon.item().getIndex(), static_cast<int>(i));
            EXPECT_EQ(icon.sprite()->parent(), open);
            EXPECT_EQ(icon.sprite()->position(), places[i]);
            const engine::Label* price = labelIn(*icon.sprite());
            ASSERT_NE(price, nullptr);
            EXPECT_EQ(price->text(), std::to_string(c.prices[i]));
            EXPECT_EQ(price->fontSize(), 25.0f);
            EXPECT_EQ(price->anchorPoint(), (engine::Vec2{1, 0}));
            EXPECT_EQ(price->position(), (engine::Vec2{155, 7}));
        }
        ASSERT_NE(open->closeButton()->sprite(), nullptr);
        EXPECT_EQ(open->closeButton()->sprite()->picturePath(), "Image/Popup/Close.png");
        EXPECT_EQ(open->closeButton()->position(), (engine::Vec2{375, 317}));
    }
}

TEST_F(ItemPurchaseTest, AListOfNoFamilyOrWithoutItemsSaysSoAndShowsWhatItCan) {
    ShopScene& layer = showShop();
    // Built by hand because no shop button leads to an unknown family: familyButton would return
    // 0, which is the back button. The z-order of 1000 below is the one the fixture expects of
    // popups opened by taps.
    auto popup = std::make_unique<Popup_ItemBuy>(ItemList::getItemList(static_cast<ITEM_ID>(7)), static_cast<ITEM_ID>(7));
    popup->init();
    Popup_ItemBuy* open = layer.addChild(std::move(popup), 1000);
    EXPECT_TRUE(world().logged("アイテム種別が不明です"));
    EXPECT_TRUE(world().logged("アイテムリストが空です"));
    EXPECT_EQ(open->panel()->picturePath(), "Image/Scenes/Shop/Aquarium_Popup.png");
    EXPECT_TRUE(open->icons().empty());
    // Even without icons the list must still react to a tap and close, or the player would be
    // stuck under it.
    world().tap({375, 667});
    EXPECT_TRUE(childrenOf<Popup_ItemBuy>(layer).empty());
}

TEST_F(ItemPurchaseTest, TapAwayFromTheIconsClosesTheListSilently) {
    showShop();
    struct Case {
        const char* name;
        engine::Vec2 point;
        bool onClose;
    };
    // All three taps close the list without a sound. The log line is what tells the close button
    // from a tap elsewhere.
    const Case cases[] = {
        {"panel between the icons", {375, 667}, false},
        {"close button", {375, 317}, true},
        {"beside the panel", {20, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each round, or the message from the close button's round would still be found in
        // the next one.
        world().clearLog();
        openList(ITEM_TANK);
        // The tap that opened the list played the button sound, so the effects are emptied before
        // the tap under test.
        world().audio().effects.clear();
        world().tap(c.point);
        EXPECT_TRUE(childrenOf<Popup_ItemBuy>(shop()).empty());
        EXPECT_TRUE(world().audio().effects.empty());
        EXPECT_EQ(world().logged("閉じる"), c.onClose);
        world().runFrames(1);
    }
}

TEST_F(ItemPurchaseTest, IconOpensTheQuestionOverTheListWithItsOwnItem) {
    showShop();
    openList(ITEM_GRASS);
    Popup_ItemBuy* open = list();
    ASSERT_NE(open, nullptr);
    world().audio().effects.clear();
    // The icons are direct children of the list, and their positions serve as tap points as they
    // are. Buttons on a scaled panel need worldCentre instead.
    world().tap(open->icons()[3]->position());
    ASSERT_EQ(world().audio().effects.size(), 1u);
    EXPECT_EQ(world().audio().effects[0].path, SoundPath::kButton);

    Popup_ItemBuyConfirm* confirm = confirmation();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->soundPath(), std::string(SoundPath::kButton));
    // The confirmation holds its own item object with the same family and index, so it does not
    // share the one in the list.
    EXPECT_NE(&confirm->item(), open->items()[3].get());
    EXPECT_EQ(confirm->item().getFamily(), ITEM_GRASS);
    EXPECT_EQ(confirm->item().getIndex(), 3);

    const engine::Sprite* panel = confirm->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->picturePath(), "Image/Scenes/PictureBook/PopUp.png");
    EXPECT_EQ(panel->scaleX(), 1.2f);
    EXPECT_EQ(panel->position(), (engine::Vec2{375, 667}));
    // The size is unscaled. Children are placed in the panel's own coordinates, so the scale of
    // 1.2 does not enter the expected positions.
    const float w = panel->contentSize().width;
    const float h = panel->contentSize().height;
    // The picture comes first, then the two texts and the two answer buttons. Tests here read the
    // first three by index, so a node added before them would break those reads.
    ASSERT_EQ(panel->children().size(), 5u);

    const engine::Node* picture = panel->children()[0].get();
    EXPECT_EQ(pictureOf(picture), "Image/Scenes/Shop/Waterweed/Waterweed_4_Shop.png");
    EXPECT_EQ(picture->position(), (engine::Vec2{w / 2, h / 2 + 150}));
    EXPECT_EQ(picture->scaleX(), 0.6f);
    const engine::Label* price = labelIn(*picture);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), "2000");
    EXPECT_EQ(price->position(), (engine::Vec2{155, 7}));

    struct Text {
        const engine::Node* node;
        const char* text;
        engine::Vec2 position;
    };
    const Text texts[] = {
        {panel->children()[1].get(), "水草はレアミジンコの増える\nスピードに影響があります。", {w / 2, h / 2 - 10}},
        {panel->children()[2].get(), "このアイテムを購入しますか？", {w / 2, h / 2 - 85}},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.text);
        const auto* label = dynamic_cast<const engine::Label*>(t.node);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), t.text);
        EXPECT_EQ(label->fontSize(), 30.0f);
        EXPECT_EQ(label->color(), engine::kBlack);
        EXPECT_EQ(label->position(), t.position);
    }

    struct Answer {
        const engine::Sprite* sprite;
        const char* picture;
        const char* word;
        engine::Vec2 position;
    };
    const Answer answers[] = {
        {confirm->yesButton(), "Image/Scenes/Game/Bbt.png", "はい", {w / 2 - 140, h / 2 - 180}},
        {confirm->noButton(), "Image/Scenes/Game/Rbt.png", "いいえ", {w / 2 + 140, h / 2 - 180}},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.word);
        ASSERT_NE(a.sprite, nullptr);
        EXPECT_EQ(a.sprite->parent(), panel);
        EXPECT_EQ(a.sprite->picturePath(), a.picture);
        EXPECT_EQ(a.sprite->position(), a.position);
        const engine::Label* word = labelIn(*a.sprite);
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->text(), a.word);
        EXPECT_EQ(word->fontSize(), 35.0f);
        EXPECT_EQ(word->position(), (engine::Vec2{a.sprite->contentSize().width / 2, a.sprite->contentSize().height / 2}));
    }
}

// The list's close button hides while a question stands over the list, and comes back once the
// question is answered no.
TEST_F(ItemPurchaseTest, OnlyThePopupOnTopShowsItsCloseButton) {
    showShop();
    openList(ITEM_GRASS);
    Popup_ItemBuy* open = list();
    ASSERT_NE(open, nullptr);
    // A frame runs before each look at the close button, so that a change made during the frame
    // update has taken effect.
    world().runFrames(1);
    EXPECT_TRUE(open->closeButton()->sprite()->isVisible());
    world().tap(open->icons()[3]->position());
    world().runFrames(1);
    EXPECT_FALSE(open->closeButton()->sprite()->isVisible());
    // The button sits on the confirmation's scaled panel, so its position has to be converted to a
    // world point before the tap.
    world().tap(worldCentre(*confirmation()->noButton()));
    world().runFrames(1);
    EXPECT_TRUE(childrenOf<Popup_ItemBuyConfirm>(*open).empty());
    EXPECT_TRUE(open->closeButton()->sprite()->isVisible());
}

TEST_F(ItemPurchaseTest, TooFewCoinsWriteNothingAndClosingTheResultStillLeadsToTheTank) {
    // One coin below the price of 1000, the largest amount that must be refused.
    store().setInt(SaveKey::kPossessCoin, 999);
    walkIntoShop();
    countCoinEvents();
    Popup_ItemBuyConfirm* confirm = askFor(ITEM_TANK, 1);
    ASSERT_NE(confirm, nullptr);
    // Taken once the question is open, so the comparison covers exactly what answering yes does.
    const auto before = storeContents();
    world().audio().effects.clear();

    world().tap(worldCentre(*confirm->yesButton()));

    Popup_ItemPurchased* shown = result();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isDone());
    EXPECT_EQ(shown->panel()->picturePath(), "Image/Popup/Not_money.png");
    // The result replaces the question; both must not stand over the list together.
    EXPECT_TRUE(childrenOf<Popup_ItemBuyConfirm>(*list()).empty());
    EXPECT_EQ(world().audio().effects.size(), 1u);
    EXPECT_EQ(storeContents(), before);
    // A refused purchase sends no coin event at all, not even one with a change of 0.
    EXPECT_EQ(coinEvents_, 0);
    EXPECT_EQ(shop().coinLabel()->text(), "999");

    // Only the result's close button shows: the list's own is hidden while the result is up.
    world().runFrames(1);
    EXPECT_FALSE(list()->closeButton()->sprite()->isVisible());

    // A tap beside the close button leaves the result where it is.
    world().tap({375, 1100});
    EXPECT_EQ(result(), shown);
    EXPECT_FALSE(world().stage().isInTransition());

    // Closing the result leads to the tank view after a refusal as well, which sets it apart from
    // answering no, where the list stays open.
    GameScene& tankView = closeResult();
    EXPECT_FALSE(owned(ITEM_TANK, 1));
    EXPECT_EQ(placed(ITEM_TANK), -1);  // never written
    EXPECT_EQ(tankView.getCoinCount(), 999);
}

TEST_F(ItemPurchaseTest, ExactlyEnoughCoinsBuyAndPlaceTheTankAndTheTankViewShowsItWithItsRules) {
    // The exact price must be enough: 1000 - 1000 leaves 0, and the purchase still counts as done.
    store().setInt(SaveKey::kPossessCoin, 1000);
    walkIntoShop();
    countCoinEvents();
    answerYes(ITEM_TANK, 1);

    Popup_ItemPurchased* shown = result();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isDone());
    EXPECT_EQ(shown->panel()->picturePath(), "Image/Popup/Change.png");
    const engine::Size panel = shown->panel()->contentSize();
    EXPECT_EQ(shown->closeButton()->position(), (engine::Vec2{panel.width / 2, panel.height / 7}));
    EXPECT_TRUE(owned(ITEM_TANK, 1));
    // Buying also places the item, so one yes writes the purchase key, the family's item key and
    // the coins.
    EXPECT_EQ(placed(ITEM_TANK), 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(coinEvents_, 1);
    EXPECT_EQ(shop().coinLabel()->text(), "0");

    GameScene& tankView = closeResult();
    EXPECT_EQ(tankView.getCoinCount(), 0);
    int backs = 0;
    int fronts = 0;
    // Counts the pictures rather than looking for the first, so a tank drawn twice fails like a
    // missing one. Item 1 is Aquarium_C, since the list starts with Aquarium_B at index 0.
    for (const auto& child : tankView.children()) {
        backs += pictureOf(child.get()) == "Image/Scenes/Game/Items/Aquarium/Aquarium_C_back.png" ? 1 : 0;
        fronts += pictureOf(child.get()) == "Image/Scenes/Game/Items/Aquarium/Aquarium_C_front.png" ? 1 : 0;
    }
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(fronts, 1);

    // At the minute the weights are built anew: defaults, the starting bonus and the new tank's
    // rule (0, 1, 100), which lifts every kind of group 1 and nothing else.
    world().runFor(60.5);
    for (int kind = 0; kind < Table::kColumnCount; ++kind) {
        SCOPED_TRACE(kind);
        const std::size_t k = static_cast<std::size_t>(kind);
        // For a kind in group 1 the expected weight is its default plus its starting bonus plus
        // 100; for a kind in another group the last part is 0.
        const std::int32_t lift = Table::manageTable[k] == 1 ? 100 : 0;
        EXPECT_EQ(WF_Manager::wfProbability[k], WF_Manager::kDefaultProbability[k] + Table::kStartingTable[k] + lift);
    }
}

TEST_F(ItemPurchaseTest, OwnedItemsCostNothingAndArePlacedWithNoCoins) {
    struct Case {
        ITEM_ID family;
        int index;
        int placedBefore;
    };
    // The first case changes the placed object from 0 to 2. The second goes from pump 3 back to
    // pump 0, which shows that a lower item can replace a higher one.
    const Case cases[] = {{ITEM_OBJECT, 2, 0}, {ITEM_PUMP, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.family));
        own(c.family, c.index);
        // A second owned item, which must still be owned after the placement; the comparison of
        // the whole store checks that.
        own(c.family, 3);
        // The key has to exist beforehand, because the expected contents are made by rewriting its
        // line and not by adding one.
        store().setInt(SaveData::getItemKey(c.family), c.placedBefore);
        store().setInt(SaveKey::kPossessCoin, 0);
        showShop();
        countCoinEvents();

        Popup_ItemBuyConfirm* confirm = askFor(c.family, c.index);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(labelIn(*list()->icons()[static_cast<std::size_t>(c.index)]->sprite())->text(), "0");
        EXPECT_EQ(labelIn(*confirm->panel()->children()[0])->text(), "0");
        // For an owned item the question asks about placing it, where the text for an unowned one
        // asks about buying.
        EXPECT_EQ(static_cast<const engine::Label*>(confirm->panel()->children()[2].get())->text(),
                  "このアイテムを設置しますか？");

        // Builds the expected store from the present one by changing the family's item line alone,
        // for example from 0 to 2 in the first case. Any other key that changes, appears or
        // vanishes then fails the comparison.
        std::vector<std::string> expected = storeContents();
        for (std::string& line : expected) {
            // rfind from position 0 tests for a prefix. The equals sign keeps a longer key that
            // begins with the same text from matching.
            if (line.rfind(SaveData::getItemKey(c.family) + "=", 0) == 0) {
                line = SaveData::getItemKey(c.family) + "=" + std::to_string(c.index);
            }
        }
        world().tap(worldCentre(*confirm->yesButton()));

        ASSERT_NE(result(), nullptr);
        EXPECT_TRUE(result()->isDone());
        EXPECT_EQ(storeContents(), expected);
        EXPECT_EQ(shop().coinLabel()->text(), "0");
        // A free placement still sends one coin event, although the count stays at 0.
        EXPECT_EQ(coinEvents_, 1);
        // The next round shows a new shop and registers a new listener, but the counter belongs to
        // the fixture and would carry over.
        coinEvents_ = 0;
    }
}

// The touch area of an answer follows the button's content size and ignores the panel's scale of
// 1.2, with a lower limit on its height. The test probes points just past each edge and one corner
// that still belongs to the area.
TEST_F(ItemPurchaseTest, AnswerAreasAreTheButtonsUnscaledSizeAtLeastAFingertip) {
    store().setInt(SaveKey::kPossessCoin, 5000);
    showShop();
    Popup_ItemBuyConfirm* confirm = askFor(ITEM_OBJECT, 3);
    ASSERT_NE(confirm, nullptr);
    const engine::Vec2 yes = worldCentre(*confirm->yesButton());
    // Halved as an integer, so an odd width loses its half point: 201 would give 100.
    const int halfWidth = static_cast<int>(confirm->yesButton()->contentSize().width) / 2;
    // Lower than a fingertip (85 points by default), the area grows to it.
    const float halfHeight =
        std::max(static_cast<float>(static_cast<int>(confirm->yesButton()->contentSize().height) / 2), 42.5f);
    // The drawn button reaches further out than the area, by the panel's scale.
    ASSERT_GT(confirm->yesButton()->contentSize().width * 1.2f / 2, halfWidth + 2.0f);

    const auto before = storeContents();
    world().audio().effects.clear();
    const engine::Vec2 justOutside[] = {
        {yes.x - halfWidth - 1, yes.y},
        {yes.x + halfWidth + 2, yes.y},
        {yes.x, yes.y + halfHeight + 2},
        {yes.x, yes.y - halfHeight - 1},
    };
    for (const engine::Vec2 point : justOutside) {
        // Asks the popup directly and then sends a real tap, so both the area test and the touch
        // handling are covered. Unlike the list, the question stays open when a tap misses.
        EXPECT_FALSE(confirm->selectYes(point));
        EXPECT_FALSE(confirm->selectNo(point));
        world().tap(point);
    }
    EXPECT_EQ(confirmation(), confirm);
    EXPECT_TRUE(world().audio().effects.empty());
    EXPECT_EQ(storeContents(), before);
    // The upper left corner itself counts as inside.
    EXPECT_TRUE(confirm->selectYes({yes.x - halfWidth, yes.y + halfHeight}));

    // No closes the question with the sound and leaves the list open.
    world().tap(worldCentre(*confirm->noButton()));
    EXPECT_TRUE(childrenOf<Popup_ItemBuyConfirm>(*list()).empty());
    EXPECT_TRUE(childrenOf<Popup_ItemPurchased>(*list()).empty());
    EXPECT_EQ(world().audio().effects.size(), 1u);
    EXPECT_EQ(storeContents(), before);
}

// The shop limits the count to 999999 before it subtracts the price, so 1234567 becomes 999999 -
// 1000 = 998999. That result is also stored, and the coins above the limit are gone after a
// purchase.
TEST_F(ItemPurchaseTest, PurchaseFromAboveTheDisplayCapCountsFrom999999) {
    store().setInt(SaveKey::kPossessCoin, 1234567);
    showShop();
    answerYes(ITEM_TANK, 1);
    EXPECT_EQ(shop().coinLabel()->text(), "998999");
    EXPECT_EQ(coins(), 998999);
}

TEST_F(ItemPurchaseTest, WaterweedShortensTheNextTankViewsSpawnInterval) {
    // Exactly the price of item 3.
    store().setInt(SaveKey::kPossessCoin, 2000);
    buyAndReturn(ITEM_GRASS, 3);
    // The change is negative because it shortens the interval: 120 - 30 = 90 seconds.
    EXPECT_EQ(WF_Manager::createPurchase, -30);
    removeFleas(5);

    // From one new water flea to the next: 90 s instead of 120 s.
    const int start = tank().getWFCount();
    // Steps second by second up to the first new flea, which gives the measurement a known start.
    // The limit of 100 steps ends the loop if none comes.
    for (int second = 0; second < 100 && tank().getWFCount() == start; ++second) world().runFor(1.0);
    ASSERT_EQ(tank().getWFCount(), start + 1);
    // The last step may have run past the spawn, so the time already on the timer is taken off.
    // This stops at 89.5 seconds, with no second flea yet; one more second passes 90 and brings
    // it.
    world().runFor(89.5 - game().getSpawnTimer());
    EXPECT_EQ(tank().getWFCount(), start + 1);
    world().runFor(1.0);
    EXPECT_EQ(tank().getWFCount(), start + 2);
}

TEST_F(ItemPurchaseTest, PumpLengthensTheLivesOfNewFleas) {
    store().setInt(SaveKey::kPossessCoin, 1000);
    buyAndReturn(ITEM_PUMP, 1);
    EXPECT_EQ(WF_Manager::rotPurchase, 30);
    removeFleas(1);
    // Creates the flea directly instead of waiting for a spawn. The clock does not move before the
    // check, so the expected time is exact.
    tank().createWF(0);
    // The newest flea is the last one, at index count - 1.
    const WaterFlea* newest = tank().getMadeWFs(tank().getWFCount() - 1);
    // 14400 seconds of ordinary life plus the pump's 30.
    EXPECT_EQ(newest->getRotTime(), now() + 14400 + 30);
}

}  // namespace
