#include "model/water_flea.h"

#include <array>
#include <string>
#include <utility>

#include "engine/action.h"
#include "app/game_events.h"
#include "app/sound.h"
#include "engine/engine.h"
#include "game/syringe.h"
#include "model/random_draw.h"
#include "model/spawn_grid.h"
#include "save/save_data.h"
#include "save/time_manager.h"
#include "ui/button.h"
#include "ui/visible_area.h"

namespace act = engine::actions;

namespace {

constexpr char kBeakerPicture[] = "Image/Scenes/Game/Beaker.png";
constexpr engine::Color3 kWanderGrey{125, 125, 125};

void playEffectOnce(const char* path) {
    Sound::preloadEffect(path);
    Sound::playEffectOnce(path);
}

// The idle loops re-arm through their own call steps. They hold the sprite (alive for as long as
// its actions run) and plain values, never the water flea, which may have moved since.
void runPulse(engine::Sprite* sprite, float baseScale) {
    RandomDraw draw;
    const float pause = static_cast<float>(draw.range(5, 35)) / 10.0f;
    sprite->runAction(act::sequence(act::scaleTo(0.25f, baseScale * 1.05f), act::scaleTo(0.25f, baseScale),
                                    act::scaleTo(0.25f, baseScale * 0.95f), act::scaleTo(0.25f, baseScale),
                                    act::delay(pause),
                                    act::call([sprite, baseScale] { runPulse(sprite, baseScale); })));
    sprite->runAction(act::jumpBy(1.0f, {0.0f, 0.0f}, 10.0f, 1));
}

void runDrift(engine::Sprite* sprite, engine::Vec2 centre) {
    RandomDraw draw;
    const int duration = draw.range(70, 100);
    const int pause = draw.range(0, 20);
    const int dx = draw.range(-250, 250);
    const int dy = draw.range(-120, 220);
    const engine::Vec2 target{centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy)};
    sprite->runAction(act::sequence(act::moveTo(static_cast<float>(duration) / 10.0f, target),
                                    act::delay(static_cast<float>(pause) / 10.0f),
                                    act::call([sprite, centre] { runDrift(sprite, centre); })));
}

engine::Vec2 needleOf(const Syringe* syringe, const engine::Sprite* sprite) {
    return syringe != nullptr ? syringe->getSyringePosition() : sprite->position();
}

}  // namespace

WaterFlea::~WaterFlea() {
    if (link_) link_->flea = nullptr;
}

WaterFlea::WaterFlea(WaterFlea&& other) noexcept { *this = std::move(other); }

WaterFlea& WaterFlea::operator=(WaterFlea&& other) noexcept {
    if (this == &other) return *this;
    if (link_) link_->flea = nullptr;
    baseScale_ = other.baseScale_;
    kind_ = other.kind_;
    price_ = other.price_;
    dropOut_ = other.dropOut_;
    swimPicture_ = other.swimPicture_;
    capturePicture_ = other.capturePicture_;
    captureSound_ = other.captureSound_;
    deadPicture_ = other.deadPicture_;
    deathSound_ = other.deathSound_;
    sprite_ = std::exchange(other.sprite_, nullptr);
    dead_ = other.dead_;
    endLife_ = other.endLife_;
    position_ = other.position_;
    rotTime_ = other.rotTime_;
    unplacedSprite_ = std::move(other.unplacedSprite_);
    link_ = std::move(other.link_);
    if (link_) link_->flea = this;
    return *this;
}

std::shared_ptr<WaterFlea::Link> WaterFlea::linkToSelf() {
    if (!link_) link_ = std::make_shared<Link>(Link{this});
    return link_;
}

void WaterFlea::init() { rotTime_ = TimeManager::getNowTime() + WF_Catalogue::kLifeSeconds; }

void WaterFlea::setMyId(WF_KIND_ID kind) {
    kind_ = kind;
    engine::Store& store = engine::Engine::get().store();
    const std::string registerKey = SaveData::getRegisterKey(kind);
    if (!store.getBool(registerKey, false)) store.setBool(registerKey, true);
    const std::string dayKey = SaveData::getRegisterDayKey(kind);
    if (SaveData::readTime(dayKey) == 0) SaveData::writeTime(dayKey, TimeManager::getNowTime());
}

void WaterFlea::setKindData(const WF_KindRecord& kind) {
    price_ = kind.price;
    swimPicture_ = kind.swimPicturePath;
    capturePicture_ = kind.capturePicturePath;
}

void WaterFlea::setDropOut() {
    RandomDraw draw;
    dropOut_ = draw.range(0, 100) < 6;
}

void WaterFlea::setSpriteData() {
    unplacedSprite_ = swimPicture_ != nullptr ? engine::Sprite::create(swimPicture_) : nullptr;
    sprite_ = unplacedSprite_.get();
    if (sprite_ == nullptr) return;
    sprite_->setPosition(visibleCentre() + SpawnGrid::getCellOffset(position_));
    sprite_->setScale(baseScale_);
    scaleAnimation();
    driftAnimation();
}

void WaterFlea::scaleAnimation() {
    if (sprite_ != nullptr) runPulse(sprite_, baseScale_);
}

void WaterFlea::driftAnimation() {
    if (sprite_ != nullptr) runDrift(sprite_, visibleCentre());
}

bool WaterFlea::spriteTapped(engine::Vec2 point) const {
    return spriteContains(sprite_, point);
}

void WaterFlea::changeSpriteToCapture() {
    if (sprite_ != nullptr && capturePicture_ != nullptr) sprite_->setPicture(capturePicture_);
}

void WaterFlea::pickUpAnimation() {
    if (sprite_ == nullptr || endLife_) return;
    sprite_->stopAllActions();
    changeSpriteToCapture();

    if (std::unique_ptr<engine::Sprite> beaker = engine::Sprite::create(kBeakerPicture)) {
        beaker->setScale(baseScale_ + 0.15f);
        const engine::Size size = sprite_->contentSize();
        beaker->setPosition(static_cast<float>(size.width / 1.9), static_cast<float>(size.height / 1.1));
        sprite_->addChild(std::move(beaker));
    }
    playEffectOnce(captureSound_);

    // The water flea forgets the sprite as it goes, so it never holds a freed one.
    engine::Sprite* sprite = sprite_;
    std::shared_ptr<Link> link = linkToSelf();
    sprite_->runAction(act::sequence(act::delay(0.5f), act::call([link, sprite] {
                                         if (link->flea != nullptr && link->flea->sprite_ == sprite) {
                                             link->flea->deleteMyself();
                                         }
                                     }),
                                     act::removeSelf()));
}

void WaterFlea::dropOutAnimation(Syringe* syringe) {
    if (sprite_ == nullptr) return;
    // The snowman shows its catch first; the stop below cancels the catch's removal and leaves
    // the beaker on it.
    if (kind_ == WF_KIND_SNOWMAN) pickUpAnimation();
    sprite_->stopAllActions();

    const engine::Stage& stage = engine::Engine::get().stage();
    const engine::Vec2 origin = stage.visibleOrigin();
    const engine::Size size = stage.visibleSize();
    const engine::Vec2 centre = visibleCentre();
    std::array<engine::Vec2, 6> wander;
    for (engine::Vec2& target : wander) {
        RandomDraw draw;
        const int a = draw.range(-250, 350);
        const int b = draw.range(-350, 80);
        target = {centre.x + static_cast<float>(a), centre.y + static_cast<float>(b) - 300.0f};
    }

    engine::Sprite* sprite = sprite_;
    std::shared_ptr<Link> link = linkToSelf();
    const float baseScale = baseScale_;
    const char* swimPicture = swimPicture_;
    const char* deadPicture = deadPicture_;
    const char* deathSound = deathSound_;

    sprite->runAction(act::sequence(
        act::call([sprite, syringe] {
            sprite->runAction(act::sideBySide(act::moveTo(1.0f, needleOf(syringe, sprite)),
                                              act::rotateBy(1.5f, 1800.0f)));
        }),
        act::scaleBy(1.5f, 0.01f),
        act::call([sprite, syringe, link, baseScale, swimPicture] {
            sprite->setScale(baseScale);
            sprite->setPosition(needleOf(syringe, sprite) + engine::Vec2{0.0f, 250.0f});
            if (link->flea != nullptr) link->flea->dead_ = true;
            if (syringe != nullptr) syringe->showSprite(SYRINGE_STATE_BROKEN);
            sprite->setLocalZOrder(100);
            sprite->setRotation(0.0f);
            if (swimPicture != nullptr) sprite->setPicture(swimPicture);
        }),
        act::bezierTo(1.3f, {origin.x + size.width - 200.0f, origin.y + size.height - 200.0f},
                      {origin.x + 50.0f, origin.y + size.height + 120.0f},
                      {origin.x + 150.0f, origin.y + size.height - 1020.0f}),
        act::call([sprite] {
            sprite->setRotation(0.0f);
            sprite->setOpacity(244);
            sprite->runAction(act::sequence(act::delay(3.0f), act::tintTo(3.0f, kWanderGrey)));
        }),
        act::sequence(act::moveTo(0.7f, wander[0]), act::moveTo(0.7f, wander[1]), act::moveTo(0.7f, wander[2]),
                      act::moveTo(0.7f, wander[3]), act::moveTo(0.7f, wander[4]), act::moveTo(0.7f, wander[5])),
        act::call([link] {
            if (link->flea == nullptr) return;
            link->flea->dead_ = false;
            link->flea->endLife_ = true;
        }),
        act::delay(0.5f),
        act::call([sprite, syringe, deadPicture, deathSound] {
            if (syringe != nullptr && syringe->isBroken()) syringe->showSprite(SYRINGE_STATE_NORMAL);
            sprite->setPicture(deadPicture);
            playEffectOnce(deathSound);
            sprite->runAction(act::moveBy(1.0f, {0.0f, 100.0f}));
        }),
        act::fadeTo(1.0f, 0),
        act::call([sprite] { sprite->setOpacity(0); }),
        act::removeSelf(),
        act::call([sprite, syringe, link] {
            if (syringe != nullptr) syringe->showSprite(SYRINGE_STATE_NORMAL);
            WaterFlea* flea = link->flea;
            if (flea == nullptr) return;
            // The sprite is on its way out of memory; the water flea lets go of it first.
            if (flea->sprite_ == sprite) flea->deleteMyself();
            engine::Engine::get().stage().dispatchCustomEvent(GameEvent::kWaterFleaDead, flea);
        })));
}

void WaterFlea::stopActions() {
    if (sprite_ != nullptr) sprite_->stopAllActions();
}

void WaterFlea::deleteMyself() {
    sprite_ = nullptr;
    unplacedSprite_.reset();
}

void WaterFlea::removeSprite() {
    if (sprite_ != nullptr && !unplacedSprite_) sprite_->removeFromParent(true);
    deleteMyself();
}

void WaterFlea::saveMyExistance(int slot) const {
    engine::Store& store = engine::Engine::get().store();
    store.setInt(SaveData::getExistanceKey(slot), kind_);
    SaveData::writeTime(SaveData::getRotKey(slot), TimeManager::getNowTime() + WF_Catalogue::kLifeSeconds);
}

void WaterFlea::addRegisterNum() const {
    engine::Store& store = engine::Engine::get().store();
    const std::string key = SaveData::getRegisterNumKey(kind_);
    store.setInt(key, store.getInt(key, 0) + 1);
}
