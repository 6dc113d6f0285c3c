/*
 * Sets up the shop layer and keeps its coin display in step with the wallet. init adds the
 * background, the coins and the buttons, then registers one touch listener and two event
 * listeners. The popups opened from here do not call the layer: they send events, which end in
 * changeScene or, by way of onUpdateCoin, in getCoin.
 */
#include "shop/shop_scene.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "common/game_events.h"
#include "common/scene_flow.h"
#include "common/screen_scene.h"
#include "common/sound.h"
#include "common/visible_area.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "rules/wallet.h"
#include "shop/button_item_buy.h"
#include "ui/coin_counter.h"

std::unique_ptr<engine::Scene> ShopScene::createScene() {
    return createScreenScene<ShopScene>(kSceneName, kLayerZOrder);
}

ShopScene::ShopScene() : soundPath_(SoundPath::kButton) {}

bool ShopScene::init() {
    if (!engine::Layer::init()) return false;

    engine::Engine& game = engine::Engine::get();
    game.platform().purgeCachedResources();
    const engine::Vec2 o = game.stage().visibleOrigin();
    const engine::Size s = game.stage().visibleSize();

    if (std::unique_ptr<engine::Sprite> background = engine::Sprite::create(kBackgroundPath)) {
        background->setPosition(visibleCentre());
        addChild(std::move(background), 0);
    } else {
        // A missing background is only logged; the shop still opens and its buttons work without
        // it.
        engine::Log::write("画像読み込み失敗");
    }

    coinLabel_ = CoinCounter::addTo(*this, {1.0f, 1.0f}, {o.x + s.width, o.y + s.height}, 1.5f, Wallet().shown());

    buttons_.push_back(std::make_unique<Button_Back>(*this));
    buttons_.push_back(std::make_unique<Button_ItemBuy_Tank>(*this));
    buttons_.push_back(std::make_unique<Button_ItemBuy_Grass>(*this));
    buttons_.push_back(std::make_unique<Button_ItemBuy_Pump>(*this));
    buttons_.push_back(std::make_unique<Button_ItemBuy_Object>(*this));

    // The three callbacks below hold a bare this, so they may run only while the layer lives.
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    addTouchListener(std::move(listener));

    addCustomEventListener(GameEvent::kChangeScene, [this](engine::CustomEvent&) { changeScene(); });
    addCustomEventListener(GameEvent::kUpdateCoin, [this](engine::CustomEvent& event) { onUpdateCoin(event); });
    return true;
}

bool ShopScene::onTouchBegan(const engine::Touch& touch) {
    if (Button* button = findTappedButton(buttons_, touch.location)) {
        button->tapAction();
        Sound::playEffectOnce(soundPath_);
    }
    return true;
}

void ShopScene::getCoin(int delta) {
    // The label takes the count the wallet returns instead of adding delta to its own text, so the
    // two cannot drift apart. Buying for 300 arrives here as -300.
    const std::int32_t count = Wallet().earn(delta);
    if (coinLabel_ != nullptr) coinLabel_->setText(std::to_string(count));
}

void ShopScene::changeScene() {
    // The purchase result sends its event whether or not the coins sufficed, so this also runs
    // after a purchase that failed.
    SceneFlow::fadeTo(Screen::Game);
}

void ShopScene::onUpdateCoin(const engine::CustomEvent& event) {
    // The sender passes the change of the coin count; an event without one changes nothing.
    if (const std::optional<int> change = GameEvent::coinChangeOf(event)) getCoin(*change);
}
