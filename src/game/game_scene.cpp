/*
 * Builds the tank view and then links three inputs to the rules: frame updates, touches and named
 * events. init() fixes the visible area, restores the population, places the items and only then
 * adds buttons and handlers that reach into the rules. Afterwards the flow is the same throughout:
 * the rules change first, then the labels and icons are redrawn from what the rules report. The
 * coin count is never kept here, so each display step reads it anew. Pictures that failed to load
 * leave null pointers, which the display steps check.
 */
#include "game/game_scene.h"

#include <algorithm>
#include <string>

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
#include "rules/bait.h"
#include "rules/first_start.h"
#include "rules/item_tank.h"
#include "rules/month_event.h"
#include "save/save_data.h"
#include "save/time_manager.h"
#include "ui/button_tutorial.h"
#include "ui/coin_counter.h"
#include "ui/popup_monthly_event.h"
#include "ui/tutorial.h"
#include "texts/texts.h"

namespace {

std::string baitTimeText(std::int32_t minutes) {
    return engine::formatText(Texts::get(TextKey::BaitMinutesLeft), minutes);
}

// Puts an item's picture into the tank view; nothing when the item has no picture.
void placeSprite(engine::Node& layer, std::unique_ptr<engine::Sprite> sprite, engine::Vec2 anchor,
                 engine::Vec2 position, int zOrder) {
    // A null sprite is accepted, so one missing picture leaves the rest of the view intact.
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

// Members are destroyed in reverse order of declaration, so the buttons go before the rules whose
// manager the bait button was given. Keep rules_ declared ahead of them.
GameScene::~GameScene() = default;

bool GameScene::init() {
    if (!engine::Layer::init()) return false;

    engine::Engine& game = engine::Engine::get();
    // Purging comes before this view loads its first picture, so it cannot throw out what the view
    // has just loaded.
    game.platform().purgeCachedResources();
    // The add steps below place their nodes by these three values, so they must be set first.
    origin_ = game.stage().visibleOrigin();
    visible_ = game.stage().visibleSize();
    centre_ = visibleCentre();

    addBackground();
    // This can run before rules_ exists because the minutes left come from a static function of
    // TankRules.
    addBaitIcon();

    engine::Log::write("ミジンコ作成開始");
    rules_ = std::make_unique<TankRules>(this);
    rules_->restoreTank();

    addItems();
    // The items must be in place before their effects are applied, and placeItems() runs inside
    // addItems().
    rules_->applyItems();

    engine::Log::write("UIなど設置");
    buttons_.push_back(std::make_unique<Button_PictureBook>(*this));
    // The button receives the address of the manager reached through rules_, so the rules must be
    // built by now and must not be replaced while the button lives.
    buttons_.push_back(std::make_unique<Button_Bait>(*this, &rules_->manager()));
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

    // Both popups can be due at the same start. The event popup then lies over the tutorial, at
    // z-order 1200 against 1000.
    if (FirstStart::isDue()) makeTutorial();
    if (MonthEvent::isDue()) makeEventPopup();
    return true;
}

void GameScene::addBackground() {
    placeSprite(*this, loadSprite(kBackgroundPath), {0.5f, 0.5f}, centre_, 0);
}

void GameScene::addBaitIcon() {
    const std::string iconPath = Bait::storedIconPath();
    std::unique_ptr<engine::Sprite> icon = loadSprite(iconPath.c_str());
    // Without an icon there is no label either: both pointers stay null, and later bait updates
    // skip them.
    if (!icon) return;
    icon->setScale(0.3f);
    icon->setPosition(origin_.x + 30.0f, origin_.y + visible_.height - 80.0f);
    baitIcon_ = addChild(std::move(icon), 0);

    std::unique_ptr<engine::Label> label =
        boxedLabel(baitTimeText(TankRules::baitMinutesLeft()), GameFont::kPath, kBaitMinutesBox,
                   engine::TextAlignment::Left, engine::VerticalAlignment::Top);
    label->setColor(engine::kBlack);
    // The label is the icon's child, so its offsets and font shrink with it: at scale 0.3, 75
    // points come out as 22.5 on the stage.
    label->setPosition(baitIcon_->contentSize().width * 0.5f + 25.0f, -75.0f);
    baitTimeLabel_ = baitIcon_->addChild(std::move(label), 0);

    // An expired bait, or one ending this very second, hides the icon and label but keeps them, so
    // that the next bait can reuse them.
    if (SaveData::readTime(SaveKey::kBaitEndTime) <= TimeManager::getNowTime()) setBaitShown(false);
}

void GameScene::addItems() {
    rules_->placeItems();
    Item& placedTank = rules_->tank();
    // Taking the sprite hands its ownership to the layer; the item itself stays with the rules.
    placeSprite(*this, placedTank.takeSprite(), {0.5f, 0.5f}, {centre_.x, centre_.y + 115.0f}, 0);

    syringe_ = std::make_unique<Syringe>(this);
    syringe_->setSprites();
    // setSprites() leaves its pictures fully transparent, so the whole syringe has to be shown
    // explicitly.
    syringe_->showSprite(SYRINGE_STATE_NORMAL);
    syringe_->setState(SYRINGE_STATE_NORMAL);

    // Only an Item_Tank has a front picture. It goes at z-order 100, over the items at 0 and the
    // syringe's escape picture at 50; for another kind of item the cast gives null and the step is
    // skipped.
    if (auto* tank = dynamic_cast<Item_Tank*>(&placedTank)) {
        placeSprite(*this, tank->takeFrontSprite(), {0.5f, 0.5f}, {centre_.x, centre_.y + 115.0f}, 100);
    }

    placeSprite(*this, rules_->grass().takeSprite(), {0.0f, 0.0f}, {centre_.x - 320.0f, centre_.y - 200.0f}, 0);
    placeSprite(*this, rules_->pump().takeSprite(), {0.0f, 1.0f}, {centre_.x - 310.0f, centre_.y + 365.0f}, 0);
    placeSprite(*this, rules_->object().takeSprite(), {1.0f, 0.0f}, {centre_.x + 270.0f, centre_.y - 200.0f}, 0);
}

void GameScene::addCoinDisplay() {
    coinLabel_ =
        CoinCounter::addTo(*this, {0.0f, 1.0f}, {origin_.x, origin_.y + visible_.height}, 1.0f, rules_->coins());
}

void GameScene::registerEventHandlers() {
    addCustomEventListener(GameEvent::kEnterToBackground, [this](engine::CustomEvent&) { enterToBackGround(); });
    addCustomEventListener(GameEvent::kEnterToForeground, [this](engine::CustomEvent&) { enterToForeGround(); });
    addCustomEventListener(GameEvent::kChangeScenePictureBook,
                           [this](engine::CustomEvent&) { changeScene(SCENE_PICTUREBOOK); });
    addCustomEventListener(GameEvent::kChangeSceneShop, [this](engine::CustomEvent&) { changeScene(SCENE_SHOP); });
    addCustomEventListener(GameEvent::kWaterFleaDead, [this](engine::CustomEvent& event) { onWaterFleaDead(event); });
    // The change carried by the event is not read here: the label is redrawn from the count the
    // rules hold.
    addCustomEventListener(GameEvent::kUpdateCoin, [this](engine::CustomEvent&) { showCoin(); });
    addCustomEventListener(GameEvent::kApplyBait, [this](engine::CustomEvent& event) { showAppliedBait(event); });
}

void GameScene::update(float dt) {
    const TankRules::Step step = rules_->advance(dt);
    if (step.minuteTicked) showMinuteTick(step);
}

void GameScene::showMinuteTick(const TankRules::Step& step) {
    if (baitTimeLabel_ != nullptr) {
        baitTimeLabel_->setText(baitTimeText(step.baitMinutes));
        baitTimeLabel_->setOpacity(255);
    }
    // This must follow the opacity of 255 set above, otherwise a finished bait would leave its
    // label visible at zero minutes.
    if (step.baitMinutes == 0) setBaitShown(false);
}

bool GameScene::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 location = touch.location;
    // A negative index means that no water flea was hit. A hit returns before the button search,
    // so a flea lying over a button takes the tap.
    const int index = rules_->manager().getTouchIndex(location);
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
    // Each move event tests its current point alone and so handles at most one water flea.
    const int index = rules_->manager().getTouchIndex(location);
    if (index >= 0) judgeAnimation(location, index);
}

// Carries out what TankRules::judgeCatch() decides from the flea and the syringe's condition.
// Paying needs the flea and deleteWF() needs its index, so the entry is deleted last and the flea
// is not touched after that.
void GameScene::judgeAnimation(engine::Vec2, int index) {
    WF_Manager& manager = rules_->manager();
    WaterFlea* flea = manager.getMadeWFs(index);
    if (flea == nullptr) return;

    switch (TankRules::judgeCatch(*flea, syringe_->isBroken())) {
    // Returning here also skips the tap sound that the other outcomes share.
    case TankRules::CatchOutcome::Ignored: return;
    case TankRules::CatchOutcome::PickedUp:
        rules_->payForCatch(*flea);
        showCoin();
        // Running actions are stopped first, so that they do not compete with the pick-up
        // animation.
        flea->stopActions();
        flea->pickUpAnimation();
        // This also hides the broken syringe and the escape picture, so a pick-up makes the
        // syringe whole again.
        syringe_->showSprite(SYRINGE_STATE_NORMAL);
        manager.deleteWF(index);
        break;
    // Nothing is paid and the flea stays in the population for now. It is counted as dead later,
    // when kWaterFleaDead reaches onWaterFleaDead().
    case TankRules::CatchOutcome::Escapes:
        flea->changeSpriteToCapture();
        flea->dropOutAnimation(syringe_.get());
        break;
    case TankRules::CatchOutcome::Caught:
        flea->changeSpriteToCapture();
        rules_->payForCatch(*flea);
        showCoin();
        // The sprite flies on by itself and is removed when its 1.5 seconds are over, so the
        // population entry need not wait for it.
        syringe_->suckAnimation(flea->getSpriteData());
        manager.deleteWF(index);
        break;
    }
    Sound::playEffectOnce(tapSound_);
}

void GameScene::getCoin(int amount) {
    rules_->addCoins(amount);
    showCoin();
}

// Callers change the count in the rules before calling this, because the text is taken from there.
// The label is null until addCoinDisplay() has run.
void GameScene::showCoin() {
    if (coinLabel_ != nullptr) coinLabel_->setText(engine::formatText("%d", rules_->coins()));
}

void GameScene::onWaterFleaDead(engine::CustomEvent& event) {
    rules_->countDeath(GameEvent::deadWaterFleaOf(event));
}

void GameScene::showAppliedBait(engine::CustomEvent& event) {
    // The rules are told first, so the minutes and coins shown below are read after they have
    // dealt with the bait.
    rules_->onBaitApplied();
    // An event without a path keeps the icon's present picture; the time, visibility and coins are
    // still refreshed.
    if (const char* path = GameEvent::baitPictureOf(event)) {
        engine::Log::writef("%s", path);
        if (baitIcon_ != nullptr) baitIcon_->setPicture(path);
    }
    if (baitTimeLabel_ != nullptr) baitTimeLabel_->setText(baitTimeText(TankRules::baitMinutesLeft()));
    setBaitShown(true);
    showCoin();
}

// Hiding works through opacity instead of removal, which keeps baitIcon_ and baitTimeLabel_ valid
// for the whole life of the layer.
void GameScene::setBaitShown(bool shown) {
    const std::uint8_t opacity = shown ? 255 : 0;
    if (baitIcon_ != nullptr) baitIcon_->setOpacity(opacity);
    if (baitTimeLabel_ != nullptr) baitTimeLabel_->setOpacity(opacity);
}

void GameScene::makeTutorial() {
    // The starting gift is given before the page appears, so the counter behind the tutorial
    // already includes it.
    rules_->giveTutorialStart();
    showCoin();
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
    // The system may end an app in the background without onExit() ever running, so the tank is
    // saved at this point as well.
    rules_->save();
}

void GameScene::enterToForeGround() {
    engine::Log::write("フォアグラウンドに復帰");
    rules_->markReturned();
}

// The next screen is built inside fadeTo(), before this layer's onExit() saves. What that screen
// reads from the store while being built therefore predates that save.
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
    // The rules are missing when init() failed early or was never called; there is nothing to save
    // then.
    if (rules_) rules_->save();
    engine::Layer::onExit();
}
