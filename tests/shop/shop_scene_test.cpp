/*
 * Checks the shop scene itself: its layout, the coin display, the back button and the four family
 * buttons. The tests tap at world points through the ShopTest fixture and then look at the running
 * scene, the played effects and the store. The coin count is read from the store when the scene is
 * shown and afterwards changes through kUpdateCoin events, so the stored amount has to be set
 * before the shop opens.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/game_events.h"
#include "common/sound.h"
#include "save/save_data.h"
#include "shop/shop_fixture.h"
#include "shop/shop_scene.h"

namespace {

using shop_test::ShopTest;

TEST_F(ShopTest, ShowsTheBackgroundTheCoinsAndTheButtonsInOrder) {
    // The counter is compared with its earlier value, since setting up the fixture may already
    // have raised it.
    const int purgesBefore = world().platform().purges;
    std::unique_ptr<engine::Scene> scene = ShopScene::createScene();
    EXPECT_EQ(world().platform().purges, purgesBefore + 1);
    EXPECT_EQ(scene->name(), "shop");
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(scene->children()[0]->localZOrder(), 0);
    // The stage takes ownership here, so the checks that use the scene pointer come first.
    world().stage().runWithScene(std::move(scene));
    ShopScene& layer = shop();

    const engine::Node* background = layer.children()[0].get();
    EXPECT_EQ(pictureOf(background), "Image/Scenes/Shop/Shop_back.png");
    EXPECT_EQ(background->position(), (engine::Vec2{375, 667}));

    const engine::Node* coinBack = layer.children()[1].get();
    EXPECT_EQ(pictureOf(coinBack), "Image/Coin/Coin_back.png");
    EXPECT_EQ(coinBack->anchorPoint(), (engine::Vec2{1, 1}));
    EXPECT_EQ(coinBack->scaleX(), 1.5f);
    // With the anchor at its upper right corner, the plate sits in the corner of a 750 by 1334
    // screen, whose centre is the background's (375, 667).
    EXPECT_EQ(coinBack->position(), (engine::Vec2{750, 1334}));
    const engine::Size plate = coinBack->contentSize();
    ASSERT_EQ(coinBack->children().size(), 2u);
    const engine::Node* coin = coinBack->children()[0].get();
    EXPECT_EQ(pictureOf(coin), "Image/Coin/Coin.png");
    EXPECT_EQ(coin->anchorPoint(), (engine::Vec2{0, 1}));
    EXPECT_EQ(coin->scaleX(), 0.4f);
    EXPECT_EQ(coin->position(), (engine::Vec2{0, plate.height}));
    const engine::Label* label = layer.coinLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parent(), coinBack);
    EXPECT_EQ(label->text(), "0");
    EXPECT_EQ(label->fontPath(), "fonts/rounded-x-mplus-1m-bold.ttf");
    EXPECT_EQ(label->fontSize(), 25.0f);
    EXPECT_EQ(label->anchorPoint(), (engine::Vec2{1, 1}));
    EXPECT_EQ(label->position(), (engine::Vec2{plate.width - 10, plate.height - 5}));

    struct Expected {
        const char* picture;
        engine::Vec2 position;
    };
    // The order is a contract: the fixture's familyButton returns 1 to 4 as indices into this
    // list, and index 0 is the back button.
    const Expected buttons[] = {
        {"Image/Button/Back_bt.png", {100, 1184}},
        {"Image/Scenes/Shop/Aquarium_Button.png", {375, 1000}},
        {"Image/Scenes/Shop/Waterweed_Button.png", {375, 750}},
        {"Image/Scenes/Shop/Water_Button.png", {375, 500}},
        {"Image/Scenes/Shop/Objet_Button.png", {375, 250}},
    };
    ASSERT_EQ(layer.buttons().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(buttons[i].picture);
        const engine::Sprite* sprite = layer.buttons()[i]->sprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->parent(), &layer);
        EXPECT_EQ(sprite->picturePath(), buttons[i].picture);
        EXPECT_EQ(sprite->position(), buttons[i].position);
    }
}

TEST_F(ShopTest, CoinDisplayShowsFrom0To999999AndLeavesTheStoreAlone) {
    struct Case {
        std::int32_t stored;
        const char* shown;
    };
    // The limits apply to the display alone. A stored 1000000 shows as 999999 and stays 1000000 in
    // the store until a coin event writes it.
    const Case cases[] = {
        {0, "0"},           {42, "42"}, {999999, "999999"}, {1000000, "999999"},
        {1234567, "999999"}, {-1, "0"},  {INT32_MIN, "0"},   {INT32_MAX, "999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store().setInt(SaveKey::kPossessCoin, c.stored);
        ShopScene& layer = showShop();
        EXPECT_EQ(layer.coinLabel()->text(), c.shown);
        EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, -1), c.stored);
    }
}

TEST_F(ShopTest, TapOnNoButtonDoesNothingAndPlaysNothing) {
    showShop();
    const auto before = storeContents();
    world().tap({375, 125});
    world().tap({700, 1000});
    EXPECT_TRUE(world().audio().effects.empty());
    // childrenOf uses dynamic_cast, so asking for Popup finds popups of derived classes too.
    EXPECT_TRUE(childrenOf<Popup>(shop()).empty());
    EXPECT_FALSE(world().stage().isInTransition());
    EXPECT_EQ(storeContents(), before);
}

TEST_F(ShopTest, BackButtonFadesToANewTankViewAndPlaysAfterItsAction) {
    walkIntoShop();
    world().audio().effects.clear();
    // Starts at a value that cannot pass, so the test fails if the event never arrives.
    std::size_t effectsWhenAsked = 99;
    shop().addCustomEventListener(GameEvent::kChangeScene,
                                  [&](engine::CustomEvent&) { effectsWhenAsked = world().audio().effects.size(); });

    world().tap(shop().buttons()[0]->position());

    // No effect had been played when the scene change was asked for, and one is there after the
    // tap, so the sound follows the action.
    EXPECT_EQ(effectsWhenAsked, 0u);
    ASSERT_EQ(world().audio().effects.size(), 1u);
    EXPECT_EQ(world().audio().effects[0].path, SoundPath::kButton);
    EXPECT_TRUE(world().stage().isInTransition());
    // At 0.9 seconds the fade is still running with the shop as the leaving scene; at 1.1 seconds
    // it is over.
    world().runFor(0.9);
    EXPECT_EQ(world().stage().leavingScene()->name(), "shop");
    world().runFor(0.2);
    EXPECT_FALSE(world().stage().isInTransition());
    game();
}

TEST_F(ShopTest, EachFamilyButtonOpensItsListAboveTheShopThenPlays) {
    const ITEM_ID families[] = {ITEM_TANK, ITEM_GRASS, ITEM_PUMP, ITEM_OBJECT};
    for (const ITEM_ID family : families) {
        SCOPED_TRACE(static_cast<int>(family));
        // A new shop each round drops the list from the round before, since list() accepts exactly
        // one open list.
        showShop();
        world().audio().effects.clear();
        openList(family);
        Popup_ItemBuy* open = list();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->family(), family);
        ASSERT_EQ(world().audio().effects.size(), 1u);
        EXPECT_EQ(world().audio().effects[0].path, SoundPath::kButton);
    }

    // Under the list the back button cannot be reached: the tap only closes the list.
    world().tap(shop().buttons()[0]->position());
    EXPECT_TRUE(childrenOf<Popup_ItemBuy>(shop()).empty());
    EXPECT_FALSE(world().stage().isInTransition());
    // The one effect is from opening the last list; the tap that closed it added none.
    EXPECT_EQ(world().audio().effects.size(), 1u);
}

TEST_F(ShopTest, CoinEventChangesTheCountAndStoresIt) {
    store().setInt(SaveKey::kPossessCoin, 500);
    ShopScene& layer = showShop();

    struct Step {
        int delta;
        const char* shown;
    };
    // The steps build on each other: 500 - 200 = 300, then no change, then 2000300 is cut to
    // 999999, and taking 999999 away leaves 0.
    const Step steps[] = {{-200, "300"}, {0, "300"}, {2000000, "999999"}, {-999999, "0"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.delta);
        // The event carries a pointer to a plain int, so the value is copied out of the const step
        // first.
        int delta = step.delta;
        world().stage().dispatchCustomEvent(GameEvent::kUpdateCoin, &delta);
        EXPECT_EQ(layer.coinLabel()->text(), step.shown);
        EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, -1), std::stoi(step.shown));
    }

    // An event that carries no change leaves the count as it is.
    world().stage().dispatchCustomEvent(GameEvent::kUpdateCoin);
    // An event without data must be accepted and must not be read as a change.
    EXPECT_EQ(layer.coinCount(), 0);
}

}  // namespace
