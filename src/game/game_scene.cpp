#include "game/game_scene.h"

#include <algorithm>
#include <string>

#include "bait/bait.h"
#include "bait/button_bait.h"
#include "common/game_events.h"
#include "common/game_font.h"
#include "common/scene_flow.h"
#include "common/screen_scene.h"
#include "common/sound.h"
#include "common/visible_area.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/banner_ad.h"
#include "model/table.h"
#include "save/save_data.h"
#include "save/time_manager.h"
#include "shop/item_list.h"
#include "shop/item_tank.h"
#include "ui/button_tutorial.h"
#include "ui/coin_counter.h"
#include "ui/popup_monthly_event.h"
#include "ui/tutorial.h"

namespace {

engine::Store& store() {
    return engine::Engine::get().store();
}

// Whole minutes left of the bait, truncated; 0 once it has run out or was never used. No bait
// lasts longer than the longest one, so an end time further off (a clock set back, a damaged
// store) shows that bait's whole duration rather than a number that runs off the screen.
std::int32_t baitMinutesLeft() {
    const std::int64_t left =
        engine::secondsBetween(TimeManager::getNowTime(), SaveData::readTime(SaveKey::kBaitEndTime));
    if (left <= 0) return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(left, Bait::kLongestEffectiveTime) / 60);
}

std::string baitTimeText(std::int32_t minutes) {
    return engine::formatText(GameScene::kBaitTimeFormat, minutes);
}

// The counter shows 0 to 999999; the store keeps what it holds until the scene next writes the
// coins.
std::int32_t shownCoins(std::int32_t stored) {
    return std::clamp(stored, 0, GameScene::kMaxCoin);
}

std::unique_ptr<Item> placedItem(ITEM_ID family) {
    const std::int32_t index = store().getInt(SaveData::getItemKey(family), 0);
    return ItemList::getItem(family, index);
}

// Puts an item's picture into the tank view; nothing when the item has no picture.
void placeSprite(engine::Node& layer, std::unique_ptr<engine::Sprite> sprite, engine::Vec2 anchor,
                 engine::Vec2 position, int zOrder) {
    if (!sprite) return;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    layer.addChild(std::move(sprite), zOrder);
}

std::unique_ptr<engine::Sprite> loadSprite(const char* path) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create(path);
    if (!sprite) engine::Log::write("画像読み込み失敗");
    return sprite;
}

}  // namespace

std::unique_ptr<engine::Scene> GameScene::createScene() {
    return createScreenScene<GameScene>(kSceneName, kLayerZOrder);
}

GameScene::GameScene() : buttonSound_(SoundPath::kButton), tapSound_(SoundPath::kWaterFleaTap) {}

GameScene::~GameScene() = default;

bool GameScene::init() {
    if (!engine::Layer::init()) return false;

    engine::Engine& game = engine::Engine::get();
    game.platform().purgeCachedResources();
    spawnTimer_ = 0.0f;
    minuteTimer_ = 0.0f;
    origin_ = game.stage().visibleOrigin();
    visible_ = game.stage().visibleSize();
    centre_ = visibleCentre();

    addBackground();
    addBaitIcon();

    engine::Log::write("ミジンコ作成開始");
    manager_ = std::make_unique<WF_Manager>(this);
    manager_->recreateWFs();
    catchUpTimeAway();

    addItems();
    applyItems();

    engine::Log::write("UIなど設置");
    buttons_.push_back(std::make_unique<Button_PictureBook>(*this));
    buttons_.push_back(std::make_unique<Button_Bait>(*this, manager_.get()));
    buttons_.push_back(std::make_unique<Button_Shop>(*this));
    buttons_.push_back(std::make_unique<Button_Tutorial>(*this));

    addCoinDisplay();
    BannerAd::show();

    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](const engine::Touch& touch) { onTouchMoved(touch); };
    addTouchListener(std::move(listener));

    scheduleUpdate();
    Sound::preloadEffect(buttonSound_);
    Sound::preloadEffect(tapSound_);
    registerEventHandlers();

    returned_ = false;
    if (store().getInt(SaveKey::kFirstTime, 0) == 0) makeTutorial();
    if (store().getInt(SaveKey::kEventMonth, 0) == -1) makeEventPopup();
    return true;
}

void GameScene::addBackground() {
    placeSprite(*this, loadSprite(kBackgroundPath), {0.5f, 0.5f}, centre_, 0);
}

void GameScene::addBaitIcon() {
    const std::string iconPath = Bait::storedIconPath();
    std::unique_ptr<engine::Sprite> icon = loadSprite(iconPath.c_str());
    if (!icon) return;
    icon->setScale(0.3f);
    icon->setPosition(origin_.x + 30.0f, origin_.y + visible_.height - 80.0f);
    baitIcon_ = addChild(std::move(icon), 0);

    std::unique_ptr<engine::Label> label = engine::Label::create(
        baitTimeText(baitMinutesLeft()), GameFont::kPath, 75.0f, engine::TextAlignment::Left,
        engine::VerticalAlignment::Top);
    label->setColor(engine::kBlack);
    label->setPosition(baitIcon_->contentSize().width * 0.5f + 25.0f, -75.0f);
    baitTimeLabel_ = baitIcon_->addChild(std::move(label), 0);

    if (SaveData::readTime(SaveKey::kBaitEndTime) <= TimeManager::getNowTime()) setBaitShown(false);
}

void GameScene::addItems() {
    tank_ = placedItem(ITEM_TANK);
    placeSprite(*this, tank_->takeSprite(), {0.5f, 0.5f}, {centre_.x, centre_.y + 115.0f}, 0);

    syringe_ = std::make_unique<Syringe>(this);
    syringe_->setSprites();
    syringe_->showSprite(SYRINGE_STATE_NORMAL);
    syringe_->setState(SYRINGE_STATE_NORMAL);

    if (auto* tank = dynamic_cast<Item_Tank*>(tank_.get())) {
        placeSprite(*this, tank->takeFrontSprite(), {0.5f, 0.5f}, {centre_.x, centre_.y + 115.0f}, 100);
    }

    grass_ = placedItem(ITEM_GRASS);
    placeSprite(*this, grass_->takeSprite(), {0.0f, 0.0f}, {centre_.x - 320.0f, centre_.y - 200.0f}, 0);
    pump_ = placedItem(ITEM_PUMP);
    placeSprite(*this, pump_->takeSprite(), {0.0f, 1.0f}, {centre_.x - 310.0f, centre_.y + 365.0f}, 0);
    object_ = placedItem(ITEM_OBJECT);
    placeSprite(*this, object_->takeSprite(), {1.0f, 0.0f}, {centre_.x + 270.0f, centre_.y - 200.0f}, 0);
}

void GameScene::addCoinDisplay() {
    coin_ = shownCoins(store().getInt(SaveKey::kPossessCoin, 0));
    coinLabel_ = CoinCounter::addTo(*this, {0.0f, 1.0f}, {origin_.x, origin_.y + visible_.height}, 1.0f, coin_);
}

void GameScene::registerEventHandlers() {
    addCustomEventListener(GameEvent::kEnterToBackground, [this](engine::CustomEvent&) { enterToBackGround(); });
    addCustomEventListener(GameEvent::kEnterToForeground, [this](engine::CustomEvent&) { enterToForeGround(); });
    addCustomEventListener(GameEvent::kChangeScenePictureBook,
                           [this](engine::CustomEvent&) { changeScene(SCENE_PICTUREBOOK); });
    addCustomEventListener(GameEvent::kChangeSceneShop, [this](engine::CustomEvent&) { changeScene(SCENE_SHOP); });
    addCustomEventListener(GameEvent::kWaterFleaDead, [this](engine::CustomEvent& event) { onWaterFleaDead(event); });
    addCustomEventListener(GameEvent::kUpdateCoin, [this](engine::CustomEvent&) { refreshCoin(); });
    addCustomEventListener(GameEvent::kApplyBait, [this](engine::CustomEvent& event) { showAppliedBait(event); });
}

void GameScene::update(float dt) {
    spawnTimer_ += dt;
    minuteTimer_ += dt;

    // The interval is formed as a whole number of seconds, then compared with the timer; time
    // beyond it is dropped.
    const std::int32_t interval = static_cast<std::int32_t>(kSpawnSeconds) + WF_Manager::createPurchase;
    if (spawnTimer_ > static_cast<float>(interval)) {
        manager_->createWF();
        spawnTimer_ = 0.0f;
    }

    if (minuteTimer_ >= kMinuteSeconds) {
        minuteTick();
        minuteTimer_ = 0.0f;
    }

    if (returned_) {
        catchUpTimeAway();
        returned_ = false;
    }
}

void GameScene::minuteTick() {
    manager_->checkWF_Freshness();
    const std::int32_t minutes = baitMinutesLeft();
    if (baitTimeLabel_ != nullptr) {
        baitTimeLabel_->setText(baitTimeText(minutes));
        baitTimeLabel_->setOpacity(255);
    }
    if (minutes == 0) {
        rebuildProbability();
        setBaitShown(false);
    }
}

void GameScene::rebuildProbability() {
    WF_Manager::initProbability();
    Table::init();
    applyItems();
}

void GameScene::applyItems() {
    WF_Manager::rotPurchase = 0;
    WF_Manager::createPurchase = 0;
    applyItemEffects();
    WF_Manager::renewProbability();
}

void GameScene::applyItemEffects() {
    tank_->applyEffect(manager_.get());
    grass_->applyEffect(manager_.get());
    pump_->applyEffect(manager_.get());
    object_->applyEffect(manager_.get());
}

void GameScene::catchUpTimeAway() {
    // Without a stored exit time there is no span to fill.
    const std::int64_t exitTime = SaveData::readTime(SaveKey::kExitTime);
    if (exitTime == 0) return;
    manager_->createWFwithTime(TimeManager::getTimeDiff(exitTime));
}

bool GameScene::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 location = touch.location;
    const int index = manager_->getTouchIndex(location);
    if (index >= 0) {
        judgeAnimation(location, index);
        return true;
    }
    if (Button* button = findTappedButton(buttons_, location)) {
        button->tapAction();
        Sound::playEffectOnce(buttonSound_);
    }
    return true;
}

void GameScene::onTouchMoved(const engine::Touch& touch) {
    const engine::Vec2 location = touch.location;
    const int index = manager_->getTouchIndex(location);
    if (index >= 0) judgeAnimation(location, index);
}

void GameScene::judgeAnimation(engine::Vec2, int index) {
    WaterFlea* flea = manager_->getMadeWFs(index);
    if (flea == nullptr || flea->getEndLife()) return;

    if (flea->getDeadFlag()) {
        // A water flea that escaped and is still wandering: picked up, it pays after all.
        getCoin(flea->getPrice());
        flea->addRegisterNum();
        flea->stopActions();
        flea->pickUpAnimation();
        syringe_->showSprite(SYRINGE_STATE_NORMAL);
        manager_->deleteWF(index);
    } else {
        const bool broken = syringe_->isBroken();
        flea->changeSpriteToCapture();
        if (broken || flea->isDropOut()) {
            flea->dropOutAnimation(syringe_.get());
        } else {
            getCoin(flea->getPrice());
            flea->addRegisterNum();
            syringe_->suckAnimation(flea->getSpriteData());
            manager_->deleteWF(index);
        }
    }
    Sound::playEffectOnce(tapSound_);
}

void GameScene::getCoin(int amount) {
    if (coin_ < 0) coin_ = 0;
    const std::int64_t sum = static_cast<std::int64_t>(coin_) + amount;
    coin_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kMaxCoin));
    showCoin();
    store().setInt(SaveKey::kPossessCoin, coin_);
}

void GameScene::showCoin() {
    if (coinLabel_ != nullptr) coinLabel_->setText(engine::formatText("%d", coin_));
}

void GameScene::refreshCoin() {
    coin_ = shownCoins(store().getInt(SaveKey::kPossessCoin, 0));
    showCoin();
}

void GameScene::onWaterFleaDead(engine::CustomEvent& event) {
    WaterFlea* flea = GameEvent::deadWaterFleaOf(event);
    // A water flea the tank no longer holds is only reported by the manager; its memory is not
    // read.
    if (manager_->hasWF(flea)) flea->addRegisterNum();
    manager_->deleteWF(flea);
}

void GameScene::showAppliedBait(engine::CustomEvent& event) {
    WF_Manager::renewProbability();
    if (const char* path = GameEvent::baitPictureOf(event)) {
        engine::Log::writef("%s", path);
        if (baitIcon_ != nullptr) baitIcon_->setPicture(path);
    }
    if (baitTimeLabel_ != nullptr) baitTimeLabel_->setText(baitTimeText(baitMinutesLeft()));
    setBaitShown(true);
    refreshCoin();
}

void GameScene::setBaitShown(bool shown) {
    const std::uint8_t opacity = shown ? 255 : 0;
    if (baitIcon_ != nullptr) baitIcon_->setOpacity(opacity);
    if (baitTimeLabel_ != nullptr) baitTimeLabel_->setOpacity(opacity);
}

void GameScene::makeTutorial() {
    manager_->createWF(0);
    getCoin(kTutorialGiftCoins);
    auto page = std::make_unique<Popup_Tutorial1>();
    page->setSoundPath(SoundPath::kButton);
    page->setScene(this);
    page->init();
    addChild(std::move(page), kPopupZOrder);
}

void GameScene::makeEventPopup() {
    auto popup = std::make_unique<Popup_MonthlyEvent>();
    popup->setSoundPath(SoundPath::kButton);
    popup->init();
    addChild(std::move(popup), kEventPopupZOrder);
    engine::Log::write("Popup Run");
}

void GameScene::enterToBackGround() {
    engine::Log::write("バックグラウンドに移行");
    saveTank();
}

void GameScene::enterToForeGround() {
    engine::Log::write("フォアグラウンドに復帰");
    returned_ = true;
}

void GameScene::changeScene(scenes scene) {
    switch (scene) {
    case SCENE_PICTUREBOOK:
        SceneFlow::fadeTo(Screen::PictureBook);
        break;
    case SCENE_SHOP:
        engine::Log::write("ショップに遷移");
        SceneFlow::fadeTo(Screen::Shop);
        break;
    }
}

void GameScene::onExit() {
    if (manager_) saveTank();
    engine::Layer::onExit();
}

void GameScene::saveTank() {
    // One transaction: a crash in the middle leaves the old save or the new one, never half.
    engine::StoreBatch batch(store());
    SaveData::clearExistance();
    manager_->saveWFsExistance();
    WF_Manager::saveWFsProbability();
    SaveData::writeTime(SaveKey::kExitTime, TimeManager::getNowTime());
    store().setInt(SaveKey::kPossessCoin, coin_);
}
