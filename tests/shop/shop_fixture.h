#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/sound.h"
#include "engine/node.h"
#include "engine/store.h"
#include "game/game_fixture.h"
#include "rules/item.h"
#include "shop/popup_item_buy.h"
#include "shop/popup_item_buy_confirm.h"
#include "shop/popup_item_purchased.h"
#include "shop/shop_scene.h"

namespace shop_test {

// The shop on a headless stage, reached from a tank view the way the player goes, or shown
// directly when the way there does not matter.
class ShopTest : public game_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        skipFirstRunPopups();
    }

    ShopScene& showShop() {
        world().stage().runWithScene(ShopScene::createScene());
        return shop();
    }

    // From the tank view, through its shop button and the fade.
    ShopScene& walkIntoShop() {
        GameScene& tankView = startGame();
        world().tap(tankView.getButtons()[2]->position());
        world().runFor(1.1);
        return shop();
    }

    ShopScene& shop() {
        engine::Scene* scene = world().stage().runningScene();
        EXPECT_NE(scene, nullptr);
        EXPECT_EQ(scene->name(), "shop");
        auto* layer = dynamic_cast<ShopScene*>(scene->children().front().get());
        EXPECT_NE(layer, nullptr);
        return *layer;
    }

    // The children of one class on a node, popups in the order they came.
    template <class P>
    static std::vector<P*> childrenOf(const engine::Node& node) {
        std::vector<P*> found;
        for (const auto& child : node.children()) {
            if (auto* popup = dynamic_cast<P*>(child.get())) found.push_back(popup);
        }
        return found;
    }

    // The one popup of a class on a node, at z-order 1000; nothing (and a failure) otherwise.
    template <class P>
    static P* onlyOn(const engine::Node& node) {
        const std::vector<P*> found = childrenOf<P>(node);
        EXPECT_EQ(found.size(), 1u);
        if (found.size() != 1) return nullptr;
        EXPECT_EQ(found[0]->localZOrder(), 1000);
        return found[0];
    }

    Popup_ItemBuy* list() { return onlyOn<Popup_ItemBuy>(shop()); }
    Popup_ItemBuyConfirm* confirmation() {
        Popup_ItemBuy* open = list();
        return open != nullptr ? onlyOn<Popup_ItemBuyConfirm>(*open) : nullptr;
    }
    Popup_ItemPurchased* result() {
        Popup_ItemBuy* open = list();
        return open != nullptr ? onlyOn<Popup_ItemPurchased>(*open) : nullptr;
    }

    // The shop's button that opens a family's list.
    static std::size_t familyButton(ITEM_ID family) {
        switch (family) {
        case ITEM_TANK: return 1;
        case ITEM_GRASS: return 2;
        case ITEM_PUMP: return 3;
        case ITEM_OBJECT: return 4;
        }
        return 0;
    }

    void openList(ITEM_ID family) { world().tap(shop().buttons()[familyButton(family)]->position()); }

    // Opens the family's list and the item's confirmation with two taps.
    Popup_ItemBuyConfirm* askFor(ITEM_ID family, int index) {
        openList(family);
        Popup_ItemBuy* open = list();
        if (open == nullptr) return nullptr;
        world().tap(open->icons()[static_cast<std::size_t>(index)]->position());
        return confirmation();
    }

    static engine::Vec2 worldCentre(const engine::Node& sprite) {
        return sprite.parent()->convertToWorldSpace(sprite.position());
    }

    // Taps yes on the item's confirmation.
    void answerYes(ITEM_ID family, int index) {
        Popup_ItemBuyConfirm* confirm = askFor(family, index);
        ASSERT_NE(confirm, nullptr);
        world().tap(worldCentre(*confirm->yesButton()));
    }

    // Closes the result and waits out the fade to the tank view.
    GameScene& closeResult() {
        Popup_ItemPurchased* shown = result();
        EXPECT_NE(shown, nullptr);
        if (shown != nullptr) world().tap(worldCentre(*shown->closeButton()));
        world().runFor(1.1);
        return game();
    }

    // A purchase or placement as the player makes it, back to the tank view at the end.
    GameScene& buyAndReturn(ITEM_ID family, int index) {
        walkIntoShop();
        answerYes(family, index);
        return closeResult();
    }

    static const engine::Label* labelIn(const engine::Node& node) {
        for (const auto& child : node.children()) {
            if (auto* label = dynamic_cast<const engine::Label*>(child.get())) return label;
        }
        return nullptr;
    }

    static std::string pictureOf(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr ? sprite->picturePath() : std::string();
    }

    // Every stored key and value, to compare before and after.
    std::vector<std::string> storeContents() {
        std::vector<std::string> lines;
        for (const engine::StoredValue& value : store().entries()) lines.push_back(value.key + "=" + value.text);
        return lines;
    }
};

}  // namespace shop_test
